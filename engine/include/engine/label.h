#pragma once
// One short line of text, for the game's own notices (a photo that could not be saved): drawn in
// the system's sans-serif font (DejaVu Sans) into a picture of its own, shown as a sprite. Its
// content size is the text's size at `height` pixels a line, one pixel a design unit; its
// picture() is the text itself. Without the font or a renderer it shows nothing (logged once),
// though text() still tells.
//
//     auto* line = engine::Label::create("The photo could not be saved.", 28, {255, 255, 255});
//     line->set_position(384, 200);
#include <string>
#include <string_view>

#include "engine/sprite.h"

namespace engine {

class Label : public Sprite {
  public:
    static Label* create(std::string_view text, int height, Color3B color = Color3B::white());
    const char* type_name() const override { return "Label"; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace engine
