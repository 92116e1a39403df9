/*
 * Draws a texture, or a rectangle of one, as a scene node whose content size follows what it
 * shows. The setters replace the picture at once, except set_texture_soon, which may leave the old
 * one up while the new one gets ready. Such sprites wait in one shared list that Director::step
 * goes through once a frame, after the scene update.
 */
#include "engine/sprite.h"

#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {
// Sprites with a choice waiting for its picture (set_texture_soon), as they asked.
std::vector<std::pair<std::weak_ptr<void>, Sprite*>>& waiting_sprites() {
    static auto* v = new std::vector<std::pair<std::weak_ptr<void>, Sprite*>>();
    return *v;
}
}  // namespace

Sprite::Sprite() { set_anchor_point(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() { return static_cast<Sprite*>((new Sprite())->autorelease()); }

Sprite* Sprite::create(std::string_view file) {
    Sprite* s = create();
    s->set_texture(file);
    return s;
}

Sprite* Sprite::create_with_texture(TexturePtr tex) {
    Sprite* s = create();
    s->set_texture(std::move(tex));
    return s;
}

void Sprite::set_texture(std::string_view file) {
    TexturePtr tex = TextureCache::get().load(file);
    if (!tex) {
        soon_.reset();
        texture_.reset();
        // The requested name is kept even though nothing loaded and the size drops to zero.
        picture_ = std::string(file);
        tex_rect_ = Rect();
        set_content_size(Size());
        return;
    }
    set_texture(std::move(tex));
}

void Sprite::set_texture_soon(std::string_view file) {
    TexturePtr tex = TextureCache::get().load(file);
    // Nothing shown yet, or hidden: there is no picture to keep meanwhile.
    if (!tex || tex->ready() || !texture_ || tex == texture_ || !is_visible() || opacity() == 0) {
        set_texture(file);
        return;
    }
    // With soon_ already set the sprite is still listed, so a newer choice just replaces the
    // pending one.
    if (!soon_) waiting_sprites().emplace_back(life(), this);
    soon_ = std::move(tex);
    // From here picture_ names the coming picture while texture_ still draws the old one.
    picture_ = soon_->name();
}

void Sprite::show_coming_pictures() {
    auto& waiting = waiting_sprites();
    if (waiting.empty()) return;
    // Taken out first: a sprite that is shown its picture may ask for another one meanwhile.
    std::vector<std::pair<std::weak_ptr<void>, Sprite*>> now;
    now.swap(waiting);
    for (auto& [life, sprite] : now) {
        // The life check must come first: the raw pointer may dangle once the sprite is gone. An
        // empty soon_ means a later set_texture overrode the choice.
        if (life.expired() || !sprite->soon_) continue;
        if (!sprite->soon_->shows_now()) {
            waiting.emplace_back(std::move(life), sprite);
            continue;
        }
        TexturePtr tex = std::move(sprite->soon_);
        sprite->set_texture(std::move(tex));
    }
}

void Sprite::set_texture(TexturePtr tex) {
    soon_.reset();
    texture_ = std::move(tex);
    if (!texture_) {
        picture_.clear();
        tex_rect_ = Rect();
        set_content_size(Size());
        return;
    }
    picture_ = texture_->name();
    // Any earlier sub-rectangle is lost here, so call set_texture_rect after the texture is set.
    tex_rect_ = Rect(Vec2(), texture_->size());
    set_content_size(texture_->size());
}

void Sprite::set_texture_rect(const Rect& rect) {
    tex_rect_ = rect;
    set_content_size(rect.size);
}

void Sprite::draw(RenderContext& ctx) {
    if (!texture_ || ctx.opacity == 0) return;
    // sdl() may upload the picture on this first draw; it stays null if that failed.
    if (!texture_->sdl()) return;
    ctx.renderer.draw_quad(texture_.get(), tex_rect_, content_size(), ctx.world,
                           Color4B(ctx.color, ctx.opacity), blend_, flip_x_, flip_y_);
}

}  // namespace engine
