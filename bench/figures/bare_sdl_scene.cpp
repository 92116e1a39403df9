// The measured scene (sprite_scene.h) as a bare SDL2 program would draw it: each sprite one
// SDL_RenderCopyEx, each emitter one SDL_RenderGeometry of 150 quads, SDL's own batching on.
//
//     DISPLAY=:N figures_bare_sdl_scene ASSETS_DIR [--frames N] [--shot FILE.png]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clocks.h"
#include "sprite_scene.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: figures_bare_sdl_scene ASSETS_DIR [--frames N] [--shot FILE.png]\n");
        return 2;
    }
    const std::string assets = argv[1];
    std::string shot;
    int frames = 600;
    // Options are read as name and value pairs: an unknown pair is skipped, and a last name
    // without a value is ignored.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--shot")) shot = argv[i + 1];
    }
    // Both hints must come first: SDL reads the batching hint when the renderer is created and the
    // scale quality when each texture is.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY,
                "linear");  // pictures filtered, as the engine and LÖVE draw them
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "figures_bare_sdl_scene: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          scene::kWidth, scene::kHeight, 0);
    // A failed window gives a null renderer too, so the one check below reports either failure.
    SDL_Renderer* r =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (!r) {
        std::fprintf(stderr, "figures_bare_sdl_scene: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* pictures[4];
    int pw[4], ph[4];
    for (int i = 0; i < 4; ++i) {
        pictures[i] = IMG_LoadTexture(r, (assets + "/" + scene::kPictures[i]).c_str());
        if (!pictures[i]) {
            std::fprintf(stderr, "figures_bare_sdl_scene: %s\n", SDL_GetError());
            return 1;
        }
        SDL_QueryTexture(pictures[i], nullptr, nullptr, &pw[i], &ph[i]);
    }
    SDL_Texture* dot = IMG_LoadTexture(r, (assets + "/" + scene::kParticlePicture).c_str());
    if (!dot) return 1;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;

    // Draws frame f without presenting it, so the caller can either show it or read it back.
    auto draw = [&](int f) {
        SDL_SetRenderDrawColor(r, scene::kBackground[0], scene::kBackground[1], scene::kBackground[2], 255);
        SDL_RenderClear(r);
        for (int i = 0; i < scene::kSprites; ++i) {
            const int p = scene::picture_of(i);
            const float w = static_cast<float>(pw[p]) * scene::kSpriteScale;
            const float h = static_cast<float>(ph[p]) * scene::kSpriteScale;
            // The scene gives sprite centres but SDL wants the top left corner: a 100 wide sprite
            // at x 300 starts at 250. The null centre further on makes SDL turn it about the
            // middle of dst.
            const SDL_FRect dst{scene::sprite_x(i) - w / 2, scene::sprite_y(i) - h / 2, w, h};
            SDL_RenderCopyExF(r, pictures[p], nullptr, &dst, scene::sprite_angle(i, f), nullptr,
                              SDL_FLIP_NONE);
        }
        const float hs = scene::kParticleSize / 2;
        for (int em = 0; em < scene::kEmitters; ++em) {
            // Clearing keeps the vectors' capacity, so later emitters and frames refill the same
            // memory.
            verts.clear();
            indices.clear();
            for (int k = 0; k < scene::kParticles; ++k) {
                const scene::Particle q = scene::particle(em, k, f);
                const SDL_Color c{255, 220, 180, q.alpha};
                // Index of this quad's first corner, taken before its four are added. The third
                // particle has base 8, giving triangles 8, 9, 10 and 9, 11, 10, which share the
                // edge 9 to 10.
                const int base = static_cast<int>(verts.size());
                verts.push_back({{q.x - hs, q.y - hs}, c, {0, 0}});
                verts.push_back({{q.x + hs, q.y - hs}, c, {1, 0}});
                verts.push_back({{q.x - hs, q.y + hs}, c, {0, 1}});
                verts.push_back({{q.x + hs, q.y + hs}, c, {1, 1}});
                indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
            }
            SDL_RenderGeometry(r, dot, verts.data(), static_cast<int>(verts.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
    };

    constexpr int kWarmUp = 60;
    figures::Clocks from;
    for (int f = 0; f < kWarmUp + frames; ++f) {
        // Restarts the clocks once the warm-up is drawn: with 600 frames the loop runs 660 times
        // and frames 60 to 659 are measured.
        if (f == kWarmUp) from = figures::Clocks();
        SDL_Event e;
        // Events are taken off the queue and dropped, so closing the window does not end a run.
        while (SDL_PollEvent(&e)) {
        }
        draw(f);
        SDL_RenderPresent(r);
    }
    figures::report("bare SDL2", from, frames);
    if (!shot.empty()) {  // the last frame again, read back before it is shown
        // Drawn anew because the back buffer's content is undefined after a present; coming after
        // the report, this costs the measurement nothing.
        draw(kWarmUp + frames - 1);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, scene::kWidth, scene::kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!s || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) != 0 ||
            IMG_SavePNG(s, shot.c_str()) != 0)
            return 1;
        SDL_FreeSurface(s);
    }
    // Destroying the renderer also frees its textures, so they need no calls of their own.
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
