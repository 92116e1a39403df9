// Writes the demo's pictures (plain coloured rectangles) into its own asset folder, so the
// example runs without the game's asset pack. Usage: demo_pictures OUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
struct Picture {
    const char* name;
    int w, h;
    Uint8 r, g, b, a;
};
// The scene loads these by name, and the demo test checks the normal button's colour and extent,
// so a change here must be matched there.
constexpr Picture kPictures[] = {
    {"demo_red.png", 96, 96, 220, 40, 40, 255},
    {"demo_blue.png", 128, 64, 40, 80, 220, 255},
    {"demo_button.png", 200, 80, 40, 180, 60, 255},
    {"demo_button_pressed.png", 200, 80, 20, 100, 30, 255},
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_pictures OUT_DIR\n");
        return 2;
    }
    // The scene asks for "demo/..." paths, so the pictures need this subfolder.
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "demo";
    std::error_code ec;
    // Reports through ec and does not throw; a folder that could not be made shows up as a failed
    // save below.
    std::filesystem::create_directories(dir, ec);
    for (const Picture& p : kPictures) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return 1;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a));
        const std::string path = (dir / p.name).string();
        const int rc = IMG_SavePNG(s, path.c_str());
        // Freed before the result is checked, so the error return does not leak it.
        SDL_FreeSurface(s);
        if (rc != 0) {
            std::fprintf(stderr, "demo_pictures: cannot write %s: %s\n", path.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
