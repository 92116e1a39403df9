#pragma once
// What every scene benchmark shares.
#include <SDL.h>

#include "engine/director.h"
#include "engine/renderer.h"

namespace scenebench {

// Waits for the drawing to finish (reads one pixel back), so a frame's time counts the rasteriser
// too, not only the commands handed to it.
inline void finish_drawing() {
    SDL_Renderer* r = engine::Director::get().renderer()->sdl();
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}

}  // namespace scenebench
