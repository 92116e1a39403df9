// Render texture on an SDL target texture. Rows are stored bottom-up (the view maps design y to
// pixel row y), which is what the game's capture code expects of a capture.
#include "engine/render_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/png_file.h"
#include "engine/recorder.h"
#include "engine/renderer.h"
#include "engine/save_worker.h"
#include "engine/trace.h"

namespace engine {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ABGR8888;  // bytes R, G, B, A in memory

Renderer* current_renderer() {
    Director& d = Director::get();
    return d.has_view() ? d.renderer() : nullptr;
}

SDL_BlendMode erase_mode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool subtree_erases(Node& node) {
    bool found = false;
    node.visit_draw_order(
        [&](Node& n, int) {
            if (auto* s = dynamic_cast<Sprite*>(&n); s && s->blend_func() == BlendFunc::erase()) found = true;
        },
        true);
    return found;
}

// Parent transform, opacity and colour a node is drawn under in the running scene.
struct Under {
    Transform world;
    uint8_t opacity = 255;
    Color3B color;
};
// Node space -> the space of `space` (the scene's design space when null).
Transform to_space(const Node& node, const Node* space) {
    if (!space) return node.node_to_world_transform();
    Transform t = node.node_to_parent_transform();
    const Node* p = node.parent();
    for (; p && p != space; p = p->parent()) t = p->node_to_parent_transform() * t;
    if (p == space) return t;
    return space->world_to_node_transform() * node.node_to_world_transform();  // not an ancestor
}

Under under_parent(const Node& node, const Node* space) {
    Under u;
    if (Node* p = node.parent()) {
        u.world = p == space ? Transform::identity() : to_space(*p, space);
        if (p->cascade_opacity()) u.opacity = p->displayed_opacity();
        if (p->cascade_color()) u.color = p->displayed_color();
    }
    return u;
}

}  // namespace

