#pragma once
// Inside the desktop host: the screens it shows and how they are drawn. Layout is in design
// units (768 x 1024, origin bottom-left), like the game's, so touches hit-test in scene
// coordinates and drawing stretches with the window.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/types.h"

namespace desktop_host::detail {

// A sign drawn beside a label, so a child who cannot read can still tell yes from no.
enum class Icon { None, Play, Cross };

struct Button {
    engine::Rect rect;
    std::string label;
    std::function<void()> action;
    bool enabled = true;
    Icon icon = Icon::None;
};

struct Screen {
    std::string kind;  // "ad", "ask", "video", "exit", "keyback", "rate", "gate", "info"
    std::string title;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    bool opaque = false;  // covers the game entirely (advertisements)
    // The panel; empty: the kind's usual one (see panel_rect).
    engine::Rect panel;
    // A picture of the asset pack shown in `picture_box`, fitted; none when empty.
    std::string picture;
    engine::Rect picture_box;
    double age = 0;  // seconds since it opened
    // Per frame while on top (countdowns).
    std::function<void(Screen&)> tick;
    // The back key while on top; nothing when empty.
    std::function<void()> on_back;
};

// The panel the screen's texts stand on (design units).
engine::Rect panel_rect(const Screen& screen);

// Draws `screen` over the game into the renderer's current target.
void draw_screen(engine::Renderer& r, const Screen& screen);
// Where the last draw_screen put each text, in pixels of the target.
struct DrawnText {
    std::string text;
    SDL_Rect box;  // the text's picture
    SDL_Rect on;   // the panel or button it stands on
    bool on_button;
};
const std::vector<DrawnText>& drawn_texts();
// Frees the cached text pictures and fonts.
void release_drawing();

}  // namespace desktop_host::detail
