// The yardstick for the game's cold start: a bare SDL2 program that opens the renderer the game
// opens (offscreen, OpenGL ES 2 through EGL, headless 768 x 1024, 8-bit RGBA with depth and
// stencil), draws one picture (the loading screen's background) and says so on standard error the
// way --frame-times does. bench/startup/startup.py times both from exec to that line.
//
//     SDL_VIDEODRIVER=offscreen build/bin/startup_bare_sdl build/bin/assets/Loading_Background.png
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_bare_sdl PICTURE\n");
        return 2;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup_bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 768, 1024,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    int gles = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, "opengles2") == 0) gles = i;
    }
    SDL_Renderer* r =
        window ? SDL_CreateRenderer(window, gles, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    SDL_Texture* picture = r ? IMG_LoadTexture(r, argv[1]) : nullptr;
    if (!picture) {
        std::fprintf(stderr, "startup_bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    const auto drawing = std::chrono::steady_clock::now();
    SDL_RenderClear(r);
    SDL_RenderCopy(r, picture, nullptr, nullptr);
    SDL_RenderPresent(r);
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);  // the drawing has finished
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - start).count();
    // What the game's --frame-times calls its first frame's time: the drawing alone (its first
    // shaders made by the driver included), before the line startup.py waits for.
    std::fprintf(stderr, "startup_bare_sdl: the first frame's drawing took %.1f ms\n",
                 std::chrono::duration<double, std::milli>(now - drawing).count());
    std::fprintf(stderr, "frame-times: first frame picture drawn at %.1f ms\n", ms);
    std::fflush(stderr);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
