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
#include "engine/texture_cache.h"
#include "host/desktop/host_screens.h"

namespace desktop_host::detail {

namespace {

// Colours of the screens. Every text stands on its panel or button at a contrast of at least
// 4.5 to 1, the readability floor for normal-sized text (host screen picture tests).
constexpr SDL_Color kLightPanel{255, 244, 250, 255}, kDarkInk{70, 40, 80, 255};
constexpr SDL_Color kDarkPanel{60, 48, 96, 255}, kLightInk{255, 255, 255, 255};
constexpr SDL_Color kPanelFrame{214, 92, 158, 255};
constexpr SDL_Color kButtonOn{176, 48, 120, 255}, kButtonYes{30, 120, 60, 255}, kButtonOff{100, 92, 104, 255};
constexpr SDL_Color kButtonInk{255, 255, 255, 255};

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

struct Drawing {
    bool ttf_started = false;
    bool font_missing = false;
    int font_px_height = 0;  // target height the fonts were opened for
    TTF_Font* title = nullptr;
    TTF_Font* body = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<std::tuple<int, int, Uint32, std::string>, Text> texts;  // (font, wrap, colour, text)
    std::vector<DrawnText> drawn;                                     // where the last screen's texts went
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

// Text is rendered in its own colour: the GL batcher draws a texture with its vertex colours
// and ignores SDL's per-texture colour modulation, so tinting white text afterwards would leave
// it white there.
const Text* text(SDL_Renderer* sdl, bool title, const std::string& s, int wrap_px, SDL_Color ink) {
    Drawing& d = dr();
    if (s.empty()) return nullptr;
    const Uint32 rgb = (Uint32{ink.r} << 16) | (Uint32{ink.g} << 8) | ink.b;
    auto key = std::make_tuple(title ? 1 : 0, wrap_px, rgb, s);
    auto it = d.texts.find(key);
    if (it != d.texts.end()) return &it->second;
    TTF_Font* f = title ? d.title : d.body;
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{ink.r, ink.g, ink.b, 255},
                                                       static_cast<Uint32>(wrap_px));
    Text t;
    if (surf) {
        t.tex = SDL_CreateTextureFromSurface(sdl, surf);
        t.w = surf->w;
        t.h = surf->h;
        SDL_FreeSurface(surf);
        if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    return &d.texts.emplace(key, t).first->second;
}

}  // namespace

engine::Rect panel_rect(const Screen& screen) {
    if (screen.panel.size.width > 0 && screen.panel.size.height > 0) return screen.panel;
    if (screen.opaque) return engine::Rect(40, 140, 688, 744);  // the whole screen for advertisements
    if (screen.kind == "gate") return engine::Rect(84, 130, 600, 760);
    return engine::Rect(84, 300, 600, 440);
}

void draw_screen(engine::Renderer& r, const Screen& screen) {
    Drawing& d = dr();
    SDL_Renderer* sdl = r.sdl();
    if (d.renderer != sdl) {  // a new renderer: textures of the old one are gone
        for (auto& [key, t] : d.texts) t.tex = nullptr;
        d.texts.clear();
        d.renderer = sdl;
    }
    d.drawn.clear();
    r.flush();  // the game's pending triangles go first
    // Where the game's picture is in the window (between bars when the shapes differ).
    const engine::Letterbox lb = engine::letterbox(
        engine::Size(768, 1024), static_cast<float>(r.target_width()), static_cast<float>(r.target_height()));
    const int tw = static_cast<int>(lb.width), th = static_cast<int>(lb.height);
    const int ox = static_cast<int>(lb.x), oy = static_cast<int>(lb.y);
    const float sx = lb.scale, sy = lb.scale;
    // Design rectangle (origin bottom-left) -> target pixels (origin top-left).
    auto px = [&](const engine::Rect& rc) {
        return SDL_Rect{ox + static_cast<int>(rc.min_x() * sx),
                        oy + static_cast<int>((1024 - rc.max_y()) * sy), static_cast<int>(rc.size.width * sx),
                        static_cast<int>(rc.size.height * sy)};
    };
    // Through the renderer, so these screens are part of the frame it keeps.
    auto fill = [&](SDL_Rect rc, SDL_Color c) {
        r.fill_pixel_rect(rc.x, rc.y, rc.w, rc.h, {c.r, c.g, c.b, c.a});
    };
    const int border = std::max(2, tw / 256);
    auto frame = [&](SDL_Rect rc, SDL_Color c) {
        const int n = border;  // a border n pixels wide inside rc
        if (rc.w <= 2 * n || rc.h <= 2 * n) return fill(rc, c);
        fill(SDL_Rect{rc.x, rc.y, rc.w, n}, c);
        fill(SDL_Rect{rc.x, rc.y + rc.h - n, rc.w, n}, c);
        fill(SDL_Rect{rc.x, rc.y + n, n, rc.h - 2 * n}, c);
        fill(SDL_Rect{rc.x + rc.w - n, rc.y + n, n, rc.h - 2 * n}, c);
    };
    auto put = [&](const Text* t, int cx, int top, const std::string& s, SDL_Rect on, bool on_button) {
        if (!t || !t->tex) return;
        const SDL_Rect box{cx - t->w / 2, top, t->w, t->h};
        r.draw_pixel_texture(t->tex, box);
        d.drawn.push_back({s, box, on, on_button});
    };
    auto triangles = [&](const std::vector<SDL_FPoint>& pts, SDL_Color c) {
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        for (const SDL_FPoint& p : pts) v.push_back({p, c, {0, 0}});
        for (int i = 0; i < static_cast<int>(pts.size()); ++i) idx.push_back(i);
        r.draw_pixel_geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                              static_cast<int>(idx.size()), SDL_BLENDMODE_BLEND);
    };

