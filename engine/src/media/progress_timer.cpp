// Bar-type progress timer: one quad cut from the picture by the percentage.
#include "engine/progress_timer.h"

#include <algorithm>

#include "engine/layer.h"
#include "engine/renderer.h"

namespace engine {

// Draws a sprite's picture cut down to a rectangle that follows a percentage. The setters store
// clamped values, and each draw works the rectangle out afresh in shown_part as fractions of the
// picture. Those fractions are scaled by the content size for corner positions and by the sprite's
// texture rect for texture coordinates. The held sprite supplies texture, flips, colour, opacity
// and blending, but its own draw is not called.
ProgressTimer* ProgressTimer::create(std::string_view file) { return create(Sprite::create(file)); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* pt = create_node<ProgressTimer>();
    pt->set_sprite(sprite);
    return pt;
}

ProgressTimer::ProgressTimer() { set_anchor_point(Vec2(0.5f, 0.5f)); }

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::set_sprite(Sprite* sprite) {
    // Retaining before releasing keeps the sprite alive when the one already held is passed in
    // again.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    set_content_size(sprite_ ? sprite_->content_size() : Size());
}

void ProgressTimer::set_percentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void ProgressTimer::set_midpoint(Vec2 m) {
    midpoint_ = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::set_bar_change_rate(Vec2 r) {
    rate_ = Vec2(std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f));
}

Rect ProgressTimer::shown_part() const {
    const float alpha = percent_ / 100.0f;
    auto axis = [alpha](float mid, float rate, float& lo, float& hi) {
        float len = (1.0f - rate) + alpha * rate;  // a rate of 0 keeps the axis whole
        lo = mid - len * 0.5f;
        hi = mid + len * 0.5f;
        // The bar slides back inside without changing length: at 25 percent, rate 1 and midpoint
        // 0, -0.125..0.125 becomes 0..0.25, so it grows from that edge. Midpoint 0.5 gives
        // 0.375..0.625 and grows both ways.
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }  // keep the shown part inside the picture
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        lo = std::max(lo, 0.0f);
    };
    float x0, x1, y0, y1;
    axis(midpoint_.x, rate_.x, x0, x1);
    axis(midpoint_.y, rate_.y, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(RenderContext& ctx) {
    // The zero check matters when both rates are 0: shown_part would then return the whole
    // picture.
    if (!sprite_ || !sprite_->texture() || percent_ <= 0) return;
    Texture* tex = sprite_->texture().get();
    const Rect part = shown_part();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    const Size size = content_size();
    const Rect tr = sprite_->texture_rect();
    const float tw = static_cast<float>(std::max(1, tex->width())),
                th = static_cast<float>(std::max(1, tex->height()));
    const bool fx = sprite_->is_flipped_x(), fy = sprite_->is_flipped_y();

    const Color3B sc = sprite_->color();
    Color4B col(static_cast<uint8_t>(ctx.color.r * sc.r / 255),
                static_cast<uint8_t>(ctx.color.g * sc.g / 255),
                static_cast<uint8_t>(ctx.color.b * sc.b / 255),
                static_cast<uint8_t>(ctx.opacity * sprite_->opacity() / 255));
    Vertex v[4];
    const float xs[2] = {part.min_x(), part.max_x()}, ys[2] = {part.max_y(), part.min_y()};
    for (int k = 0; k < 4; ++k) {
        float nx = xs[k & 1], ny = ys[k >> 1];  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
        v[k].pos = ctx.world.apply(Vec2(nx * size.width, ny * size.height));
        v[k].color = col;
        v[k].u = (tr.origin.x + (fx ? 1 - nx : nx) * tr.size.width) / tw;
        // Node y runs up but texture rows run down, so the unflipped case inverts ny: the top edge
        // of a full bar, ny = 1, reads tr.origin.y.
        v[k].v = (tr.origin.y + (fy ? ny : 1 - ny) * tr.size.height) / th;
    }
    static constexpr int idx[6] = {0, 1, 2, 2, 1, 3};
    ctx.renderer.draw_triangles(tex, v, 4, idx, 6, sprite_->blend_func());
}

}  // namespace engine
