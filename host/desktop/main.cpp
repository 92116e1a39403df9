// The desktop executable: options, the engine's runner, the game's launch.
#include <cstdlib>  // defines __GLIBC__ where glibc is the C library
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/AppDelegate.h"
#include "engine/runner.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // A fixed trim threshold keeps glibc from raising its mmap threshold as big blocks are freed:
    // decoded pictures (megabytes each) then live in their own mappings and go back to the system
    // when a scene's pictures are dropped, instead of fragmenting the heap scene after scene.
    // The whole-game demo's peak resident memory falls by about 16 MB.
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
#endif
    engine::RunOptions options;
    if (auto code = engine::Runner::parse_args(argc, argv, options)) return *code;
    engine::Runner runner(options);
    runner.set_context_attrs_hook([&options] {
        app::AppDelegate::initGLContextAttrs();
        app::AppDelegate::prefetchFirstScene(options.scene);
    });
    runner.set_launch([] { return app::AppDelegate::applicationDidFinishLaunching(); });
    runner.set_background_hook([] { app::AppDelegate::applicationDidEnterBackground(); });
    runner.set_foreground_hook([] { app::AppDelegate::applicationWillEnterForeground(); });
    const int code = runner.run();
    SDL_Quit();
    return code;
}