    fill(SDL_Rect{ox, oy, tw, th}, screen.opaque ? SDL_Color{24, 18, 40, 255} : SDL_Color{0, 0, 0, 150});
    const bool fonts = fonts_for(th);

    const SDL_Rect pr = px(panel_rect(screen));
    fill(pr, screen.opaque ? kDarkPanel : kLightPanel);
    frame(pr, kPanelFrame);
    const SDL_Color ink = screen.opaque ? kLightInk : kDarkInk;

    if (fonts) {
        const int wrap = pr.w - static_cast<int>(60 * sx);
        int y = pr.y + static_cast<int>(40 * sy);
        if (const Text* t = text(sdl, true, screen.title, wrap, ink)) {
            put(t, pr.x + pr.w / 2, y, screen.title, pr, false);
            y += t->h + static_cast<int>(30 * sy);
        }
        for (const std::string& line : screen.lines) {
            const Text* t = text(sdl, false, line, wrap, ink);
            if (t && t->tex) {
                put(t, pr.x + pr.w / 2, y, line, pr, false);
                y += t->h + static_cast<int>(14 * sy);
            } else {
                y += static_cast<int>(34 * sy);
            }
        }
    }

    if (!screen.picture.empty()) {
        // Fitted into its box, keeping its shape.
        if (engine::TexturePtr tex = engine::TextureCache::get().load(screen.picture)) {
            const SDL_Rect box = px(screen.picture_box);
            const float k =
                std::min(static_cast<float>(box.w) / static_cast<float>(std::max(1, tex->width())),
                         static_cast<float>(box.h) / static_cast<float>(std::max(1, tex->height())));
            const int w = static_cast<int>(static_cast<float>(tex->width()) * k);
            const int h = static_cast<int>(static_cast<float>(tex->height()) * k);
            if (SDL_Texture* t = tex->sdl())
                r.draw_pixel_texture(t, SDL_Rect{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h});
        }
    }

    for (const Button& b : screen.buttons) {
        const SDL_Rect br = px(b.rect);
        const SDL_Color face = !b.enabled              ? kButtonOff
                               : b.icon == Icon::Play  ? kButtonYes
                               : b.icon == Icon::Cross ? kButtonOff
                                                       : kButtonOn;
        fill(br, face);
        frame(br, kButtonInk);
        // An icon stands in the button's left part, the label in the rest.
        SDL_Rect label_area = br;
        if (b.icon != Icon::None) {
            const float s = static_cast<float>(br.h) * 0.5f;
            const float cx = static_cast<float>(br.x) + static_cast<float>(br.h) * 0.6f;
            const float cy = static_cast<float>(br.y) + static_cast<float>(br.h) * 0.5f;
            if (b.icon == Icon::Play) {
                triangles(
                    {{cx - s * 0.4f, cy - s * 0.5f}, {cx + s * 0.5f, cy}, {cx - s * 0.4f, cy + s * 0.5f}},
                    kButtonInk);
            } else {
                const float a = s * 0.42f, t = s * 0.11f;  // half length and half width of a stroke
                for (float dir : {1.0f, -1.0f}) {
                    // The stroke from (cx - a, cy - dir a) to (cx + a, cy + dir a), t to each side.
                    const float nx = -dir * t * 0.7071f, ny = t * 0.7071f;
                    const SDL_FPoint p0{cx - a, cy - dir * a}, p1{cx + a, cy + dir * a};
                    triangles({{p0.x + nx, p0.y + ny},
                               {p0.x - nx, p0.y - ny},
                               {p1.x - nx, p1.y - ny},
                               {p0.x + nx, p0.y + ny},
                               {p1.x - nx, p1.y - ny},
                               {p1.x + nx, p1.y + ny}},
                              kButtonInk);
                }
            }
            const int icon_w = static_cast<int>(static_cast<float>(br.h) * 0.95f);
            label_area = SDL_Rect{br.x + icon_w, br.y, br.w - icon_w, br.h};
        }
        if (fonts) {
            const int inner = label_area.w - 4 * border;
            if (const Text* t = text(sdl, false, b.label, inner, kButtonInk))
                put(t, label_area.x + label_area.w / 2 - (b.icon != Icon::None ? border : 0),
                    br.y + (br.h - t->h) / 2, b.label, br, true);
        }
    }
}

const std::vector<DrawnText>& drawn_texts() { return dr().drawn; }

void release_drawing() {
    dr().drawn.clear();
    drop_texts();
    drop_fonts();
}

}  // namespace desktop_host::detail
