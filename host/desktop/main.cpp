// The desktop executable: options, the engine's runner, the launch.
#include "demo_scene.h"
#include "engine/runner.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    if (auto code = engine::Runner::parse_args(argc, argv, options)) return *code;
    engine::Runner runner(options);
    runner.set_launch(&demo_launch);
    const int code = runner.run();
    SDL_Quit();
    return code;
}
