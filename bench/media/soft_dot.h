#pragma once
// Shared by the media benchmarks: a fresh asset folder holding one picture, a 32 x 32 white dot
// whose alpha fades out from the middle (the eraser brush, the particle spark).
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/paths.h"

namespace bench {

// Makes a folder from `tmpl` (a path ending in XXXXXX), makes it the asset folder and writes the
// dot into it as `file`. Returns the folder; the caller removes it when done.
inline std::string soft_dot_asset_dir(std::string tmpl, const char* file) {
    std::string dir = mkdtemp(tmpl.data());
    engine::paths::set_asset_dir(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = x - 15.5f, dy = y - 15.5f;
            float a = std::max(0.0f, 1.0f - (dx * dx + dy * dy) / 256.0f);
            static_cast<Uint32*>(s->pixels)[y * 32 + x] = 0x00ffffffu | (static_cast<Uint32>(a * 255) << 24);
        }
    IMG_SavePNG(s, (dir + "/" + file).c_str());
    SDL_FreeSurface(s);
    return dir;
}

}  // namespace bench
