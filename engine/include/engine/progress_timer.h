#pragma once
// Bar-type progress timer: a picture shown in part, from one side (or from a point outwards), by
// a percentage. The splash screen's loading bar:
//
//     auto* bar = engine::ProgressTimer::create("progress-bar.png");
//     bar->set_midpoint({-1, 0});      // clamped to 0..1: grows from the left edge
//     bar->set_bar_change_rate({1, 0}); // only the width follows the percentage
//     bar->set_percentage(6);
//
// Midpoint: the point the bar grows from, in units of the picture (0,0 bottom-left, 1,1
// top-right); values are clamped to 0..1. Change rate: per axis, how much the percentage narrows
// the shown part (1 fully, 0 not at all). The shown part always stays inside the picture.
#include <string_view>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node {
  public:
    // A bar over the picture `file` (through the texture cache); never nullptr.
    static ProgressTimer* create(std::string_view file);
    // A bar showing `sprite`'s picture, texture rectangle, flips, colour and opacity. The timer
    // keeps the sprite (not as a child).
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer();
    ~ProgressTimer() override;
    const char* type_name() const override { return "ProgressTimer"; }

    // 0 to 100; values outside are clamped.
    void set_percentage(float percent);
    float percentage() const { return percent_; }
    void set_midpoint(Vec2 midpoint);
    Vec2 midpoint() const { return midpoint_; }
    void set_bar_change_rate(Vec2 rate);
    Vec2 bar_change_rate() const { return rate_; }
    Sprite* sprite() const { return sprite_; }

    // The shown part of the picture in units of its size (0..1, y up).
    Rect shown_part() const;

    void draw(RenderContext& ctx) override;

  private:
    void set_sprite(Sprite* sprite);
    Sprite* sprite_ = nullptr;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

}  // namespace engine
