/*
 * Renders one line of text with SDL_ttf into a texture and gives it to a new label. With empty
 * text, a height of zero or less, no view, or a failed step, the label is still returned, holding
 * its text but no picture, so callers get an object either way.
 */
#include "engine/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

Label* Label::create(std::string_view text, int height, Color3B color) {
    auto* label = static_cast<Label*>((new Label())->autorelease());
    label->text_ = std::string(text);
    Director& d = Director::get();
    if (text.empty() || height <= 0 || !d.has_view()) return label;
    // Opened and closed around the one line: notices are rare, and the host's screens start and
    // stop the font library on their own.
    if (TTF_Init() != 0) {
        log_once("label-ttf", "label: cannot start the font library: %s", TTF_GetError());
        return label;
    }
    TTF_Font* font = TTF_OpenFont(kFont, height);
    SDL_Surface* s = nullptr;
    if (!font) {
        log_once("label-font", "label: cannot open the font %s: %s", kFont, TTF_GetError());
    } else {
        s = TTF_RenderUTF8_Blended(font, label->text_.c_str(), SDL_Color{color.r, color.g, color.b, 255});
        // The rendered surface owns its pixels, so the font can go now; it must be closed before
        // TTF_Quit.
        TTF_CloseFont(font);
    }
    TTF_Quit();
    if (!s) return label;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(d.renderer()->sdl(), s);
    // The size is read before the surface is freed, as the texture object needs it below.
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) {
        log_once("label-texture", "label: cannot make the text's picture: %s", SDL_GetError());
        return label;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    label->set_texture(std::make_shared<Texture>(tex, w, h, label->text_, true));
    return label;
}

}  // namespace engine
