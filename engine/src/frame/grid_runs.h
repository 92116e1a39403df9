#pragma once
// Rectangles over the marked cells of a grid, for the core sources (the renderer's passes over
// changed tiles, a picture's shape over its blocks).
#include <SDL_rect.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The runs of marked cells in each row of a gw x gh grid (row by row, gw cells each), each joined
// with the run just above when the two line up: rectangles in cells that do not overlap and
// cover every marked cell, in row order.
inline std::vector<SDL_Rect> marked_runs(const uint8_t* grid, int gw, int gh) {
    std::vector<SDL_Rect> out;
    std::vector<size_t> above, row;  // rects that ended on the row above, and on this one
    for (int gy = 0; gy < gh; ++gy) {
        const uint8_t* marked = grid + static_cast<size_t>(gy) * static_cast<size_t>(gw);
        row.clear();
        for (int gx = 0; gx < gw;) {
            if (!marked[gx]) {
                ++gx;
                continue;
            }
            int end = gx;
            while (end < gw && marked[end]) ++end;
            bool joined = false;
            for (size_t k : above) {
                SDL_Rect& o = out[k];
                if (o.x == gx && o.w == end - gx) {
                    ++o.h;
                    row.push_back(k);
                    joined = true;
                    break;
                }
            }
            if (!joined) {
                row.push_back(out.size());
                out.push_back(SDL_Rect{gx, gy, end - gx, 1});
            }
            gx = end;
        }
        std::swap(above, row);
    }
    return out;
}

}  // namespace engine
