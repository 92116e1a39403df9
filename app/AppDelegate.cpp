#include "app/AppDelegate.h"

#include "app/game_state.h"
#include "app/scene_registry.h"
#include "engine/audio.h"
#include "engine/jni.h"
#include "engine/scene_registry.h"
#include "engine/store.h"

namespace app {

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisample_samples = 0;
    engine::Director::get().set_gl_context_attrs(attrs);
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
    audio.play_music("MoonlitCastleWaltz.mp3", true);
    audio.set_music_volume(0.5f);
    audio.set_effects_volume(1.0f);
    // Decode the effects now, so even a first tap's sound starts within its frame.
    audio.preload_all_effects();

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
