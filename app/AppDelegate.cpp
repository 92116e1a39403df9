#include "app/AppDelegate.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "engine/audio.h"
#include "engine/jni.h"
#include "engine/scene_registry.h"
#include "engine/store.h"
#include "engine/texture_cache.h"

namespace app {

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisample_samples = 0;
    engine::Director::get().set_gl_context_attrs(attrs);
}

void AppDelegate::prefetchFirstScene(const std::string& first_scene) {
    // What the scenes a launch starts with draw in their first frame; any other start scene
    // decodes its pictures as it builds.
    const std::string& scene = first_scene.empty() ? std::string("Loading_Screen") : first_scene;
    if (scene == "Loading_Screen" || scene == "HelloWorld") engine::prefetch_scene(scene);
}

bool AppDelegate::applicationDidFinishLaunching(const engine::ViewOptions& view) {
    engine::Director& director = engine::Director::get();
    // Host callbacks are delivered on the thread that runs the frame loop, which is this one.
    engine::jni::set_main_thread();
    if (!director.has_view()) {
        engine::ViewOptions options = view;
        options.title = "glimmer_parlour";
        director.create_view(options);
    }
    director.set_display_stats(false);
    director.set_animation_interval(1.0 / 60);
    director.set_design_resolution(768, 1024);

    engine::Audio& audio = engine::Audio::get();
    audio.set_music_volume(0.5f);
    audio.set_effects_volume(1.0f);
    // The music starts once the first picture is on screen: opening the audio device and the
    // track can take a while on some machines, and a launch shows its first frame first.
    auto hook = std::make_shared<int>(0);
    const uint64_t after_first_frame = director.frames() + 2;
    *hook = director.add_frame_hook([hook, after_first_frame](double) {
        if (engine::Director::get().frames() < after_first_frame) return;
        engine::Audio::get().play_music("MoonlitCastleWaltz.mp3", true);
        engine::Director::get().remove_frame_hook(*hook);
    });
    // Decode the effects from the second frame on, a few a frame, so the first picture does not
    // wait for them; a sound asked for before its turn is decoded when it is played, within its
    // frame.
    audio.preload_all_effects_gradually();

    // First-run marker; nothing else is seeded at launch.
    engine::Store& store = engine::Store::get();
    if (store.get_int(kStoreKeyFirstRun, 0) != 1) {
        store.set_int(kStoreKeyFirstRun, 1);
        store.flush();
    }

    // The loading screen, unless the run asked for another scene to start with.
    engine::run_first_scene([] { return make_scene("Loading_Screen"); });
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::get().stop_animation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::get().start_animation(); }

}  // namespace app
