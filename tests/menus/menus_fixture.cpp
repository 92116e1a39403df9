#include "menus_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "engine/audio.h"
#include "engine/http.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/script.h"

namespace menustest {

void MenusTest::SetUp() {
    engine::set_log_quiet(true);
    engine::paths::set_asset_dir(GP_TEST_ASSET_DIR);
    char tmpl[] = "/tmp/menus_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    data_dir_ = tmpl;
    engine::paths::set_data_dir(data_dir_);
    reset_game_state();
    engine::Trace::get().set_capture(true);
    engine::Trace::get().clear();
    engine::Director::get().set_design_resolution(768, 1024);
    engine::Director::get().set_touch_dispatch(true);
}

void MenusTest::TearDown() {
    engine::http::shutdown();
    engine::Director::get().shutdown();
    engine::Input::get().reset();
    engine::jni::clear_registry();
    engine::Audio::get().shutdown();
    engine::Trace::get().set_capture(false);
    engine::Trace::get().clear();
    reset_game_state();
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
}

void MenusTest::start(engine::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    engine::Director::get().run_with_scene(scene);
}

void MenusTest::start(const std::string& class_name) {
    ASSERT_TRUE(app::has_scene(class_name)) << class_name;
    start(app::find_scene(class_name));
}

void MenusTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Input::get().update();
        engine::Director::get().step(kFrame);
    }
}

void MenusTest::run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

void MenusTest::tap(float x, float y) {
    engine::ScriptPlayer::touch_down(engine::Vec2(x, y));
    frames(1);
    engine::ScriptPlayer::touch_up(engine::Vec2(x, y));
    frames(1);
}

void MenusTest::back_key() {
    engine::Input::get().key_press(engine::KeyCode::Back);
    frames(1);
}

double MenusTest::now() const { return engine::Director::get().time(); }

engine::Node* MenusTest::layer() const {
    engine::Scene* s = engine::Director::get().running_scene();
    if (!s || s->children().empty()) return nullptr;
    return s->children().front();
}

std::string MenusTest::scene_class() const {
    engine::Scene* s = engine::Director::get().running_scene();
    return s ? s->scene_class() : "";
}

std::vector<engine::TraceEvent> MenusTest::events(const char* ev) const {
    return engine::Trace::get().events(ev);
}

std::vector<engine::TraceEvent> MenusTest::host_calls(const std::string& method) const {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : events("host"))
        if (e["method"].as_string() == method) out.push_back(e);
    return out;
}

int MenusTest::sounds(const std::string& file) const {
    int n = 0;
    for (const auto& e : events("sound"))
        if (e["file"].as_string() == file) ++n;
    return n;
}

std::vector<std::string> MenusTest::scenes() const {
    std::vector<std::string> out;
    for (const auto& e : events("scene")) out.push_back(e["class"].as_string());
    return out;
}

std::vector<std::string> MenusTest::missing_scenes() const {
    std::vector<std::string> out;
    for (const auto& e : events("scene_missing")) out.push_back(e["class"].as_string());
    return out;
}

void MenusTest::clear_trace() { engine::Trace::get().clear(); }

engine::Vec2 centre_of(const engine::Node* node) {
    const engine::Rect r = node->bounding_box();
    return {r.mid_x(), r.mid_y()};
}

engine::Vec2 world_position(const engine::Node* node) {
    return node->parent() ? node->parent()->convert_to_world_space(node->position())
                          : node->position();
}

}  // namespace menustest
