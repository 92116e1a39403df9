// The desktop executable: options, the engine's runner, the game's launch.
#include "app/AppDelegate.h"
#include "engine/director.h"
#include "engine/runner.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    options.app_name = "glimmer_parlour";
    // A filled result ends the process with that exit code before a runner exists; an empty one
    // lets the launch go on.
    if (auto code = engine::Runner::parse_args(argc, argv, options)) return *code;
    engine::Runner runner(options);
    // The hook holds options by reference; options is declared before runner, so it outlives it
    // and must stay that way.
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
