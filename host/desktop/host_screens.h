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

struct Button {
    engine::Rect rect;
    std::string label;
    std::function<void()> action;
    bool enabled = true;
};

struct Screen {
    std::string kind;  // "ad", "video", "exit", "keyback", "rate", "gate", "info"
    std::string title;
    std::vector<std::string> lines;
    std::vector<Button> buttons;
    bool opaque = false;  // covers the game entirely (advertisements)
    double age = 0;       // seconds since it opened
    // Per frame while on top (countdowns).
    std::function<void(Screen&)> tick;
    // The back key while on top; nothing when empty.
    std::function<void()> on_back;
};

// Draws `screen` over the game into the renderer's current target.
void draw_screen(engine::Renderer& r, const Screen& screen);
// Frees the cached text pictures and fonts.
void release_drawing();

}  // namespace desktop_host::detail
