#pragma once
// What the renderer's core and its savings share.
#include <SDL.h>

#include "engine/types.h"

namespace engine {

// A vertex in pixels of the target: p (node space) under m, with colour c and picture point (u, v).
inline SDL_Vertex make_vertex(const Transform& m, Vec2 p, SDL_Color c, float u, float v) {
    SDL_Vertex out;
    out.position.x = m.a * p.x + m.c * p.y + m.tx;
    out.position.y = m.b * p.x + m.d * p.y + m.ty;
    out.color = c;
    out.tex_coord.x = u;
    out.tex_coord.y = v;
    return out;
}

}  // namespace engine
