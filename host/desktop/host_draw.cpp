// Drawing of the desktop host's screens with SDL2_ttf and the DejaVu font: a dimmed (or, for
// advertisements, opaque) backdrop, a panel, a title, lines of text and buttons.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/log.h"
#include "host/desktop/host_screens.h"

namespace desktop_host::detail {

namespace {

// fonts_for uses these by position: the first is the body font and also the fallback for titles,
// the second is tried first for titles.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// A rendered string, with its size in target pixels. tex stays null when rendering or the upload
// failed.
struct Text {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

// What drawing keeps between frames. font_missing is a latch: once set, fonts are not tried again
// in this run, so the warning appears once and not every frame.
struct Drawing {
    bool ttf_started = false;
    bool font_missing = false;
    int font_px_height = 0;  // target height the fonts were opened for
    TTF_Font* title = nullptr;
    TTF_Font* body = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The key has no font size in it, so the map must be emptied whenever the fonts are opened at
    // another size.
    std::map<std::tuple<int, int, std::string>, Text> texts;  // (font, wrap, text)
};
Drawing& dr() {
    static Drawing d;
    return d;
}

void drop_texts() {
    for (auto& [key, t] : dr().texts)
        if (t.tex) {
            // The engine's renderer is told first, while the pointer is still valid, so that it
            // can let go of the texture.
            engine::Renderer::texture_destroyed(t.tex);
            SDL_DestroyTexture(t.tex);
        }
    dr().texts.clear();
}

void drop_fonts() {
    Drawing& d = dr();
    if (d.title) TTF_CloseFont(d.title);
    if (d.body) TTF_CloseFont(d.body);
    d.title = d.body = nullptr;
    d.font_px_height = 0;
}

// Makes both fonts ready for a picture target_h pixels high and says whether text can be drawn. It
// is called for each drawn screen and costs next to nothing while the height stays the same.
bool fonts_for(int target_h) {
    Drawing& d = dr();
    if (d.font_missing) return false;
    if (!d.ttf_started) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            engine::log_warn("host screens: SDL_ttf did not start: %s", TTF_GetError());
            d.font_missing = true;
            return false;
        }
        d.ttf_started = true;
    }
    if (d.title && d.font_px_height == target_h) return true;
    drop_texts();
    drop_fonts();
    // The sizes are 44 and 30 at the design height of 1024 and scale with the picture: 22 and 15
    // at 512. At 200 they would be 8 and 5, so the lower limits of 10 and 8 apply.
    const int title_px = std::max(10, target_h * 44 / 1024), body_px = std::max(8, target_h * 30 / 1024);
    d.title = TTF_OpenFont(kFontPaths[1], title_px);
    if (!d.title) d.title = TTF_OpenFont(kFontPaths[0], title_px);
    d.body = TTF_OpenFont(kFontPaths[0], body_px);
    if (!d.title || !d.body) {
        engine::log_warn("host screens: no font at %s (package fonts-dejavu-core): %s", kFontPaths[0],
                         TTF_GetError());
        // One of the two may have opened; this closes it.
        drop_fonts();
        d.font_missing = true;
        return false;
    }
    TTF_SetFontWrappedAlign(d.title, TTF_WRAPPED_ALIGN_CENTER);
    TTF_SetFontWrappedAlign(d.body, TTF_WRAPPED_ALIGN_CENTER);
    d.font_px_height = target_h;
    return true;
}

// Gives the texture for a string, rendering it on first use. An empty string gives null. fonts_for
// must have returned true before, since the font is used unchecked.
const Text* text(SDL_Renderer* sdl, bool title, const std::string& s, int wrap_px) {
    Drawing& d = dr();
    if (s.empty()) return nullptr;
    auto key = std::make_tuple(title ? 1 : 0, wrap_px, s);
    auto it = d.texts.find(key);
    if (it != d.texts.end()) return &it->second;
    TTF_Font* f = title ? d.title : d.body;
    // Rendered in white, so that a colour mod can tint the same texture to whatever ink is needed.
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(wrap_px));
    Text t;
    if (surf) {
        t.tex = SDL_CreateTextureFromSurface(sdl, surf);
        t.w = surf->w;
        t.h = surf->h;
        SDL_FreeSurface(surf);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    // A failed rendering is stored too, so it is not repeated every frame. Elements of a std::map
    // do not move, so the pointer holds until the cache is emptied.
    return &d.texts.emplace(key, t).first->second;
}

}  // namespace

