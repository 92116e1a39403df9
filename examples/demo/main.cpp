// The engine's first example: the demo scene on the engine's runner, with the same options as
// the game (--headless, --script, --trace, --screenshot-dir, ...). Its pictures are in the
// "assets" folder beside the executable, written by the example's own build step.
//     build/examples/demo/engine_demo [--headless --script FILE --trace -]
#include "demo_scene.h"
#include "engine/director.h"
#include "engine/runner.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    options.app_name = "engine_demo";
    if (auto code = engine::Runner::parse_args(argc, argv, options)) return *code;
    engine::Runner runner(options);
    runner.set_launch(&demo_launch);
    const int code = runner.run();
    SDL_Quit();
    return code;
}