bool RenderTexture::renderer_can_erase(SDL_Renderer* sdl) {
    if (!sdl) return false;
    static std::map<std::pair<SDL_Renderer*, std::string>, bool> known;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    auto key = std::make_pair(sdl, std::string(info.name ? info.name : ""));
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    // Renderers that refuse a custom mode return -1 and keep the old mode: ask a throwaway texture.
    bool ok = false;
    if (SDL_Texture* t = SDL_CreateTexture(sdl, kFormat, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        ok = SDL_SetTextureBlendMode(t, erase_mode()) == 0;
        SDL_DestroyTexture(t);
    }
    known.emplace(key, ok);
    return ok;
}

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = create_node<RenderTexture>();
    rt->width_ = std::max(1, width);
    rt->height_ = std::max(1, height);
    rt->set_content_size(Size(static_cast<float>(rt->width_), static_cast<float>(rt->height_)));
    Renderer* r = current_renderer();
    if (!r) {
        log_once("rendertexture-norenderer", "render texture: no renderer; nothing is drawn into it");
        return rt;
    }
    SDL_Texture* t = SDL_CreateTexture(r->sdl(), kFormat, SDL_TEXTUREACCESS_TARGET, rt->width_, rt->height_);
    if (!t) {
        log_warn("render texture: cannot create %dx%d (%s)", rt->width_, rt->height_, SDL_GetError());
        return rt;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    rt->tex_ = t;
    rt->texture_ = std::make_shared<Texture>(t, rt->width_, rt->height_, "RenderTexture", true);
    rt->clear(Color4B(0, 0, 0, 0));
    return rt;
}

RenderTexture::RenderTexture() { set_anchor_point(Vec2(0.5f, 0.5f)); }

RenderTexture::~RenderTexture() {
    if (drawing_) end();
}

void RenderTexture::clear(Color4B color) {
    Renderer* r = current_renderer();
    if (!tex_ || !r) return;
    begin_drawing();
    if (drawing_) {
        if (erase_pending_) flush_cpu_erase();
        r->clear(color);
        return;
    }
    r->flush();
    if (!r->begin_target(tex_, width_, height_, view_)) return;
    r->clear(color);
    r->end_target();
}

void RenderTexture::set_origin(Vec2 origin) {
    const bool was_drawing = drawing_;
    if (was_drawing) end();  // the view changes
    origin_ = origin;
    view_ = Transform::translation(-origin.x, -origin.y);
    if (was_drawing) begin();
}

void RenderTexture::begin() {
    Renderer* r = current_renderer();
    if (!tex_ || !r || drawing_) return;
    begin_drawing();
    r->flush();
    drawing_ = r->begin_target(tex_, width_, height_, view_);
    if (!drawing_)
        log_once("rendertexture-target", "render texture: the renderer refuses to draw into it (%s)",
                 SDL_GetError());
}

void RenderTexture::begin_with_clear(Color4B color) {
    begin();
    if (drawing_) clear(color);
}

void RenderTexture::end() {
    Renderer* r = current_renderer();
    if (!drawing_ || !r) {
        drawing_ = false;
        return;
    }
    if (erase_pending_) flush_cpu_erase();
    r->flush();
    r->end_target();
    drawing_ = false;
}

void RenderTexture::visit(Node& node) { visit_in(node, nullptr); }

void RenderTexture::visit(Node& node, const Node& space) { visit_in(node, &space); }

void RenderTexture::visit_in(Node& node, const Node* space) {
    Renderer* r = current_renderer();
    if (!tex_ || !r) return;
    bool own = !drawing_;
    if (own) begin();
    if (!drawing_) return;
    if (!renderer_can_erase(r->sdl()) && subtree_erases(node)) {
        draw_cpu_erase(node, space);
    } else {
        if (erase_pending_) flush_cpu_erase();
        Under u = under_parent(node, space);
        r->draw_node(node, u.world, u.opacity, u.color);
    }
    if (own) end();
}

void RenderTexture::capture_scene() {
    Scene* scene = Director::get().running_scene();
    if (!scene) return;
    Size design = Director::get().design_size();
    Transform saved = view_;
    bool was_drawing = drawing_;
    if (was_drawing) end();  // the view changes for the capture
    view_ = Transform::scaling(width_ / design.width, height_ / design.height);
    // A texture the size of the design takes a still scene from the window's still picture, or
    // from the window's last frame where that picture does not hold.
    Renderer* r = current_renderer();
    begin_drawing();
    Recorder* rec = r ? r->recorder() : nullptr;
    const bool from_still = tex_ && rec && width_ == design.width && height_ == design.height &&
                            (rec->draw_scene_from_still(*scene, tex_, width_, height_) ||
                             rec->draw_scene_from_last_frame(*scene, tex_, width_, height_));
    if (!from_still) {
        clear(Color4B(0, 0, 0, 0));  // a texture captured into again shows nothing of the last capture
        visit(*scene);
    }
    view_ = saved;
    if (was_drawing) begin();
}

void RenderTexture::draw_cpu_erase(Node& node, const Node* space) {
    Renderer& r = *current_renderer();
    if (!scratch_) {
        scratch_ = SDL_CreateTexture(r.sdl(), kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!scratch_) {
            log_once("rendertexture-scratch", "render texture: cannot erase (%s)", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
        // Held like any texture, so the statistics count it and it is destroyed with this node.
        scratch_texture_ =
            std::make_shared<Texture>(scratch_, width_, height_, "RenderTexture scratch", true);
        r.flush();
        r.begin_target(scratch_, width_, height_, view_);
        r.clear(Color4B(0, 0, 0, 0));
        r.end_target();
    }
    node.visit_draw_order(
        [&](Node& n, int) {
            RenderContext ctx{r, to_space(n, space), n.displayed_opacity(), n.displayed_color()};
            auto* s = dynamic_cast<Sprite*>(&n);
            if (!s || s->blend_func() != BlendFunc::erase()) {
                if (erase_pending_) flush_cpu_erase();
                n.draw(ctx);
                return;
            }
            // The brush's coverage goes into the scratch texture; its alpha there is the union
            // of every stamp, which is exactly what the stamps erase together.
            r.flush();
            if (!r.begin_target(scratch_, width_, height_, view_)) return;
            s->set_blend_func(BlendFunc::normal());
            s->draw(ctx);
            r.flush();
            s->set_blend_func(BlendFunc::erase());
            r.end_target();
            Size cs = s->content_size();
            Rect box = (view_ * ctx.world).apply(Rect(0, 0, cs.width, cs.height));
            int x0 = std::max(0, static_cast<int>(std::floor(box.min_x())) - 1);
            int y0 = std::max(0, static_cast<int>(std::floor(box.min_y())) - 1);
            int x1 = std::min(width_, static_cast<int>(std::ceil(box.max_x())) + 1);
            int y1 = std::min(height_, static_cast<int>(std::ceil(box.max_y())) + 1);
            if (x1 <= x0 || y1 <= y0) return;
            if (!erase_pending_) {
                dirty_x0_ = x0, dirty_y0_ = y0, dirty_x1_ = x1, dirty_y1_ = y1;
            } else {
                dirty_x0_ = std::min(dirty_x0_, x0), dirty_y0_ = std::min(dirty_y0_, y0);
                dirty_x1_ = std::max(dirty_x1_, x1), dirty_y1_ = std::max(dirty_y1_, y1);
            }
            erase_pending_ = true;
        },
        true);
}

void RenderTexture::flush_cpu_erase() {
    erase_pending_ = false;
    Renderer* r = current_renderer();
    if (!r || !scratch_ || !drawing_) return;
    r->flush();
    SDL_Rect rc{dirty_x0_, dirty_y0_, dirty_x1_ - dirty_x0_, dirty_y1_ - dirty_y0_};
    if (rc.w <= 0 || rc.h <= 0) return;
    const int pitch = rc.w * 4;
    std::vector<uint8_t> brush(static_cast<size_t>(pitch) * rc.h), pic(brush.size());
    if (!r->begin_target(scratch_, width_, height_, view_)) return;
    int got = SDL_RenderReadPixels(r->sdl(), &rc, kFormat, brush.data(), pitch);
    r->clear(Color4B(0, 0, 0, 0));
    r->end_target();
    if (got != 0 || SDL_RenderReadPixels(r->sdl(), &rc, kFormat, pic.data(), pitch) != 0) {
        log_once("rendertexture-readback", "render texture: cannot read pixels back (%s)", SDL_GetError());
        return;
    }
    // Same arithmetic as the GPU blend (zero, one minus source alpha) on every channel.
    for (size_t i = 0; i < pic.size(); i += 4) {
        unsigned keep = 255u - brush[i + 3];
        if (keep == 255u) continue;
        for (int c = 0; c < 4; ++c) pic[i + c] = static_cast<uint8_t>((pic[i + c] * keep + 127u) / 255u);
    }
    SDL_UpdateTexture(tex_, &rc, pic.data(), pitch);
    r->note_texture_changed(tex_, &rc);
}

bool RenderTexture::read_raw(std::vector<uint8_t>& out) {
    Renderer* r = current_renderer();
    if (!tex_ || !r) return false;
    out.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    bool own = !drawing_;
    if (own) {
        r->flush();
        if (!r->begin_target(tex_, width_, height_, view_)) return false;
    } else {
        if (erase_pending_) flush_cpu_erase();
        r->flush();
    }
    SDL_Rect rc{0, 0, width_, height_};
    int res = SDL_RenderReadPixels(r->sdl(), &rc, kFormat, out.data(), width_ * 4);
    if (own) r->end_target();
    if (res != 0) log_warn("render texture: cannot read pixels back (%s)", SDL_GetError());
    return res == 0;
}

namespace {

// Textures with a save still reading them back, and how many (main thread only).
std::unordered_map<SDL_Texture*, int>& strip_reads() {
    static std::unordered_map<SDL_Texture*, int> reads;
    return reads;
}

// Rows [y0, y0 + n) of a target texture as stored, into the same rows of `raw` (a whole picture).
bool read_rows(SDL_Texture* tex, int width, int height, int y0, int n, std::vector<uint8_t>& raw) {
    Renderer* r = current_renderer();
    if (!r || !tex) return false;
    r->flush();
    if (!r->begin_target(tex, width, height)) return false;
    const int pitch = width * 4;
    // In bands of at most 96 KiB: SDL reads each into a buffer of its own, which below the
    // allocator's threshold for blocks from the system is reused warm instead of new pages a read.
    const int band = std::max(1, 96 * 1024 / pitch);
    int res = 0;
    for (int y = y0; res == 0 && y < y0 + n; y += band) {
        SDL_Rect rc{0, y, width, std::min(band, y0 + n - y)};
        res =
            SDL_RenderReadPixels(r->sdl(), &rc, kFormat, raw.data() + static_cast<size_t>(y) * pitch, pitch);
    }
    r->end_target();
    if (res != 0) log_warn("render texture: cannot read pixels back (%s)", SDL_GetError());
    return res == 0;
}

}  // namespace

// A picture read back for saving, a strip a frame. It holds the texture, so the picture stays
// what it was asked to save when its node goes before the last strip; the texture is drawn into
// again only after the rest is read at once (begin_drawing).
struct RenderTexture::StripRead {
    // A fraction of a frame of reading back on llvmpipe with two cores; the whole picture at once
    // takes most of a frame (BM_PhotoCaptureReadBack).
    static constexpr size_t kStripBytes = 768 * 192 * 4;

    TexturePtr texture;
    int width = 0, height = 0;
    int next = 0;  // the first row not read yet
    bool ok = true;
    std::vector<uint8_t> raw;

    // True once every row is in (or reading failed); `all` reads everything left at once.
    bool next_strip(bool all) {
        if (!texture) return true;
        // Nothing shows the picture any more (its scene has gone): read the rest and let it go now.
        if (texture.use_count() == 1) all = true;
        const int strip = std::max(1, static_cast<int>(kStripBytes / (static_cast<size_t>(width) * 4)));
        const int n = all ? height - next : std::min(strip, height - next);
        SDL_Texture* tex = texture->sdl();
        // Each strip's pages are first touched here (the whole buffer zeroed at once costs a frame).
        raw.resize(static_cast<size_t>(next + n) * width * 4);
        ok = read_rows(tex, width, height, next, n, raw);
        next += n;
        if (ok && next < height) return false;
        auto it = strip_reads().find(tex);
        if (it != strip_reads().end() && --it->second <= 0) strip_reads().erase(it);
        texture.reset();  // on the main thread, where textures are destroyed
        return true;
    }
};

void RenderTexture::begin_drawing() {
    if (tex_ && strip_reads().count(tex_)) save_worker::gather_all();
}

namespace {
// Texture rows as stored (bottom-up, premultiplied) to straight alpha, top row first, in place
// (a capture is some MiB; a second copy of it would add to the memory peak). Plain arithmetic,
// so the save worker can do it off the main thread.
void to_straight_top_down(std::vector<uint8_t>& px, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    if (px.size() < row * static_cast<size_t>(height)) return;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = px.data() + row * y;
        uint8_t* bottom = px.data() + row * (height - 1 - y);
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    for (size_t i = 0; i < row * static_cast<size_t>(height); i += 4) {
        const unsigned a = px[i + 3];
        for (int c = 0; c < 3; ++c)
            px[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (px[i + c] * 255u + a / 2) / a));
    }
}
}  // namespace

std::vector<uint8_t> RenderTexture::read_pixels() {
    std::vector<uint8_t> px;
    if (!read_raw(px)) return {};
    to_straight_top_down(px, width_, height_);
    return px;
}

Color4B RenderTexture::pixel_at(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    std::vector<uint8_t> px = read_pixels();
    if (px.empty()) return Color4B(0, 0, 0, 0);
    const uint8_t* p = px.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool RenderTexture::save_png(std::string_view name) {
    auto path = paths::data_path(name);
    if (!path) return false;  // refused and logged by data_path
    if (!tex_ || !current_renderer()) {
        log_warn("render texture: nothing to save as %s (no renderer)", path->c_str());
        return false;
    }
    std::vector<uint8_t> px = read_pixels();
    if (px.empty()) return false;
    std::string error;
    if (!write_png(*path, px.data(), width_, height_, &error)) {
        trace("save_failed", {{"file", name}, {"path", *path}, {"error", error}});
        log_warn("render texture: could not save %s (%s)", path->c_str(), error.c_str());
        return false;
    }
    trace("saved", {{"file", name}, {"path", *path}});
    log_info("render texture: saved %s", path->c_str());
    return true;
}

bool RenderTexture::save_png_async(std::string_view name, std::function<void(bool)> done) {
    static const auto forever = std::make_shared<int>(0);
    return save_png_async(name, std::move(done), forever);
}

bool RenderTexture::save_png_async(std::string_view name, std::function<void(bool)> done,
                                   std::weak_ptr<void> owner) {
    auto path = paths::data_path(name);
    if (!path) return false;  // refused and logged by data_path
    if (!tex_ || !current_renderer()) {
        log_warn("render texture: nothing to save as %s (no renderer)", path->c_str());
        return false;
    }
    // Reading back is the renderer's part and stays on the main thread, a strip a frame (the whole
    // picture at once costs more than a frame has); converting, encoding and writing go to the
    // worker once the last strip is in.
    auto read = std::make_shared<StripRead>();
    read->texture = texture_;
    read->width = width_;
    read->height = height_;
    const int w = width_, h = height_;
    auto write = [read, file = *path, w, h]() {
        if (!read->ok) return false;
        to_straight_top_down(read->raw, w, h);
        const bool ok = write_png(file, read->raw.data(), w, h, nullptr);
        read->raw = {};  // freed here, off the frame loop
        return ok;
    };
    auto report = [file = std::string(name), full = *path, done = std::move(done), owner](bool ok) {
        trace(ok ? "saved" : "save_failed", {{"file", file}, {"path", full}});
        // Where a saved picture went is worth a line: the player looks for it there.
        if (ok)
            log_info("render texture: saved %s", full.c_str());
        else
            log_warn("render texture: could not save %s", full.c_str());
        // The picture's copies and the encoder's buffers, some MiB, were freed on the worker.
        Director::get().trim_heap_soon();
        if (done && !owner.expired()) done(ok);
    };
    if (drawing_) {
        // Asked between begin() and end(): what is drawn after must not reach the file.
        read->texture.reset();
        if (!read_raw(read->raw)) return false;
        save_worker::queue(std::move(write), std::move(report));
        return true;
    }
    read->raw.reserve(static_cast<size_t>(w) * h * 4);
    ++strip_reads()[tex_];
    save_worker::queue_gathered([read](bool all) { return read->next_strip(all); }, std::move(write),
                                std::move(report));
    return true;
}

bool RenderTexture::write_png(const std::string& path, const uint8_t* rgba, int width, int height,
                              std::string* error) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4, kFormat);
    std::string why = s ? "" : std::string("cannot save ") + path + " (" + SDL_GetError() + ")";
    // Written beside the old file and renamed over it once complete, so a failed save (a full
    // disk) keeps the old picture.
    const bool ok = s && write_png_file(s, path, &why);
    if (s) SDL_FreeSurface(s);
    if (!ok) {
        log_warn("render texture: %s", why.c_str());
        if (error) *error = why;
        return false;
    }
    return true;
}

Sprite* RenderTexture::create_sprite() {
    Sprite* s = texture_ ? Sprite::create_with_texture(texture_) : Sprite::create();
    s->set_flipped_y(true);
    if (Renderer* r = current_renderer(); r && renderer_can_erase(r->sdl()))
        s->set_blend_func(BlendFunc::premultiplied());
    return s;
}

void RenderTexture::draw(RenderContext& ctx) {
    // A texture cannot be drawn into itself (a capture of a scene that shows this texture).
    if (!texture_ || drawing_) return;
    // Premultiplied content: fading scales the colour too.
    const unsigned op = ctx.opacity;
    bool premul = renderer_can_erase(ctx.renderer.sdl());
    Color4B col = premul ? Color4B(static_cast<uint8_t>(ctx.color.r * op / 255),
                                   static_cast<uint8_t>(ctx.color.g * op / 255),
                                   static_cast<uint8_t>(ctx.color.b * op / 255), static_cast<uint8_t>(op))
                         : Color4B(ctx.color, static_cast<uint8_t>(op));
    ctx.renderer.draw_quad(
        texture_.get(), Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), content_size(),
        ctx.world, col, premul ? BlendFunc::premultiplied() : BlendFunc::normal(), false, true);
}

}  // namespace engine
