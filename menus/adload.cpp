#include "menus/adload.h"

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/progress_timer.h"
#include "engine/runner.h"
#include "engine/scene_registry.h"
#include "menus/menu_common.h"

namespace {

constexpr const char* kMakeupScene = "Makeup_screen_playarea";

std::string& probe_setting() {
    static std::string url = adload::kDefaultProbe;
    return url;
}

// The probe address as a run option. Only web addresses are taken; certificates of an https://
// address are always verified by the HTTP client.
[[maybe_unused]] const bool gp_probe_option = [] {
    engine::Runner::add_option("--probe-url", true,
                               "address the connectivity splash probes (default https://www.example.com/)",
                               [](const std::string& value, std::string& error) {
                                   if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
                                       error = "--probe-url needs an http:// or https:// address";
                                       return false;
                                   }
                                   adload::set_probe_address(value);
                                   return true;
                               });
    return true;
}();

std::vector<std::string> loading_frames() {
    std::vector<std::string> frames;
    for (int round = 0; round < 3; ++round)
        for (int i = 1; i <= 4; ++i) frames.push_back("Loading-" + std::to_string(i) + ".png");
    return frames;
}

}  // namespace

void adload::set_probe_address(std::string url) { probe_setting() = std::move(url); }
const std::string& adload::probe_address() { return probe_setting(); }

bool adload::build() {
    using namespace engine;
    // The answer is delivered only while this splash is alive: a splash replaced before the answer
    // arrives must not be touched by it.
    http::get(
        probe_address(), {}, [this](const http::Response& r) { on_probe_response(r); }, life());

    background = add_sprite("Loading_Background.png", 384, 512);

    loading = add_sprite("Loading-1.png", 384, 480);
    loading->set_scale(0.0f, 0.0f);
    loading->run_action(ScaleTo::create(3.0f, scaleX, scaleY));
    loading->run_action(RepeatForever::create(Animate::create(loading_frames(), 0.5f)));

    progress_box = add_sprite("progress_box.png", 384, 300);

    // A bar that grows from the left edge, horizontally only.
    progress = ProgressTimer::create(Sprite::create("progress-bar.png"));
    progress->set_midpoint(Vec2(-1, 0));
    progress->set_bar_change_rate(Vec2(1, 0));
    progress->set_position(design_point(384, 300));
    progress->set_percentage(1);
    progress->set_percentage(progress->percentage() + 5);
    add_child(progress, 100);
    return true;
}

void adload::on_probe_response(const engine::http::Response& response) {
    if (response.ok) {
        schedule_once([this](float dt) { Ad_show(dt); }, 0.5f, "Ad_show");
        schedule_once([this](float dt) { Replace_scene(dt); }, 4.0f, "Replace_scene");
        if (ad_load_var != 2) return;
    } else {
        ad_load_var = 2;
    }
    // Offline, or online after an earlier failure in this run: straight on to the makeup.
    unschedule("Replace_scene");
    menus::open_scene(kMakeupScene);
}

void adload::Ad_show(float) { AdmobHelper::showAdFullScreen(); }

void adload::Replace_scene(float) { menus::open_scene(kMakeupScene); }

void adload::onKeyReleased(engine::KeyCode key) {
    if (menus::is_back_key(key)) AdmobHelper::exitDialog();
}

ENGINE_REGISTER_SCENE(adload);
