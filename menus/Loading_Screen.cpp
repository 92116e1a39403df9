#include "menus/Loading_Screen.h"

#include "bridge/AdmobHelper.h"
#include "engine/actions.h"
#include "engine/scene_registry.h"
#include "engine/texture_cache.h"
#include "menus/HelloWorld.h"
#include "menus/menu_common.h"

namespace {

// Each cloud drifts from its start to its end in 12 s, then jumps back while hidden.
struct CloudPath {
    const char* picture;
    float start_x, end_x, y;
};
constexpr CloudPath kClouds[3] = {
    {"Cloud-1.png", 1000, -200, 680},
    {"Cloud-2.png", -384, 850, 830},
    {"Cloud-3.png", 1000, -200, 950},
};

constexpr float kSplashSeconds = 10.0f;

}  // namespace

bool Loading_Screen::build() {
    using namespace engine;
    background = add_sprite("Loading_Background.png", 384, 512);

    for (int i = 0; i < 3; ++i) {
        const CloudPath& c = kClouds[i];
        cloud[i] = add_sprite(c.picture, c.start_x, c.y);
        cloud[i]->run_action(RepeatForever::create(Sequence::create({
            MoveTo::create(12.0f, design_point(c.end_x, c.y)),
            Hide::create(),
            MoveTo::create(0.1f, design_point(c.start_x, c.y)),
            Show::create(),
        })));
    }

    // Invisible for 3 s, grows to full size by 6 s; the frames turn from the start.
    loading = add_sprite("Loading-1.png", 384, 480);
    loading->set_scale(0.0f, 0.0f);
    loading->run_action(Sequence::create({
        DelayTime::create(3.0f),
        ScaleTo::create(3.0f, scaleX, scaleY),
    }));
    loading->run_action(RepeatForever::create(
        Animate::create({"Loading-1.png", "Loading-2.png", "Loading-3.png", "Loading-4.png"}, 0.5f)));

    schedule_once([this](float dt) { Replace_scene(dt); }, kSplashSeconds, "Replace_scene");
    // The main menu's pictures decode in the last second, so that it opens without waiting.
    schedule_once([](float) { engine::prefetch_scene(HelloWorld::kClassName); }, kSplashSeconds - 1.0f,
                  "prefetch_menu");
    return true;
}

void Loading_Screen::Replace_scene(float) { go_to(HelloWorld::createScene()); }

void Loading_Screen::onKeyReleased(engine::KeyCode key) {
    if (menus::is_back_key(key)) AdmobHelper::exitDialog();
}

ENGINE_REGISTER_SCENE(Loading_Screen);
