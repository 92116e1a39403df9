// The asset pack's list of what each scene loads as it is built (engine::kScenePicturesFile), so
// that the scene before it can have those pictures decoded ahead (engine::prefetch_scene). Builds
// every registered scene of the game without a renderer, as a fresh game would (nothing carried
// over, nothing stored), and writes the pictures each one loaded, leaving out those its class
// says depend on what is carried over (carried_pictures(), which a prefetch adds as they are at
// the time). The file is written only when it changes.
//     scene_pictures ASSET_DIR
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runner.h"
#include "engine/scene_registry.h"
#include "engine/texture_cache.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scene_pictures ASSET_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path data = fs::temp_directory_path() / ("gp_scene_pictures_" + std::to_string(getpid()));
    // Without a renderer or a host, scenes warn of what they cannot do; that is expected here.
    engine::set_log_quiet(true);
    engine::set_log_warnings_quiet(true);
    reset_game_state();

    engine::RunOptions options;
    options.app_name = "scene_pictures";
    options.headless = true;
    options.view = false;  // picture sizes come from the files' headers, nothing is decoded
    options.asset_dir = assets.string();
    options.data_dir = data.string();
    options.seed = 1;
    engine::Runner runner(options);
    std::string error;
    if (!runner.start(error)) {
        std::fprintf(stderr, "scene_pictures: %s\n", error.c_str());
        return 1;
    }

    std::ostringstream out;
    out << "# What each scene loads as it is built, written by the pack's build (scene_pictures).\n";
    engine::SceneRegistry& registry = engine::SceneRegistry::get();
    engine::TextureCache& cache = engine::TextureCache::get();
    for (const std::string& name : registry.names()) {
        cache.clear();
        engine::Scene* scene = registry.create(name);
        if (!scene) {
            std::fprintf(stderr, "scene_pictures: the scene %s could not be built\n", name.c_str());
            return 1;
        }
        const std::vector<std::string> carried = registry.carried_pictures(name);
        for (const std::string& picture : cache.cached_names())
            if (std::find(carried.begin(), carried.end(), picture) == carried.end())
                out << name << '\t' << picture << '\n';
        scene->retain();
        scene->release();
        engine::Node::drain_pool();
    }
    runner.finish();
    std::error_code ec;
    fs::remove_all(data, ec);

    const fs::path file = assets / engine::kScenePicturesFile;
    std::ifstream old(file);
    std::stringstream was;
    was << old.rdbuf();
    if (was.str() == out.str()) return 0;
    // Whole or not at all: written beside it, then put in its place.
    const fs::path part = file.string() + ".part";
    {
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        f << out.str();
        f.close();
        if (!f) {
            std::fprintf(stderr, "scene_pictures: cannot write %s\n", part.string().c_str());
            return 1;
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        std::fprintf(stderr, "scene_pictures: cannot write %s: %s\n", file.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