// Draws one screen over the finished game picture, from back to front: backdrop, panel, text,
// buttons.
void draw_screen(engine::Renderer& r, const Screen& screen) {
    Drawing& d = dr();
    SDL_Renderer* sdl = r.sdl();
    if (d.renderer != sdl) {  // a new renderer: textures of the old one are gone
        // Forgets the old textures without destroying them, since they went away with their
        // renderer.
        for (auto& [key, t] : d.texts) t.tex = nullptr;
        d.texts.clear();
        d.renderer = sdl;
    }
    r.flush();  // the game's pending triangles go first
    // Where the game's picture is in the window (between bars when the shapes differ).
    const engine::Letterbox lb = engine::letterbox(
        engine::Size(768, 1024), static_cast<float>(r.target_width()), static_cast<float>(r.target_height()));
    const int tw = static_cast<int>(lb.width), th = static_cast<int>(lb.height);
    const int ox = static_cast<int>(lb.x), oy = static_cast<int>(lb.y);
    const float sx = lb.scale, sy = lb.scale;
    // Design rectangle (origin bottom-left) -> target pixels (origin top-left).
    auto px = [&](const engine::Rect& rc) {
        // The y axis is turned over, so the top edge comes from max_y. With scale 0.5 and no bars,
        // Rect(84, 300, 600, 440) has max_y 740 and becomes x 42, y 142, 300 wide and 220 high.
        return SDL_Rect{ox + static_cast<int>(rc.min_x() * sx),
                        oy + static_cast<int>((1024 - rc.max_y()) * sy), static_cast<int>(rc.size.width * sx),
                        static_cast<int>(rc.size.height * sy)};
    };
    // Through the renderer, so these screens are part of the frame it keeps.
    auto fill = [&](SDL_Rect rc, SDL_Color c) { r.fill_pixel_rect(rc.x, rc.y, rc.w, rc.h, {c.r, c.g, c.b, c.a}); };
    auto frame = [&](SDL_Rect rc, SDL_Color c) {
        const int n = std::max(2, tw / 256);  // a border n pixels wide inside rc
        // Too small to have an inside left over, so it is filled whole; this also keeps the strip
        // lengths below from turning negative.
        if (rc.w <= 2 * n || rc.h <= 2 * n) return fill(rc, c);
        fill(SDL_Rect{rc.x, rc.y, rc.w, n}, c);
        fill(SDL_Rect{rc.x, rc.y + rc.h - n, rc.w, n}, c);
        // The side strips leave out the corners, which the top and bottom strips have already
        // covered.
        fill(SDL_Rect{rc.x, rc.y + n, n, rc.h - 2 * n}, c);
        fill(SDL_Rect{rc.x + rc.w - n, rc.y + n, n, rc.h - 2 * n}, c);
    };
    auto put = [&](const Text* t, int cx, int top) {
        if (!t || !t->tex) return;
        r.draw_pixel_texture(t->tex, SDL_Rect{cx - t->w / 2, top, t->w, t->h});
    };

    // Covers the game's picture but not the bars beside it. For dialogs the alpha of 150 out of
    // 255 lets the game show through.
    fill(SDL_Rect{ox, oy, tw, th}, screen.opaque ? SDL_Color{24, 18, 40, 255} : SDL_Color{0, 0, 0, 150});
    // Without fonts the panel and buttons are still drawn, just without words, and the buttons
    // keep working.
    const bool fonts = fonts_for(th);

    // The panel: the whole screen for advertisements, a box in the middle for dialogs.
    engine::Rect panel = screen.opaque           ? engine::Rect(40, 140, 688, 744)
                         : screen.kind == "gate" ? engine::Rect(84, 130, 600, 760)
                                                 : engine::Rect(84, 300, 600, 440);
    SDL_Rect pr = px(panel);
    fill(pr, screen.opaque ? SDL_Color{60, 48, 96, 255} : SDL_Color{255, 244, 250, 255});
    frame(pr, SDL_Color{214, 92, 158, 255});
    const SDL_Color ink = screen.opaque ? SDL_Color{255, 255, 255, 255} : SDL_Color{70, 40, 80, 255};

    if (fonts) {
        // Leaves 30 design units free on either side: a panel 600 wide wraps its text at 540.
        const int wrap = pr.w - static_cast<int>(60 * sx);
        int y = pr.y + static_cast<int>(40 * sy);
        if (const Text* t = text(sdl, true, screen.title, wrap)) {
            SDL_SetTextureColorMod(t->tex, ink.r, ink.g, ink.b);
            put(t, pr.x + pr.w / 2, y);
            y += t->h + static_cast<int>(30 * sy);
        }
        for (const std::string& line : screen.lines) {
            const Text* t = text(sdl, false, line, wrap);
            if (t && t->tex) {
                // Set before each use, because the colour stays with the cached texture and a
                // button may have tinted the same one white.
                SDL_SetTextureColorMod(t->tex, ink.r, ink.g, ink.b);
                put(t, pr.x + pr.w / 2, y);
                y += t->h + static_cast<int>(14 * sy);
            } else {
                // An empty line has no texture and so no height; it moves on by a fixed step and
                // the lines below keep their place.
                y += static_cast<int>(34 * sy);
            }
        }
    }

    for (const Button& b : screen.buttons) {
        SDL_Rect br = px(b.rect);
        fill(br, b.enabled ? SDL_Color{214, 92, 158, 255} : SDL_Color{150, 140, 150, 255});
        frame(br, SDL_Color{255, 255, 255, 255});
        if (fonts) {
            // The label wraps at the full button width and is centred by its own height, so a
            // label of two lines still sits in the middle.
            if (const Text* t = text(sdl, false, b.label, br.w)) {
                if (t->tex) SDL_SetTextureColorMod(t->tex, 255, 255, 255);
                put(t, br.x + br.w / 2, br.y + (br.h - t->h) / 2);
            }
        }
    }
}

// Frees the textures and fonts when a screen closes. The next draw_screen opens and renders them
// again, so calling this at any time, even twice, costs no more than that work.
void release_drawing() {
    drop_texts();
    drop_fonts();
}

}  // namespace desktop_host::detail
