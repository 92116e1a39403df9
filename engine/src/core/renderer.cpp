/*
 * Turns the node tree and the engine's own shapes into SDL geometry, collecting triangles that
 * share a texture and blend mode into one batch. draw_node() walks the tree with world transform,
 * opacity and tint; nodes draw through the quad and triangle methods, which put pixel-space
 * vertices in verts_ and triangles in indices_. flush() submits them, choosing the cheapest blend
 * and filter that give the same picture. Whatever acts on SDL directly (changing target, clearing,
 * presenting, pixel fills) must flush first, or queued triangles land in the wrong place or order.
 * A frame runs from begin_frame() to present(), with begin_target() and end_target() nested
 * between.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {
SDL_BlendFactor to_sdl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enum. Leaving out a default lets compilers with switch
    // warnings point at a factor that was added but not mapped.
    return SDL_BLENDFACTOR_ONE;
}

// Alpha factors that make sense for the colour factors (colour terms act on alpha as alpha terms).
SDL_BlendFactor to_sdl_alpha(BlendFactor f) {
    switch (f) {
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        // Normal blending keeps SDL's alpha rule (dstA = srcA + dstA * (1 - srcA)).
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_ONE;
        default: return to_sdl(f);
    }
}

// The software renderer of SDL 2.26 crashes on large rotated or tinted triangles; cut such quads
// into cells no bigger than this many pixels.
constexpr float kSoftwareCell = 64.0f;

// The transform is applied here, on the CPU, so vertices from nodes with different transforms can
// share one batch.
inline SDL_Vertex make_vertex(const Transform& m, Vec2 p, SDL_Color c, float u, float v) {
    SDL_Vertex out;
    out.position.x = m.a * p.x + m.c * p.y + m.tx;
    out.position.y = m.b * p.x + m.d * p.y + m.ty;
    out.color = c;
    out.tex_coord.x = u;
    out.tex_coord.y = v;
    return out;
}
}  // namespace

// Takes ownership of the SDL renderer, which the destructor destroys.
Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info{};
    if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && info.name) backend_ = info.name;
    software_ = backend_ == "software";
    // Room for 1024 quads at 4 vertices and 6 indices each; larger batches still work, the vectors
    // just grow.
    verts_.reserve(4096);
    indices_.reserve(6144);
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    target_w_ = w;
    target_h_ = h;
}

Renderer::~Renderer() {
    // SDL frees a renderer's textures along with it, so texture pointers created on it are dead
    // from here on.
    if (sdl_) SDL_DestroyRenderer(sdl_);
}

// Fits the design area whole and centred into w x h. A 960 x 640 design in 1920 x 1080 has ratios
// 2 and 1.6875; the smaller wins, giving 1620 x 1080 with x = 150 and y = 0. An empty design or
// window returns a default Letterbox.
Letterbox letterbox(Size design, float w, float h) {
    Letterbox lb;
    if (design.width <= 0 || design.height <= 0 || w <= 0 || h <= 0) return lb;
    lb.scale = std::min(w / design.width, h / design.height);
    lb.width = design.width * lb.scale;
    lb.height = design.height * lb.scale;
    // Whole pixels, so the picture's edges stay sharp.
    lb.x = std::floor((w - lb.width) / 2);
    lb.y = std::floor((h - lb.height) / 2);
    return lb;
}

void Renderer::begin_frame(Size design) {
    flush();
    // Targets still open from an earlier frame are forgotten, so every frame starts on the window.
    targets_.clear();
    SDL_SetRenderTarget(sdl_, nullptr);
    int w = 0, h = 0;
    // Asked again each frame to follow window resizing, and only after the target is reset,
    // because SDL reports a bound target texture's size instead of the window's.
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    target_w_ = w;
    target_h_ = h;
    // An even scale keeps round things round in a window of another shape.
    const Letterbox lb = letterbox(design, static_cast<float>(w), static_cast<float>(h));
    // Flips y: design (0, 0) lands on the bottom-left of the letterboxed area and y grows upwards.
    // In the 1920 x 1080 example, design (960, 640) goes to pixel (1770, 0), the top right.
    view_ = Transform{lb.scale, 0, 0, -lb.scale, lb.x, lb.y + lb.height};
    // With bars present, the clip keeps nodes that reach past the design area off them. Otherwise
    // a clip left from a differently shaped window has to be removed.
    if (lb.x >= 1 || lb.y >= 1) {
        const SDL_Rect clip{static_cast<int>(lb.x), static_cast<int>(lb.y),
                            static_cast<int>(std::lround(lb.width)),
                            static_cast<int>(std::lround(lb.height))};
        SDL_RenderSetClipRect(sdl_, &clip);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    batches_ = 0;
    triangles_ = 0;
}

void Renderer::present() {
    flush();
    SDL_RenderPresent(sdl_);
}

// What was queued before goes out first, so the clear wipes it instead of being painted over by
// it. SDL ignores the clip rectangle here, so the letterbox bars are cleared too.
void Renderer::clear(Color4B c) {
    flush();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
}

bool Renderer::begin_target(SDL_Texture* target, int width, int height) {
    // Same y-up convention as the window: in a target 100 pixels high, y = 30 falls on row 70.
    return begin_target(target, width, height, Transform{1, 0, 0, -1, 0, static_cast<float>(height)});
}

// State is saved only once SDL has accepted the target. After a false result the old target and
// view still stand, and end_target() must not be called, as it would close an enclosing target
// instead.
bool Renderer::begin_target(SDL_Texture* target, int width, int height, const Transform& view) {
    flush();
    SDL_Texture* prev = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, target) != 0) {
        log_once("render-target", "cannot draw into a texture: %s", SDL_GetError());
        return false;
    }
    targets_.push_back({prev, view_, target_w_, target_h_});
    view_ = view;
    target_w_ = width;
    target_h_ = height;
    return true;
}

// Restores what the matching begin_target() replaced, so targets nest. The flush comes before the
// switch because the queued vertices belong to the target being left.
void Renderer::end_target() {
    flush();
    if (targets_.empty()) return;
    const TargetState s = targets_.back();
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, s.target);
    view_ = s.view;
    target_w_ = s.w;
    target_h_ = s.h;
}

// The common blends map to SDL's built-in modes. The additive one leaves the target's alpha
// untouched, which a composed mode would not.
bool Renderer::to_sdl_blend(const BlendFunc& b, SDL_BlendMode& out) {
    if (b == BlendFunc::normal()) {
        out = SDL_BLENDMODE_BLEND;
        return true;
    }
    if (b == BlendFunc::additive()) {
        out = SDL_BLENDMODE_ADD;
        return true;
    }
    if (b == BlendFunc{BlendFactor::One, BlendFactor::Zero}) {
        out = SDL_BLENDMODE_NONE;
        return true;
    }
    // Composing does not tell whether the backend supports the mode; that shows in flush(), when
    // the mode is set. For erase(), colour and alpha both become dst * (1 - srcA): a target alpha
    // of 200 under a source alpha of 51 (0.2) drops to 160.
    out = SDL_ComposeCustomBlendMode(to_sdl(b.src), to_sdl(b.dst), SDL_BLENDOPERATION_ADD,
                                     to_sdl_alpha(b.src), to_sdl_alpha(b.dst), SDL_BLENDOPERATION_ADD);
    return true;
}

// Call this before reading verts_.size() for a base index: a change of texture or blend flushes
// and empties verts_, which would leave an earlier base pointing past the new batch.
void Renderer::prepare_batch(SDL_Texture* tex, const BlendFunc& blend, bool& ok) {
    SDL_BlendMode mode;
    ok = to_sdl_blend(blend, mode);
    if (!ok) return;
    if (batch_open_ && (tex != batch_tex_ || mode != batch_blend_)) flush();
    batch_tex_ = tex;
    batch_blend_ = mode;
    batch_open_ = true;
}

// Compacts indices_ in place; kept never passes t, so no unread index is overwritten. One corner
// with some opacity keeps the triangle, since colour is interpolated across it. Unreferenced
// vertices simply stay until the flush ends.
void Renderer::drop_invisible_triangles() {
    size_t kept = 0;
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        if (verts_[static_cast<size_t>(a)].color.a == 0 && verts_[static_cast<size_t>(b)].color.a == 0 &&
            verts_[static_cast<size_t>(c)].color.a == 0)
            continue;
        indices_[kept++] = a;
        indices_[kept++] = b;
        indices_[kept++] = c;
    }
    indices_.resize(kept);
}

// Looks only at vertices that indices_ refers to, so it gives the better answer after
// drop_invisible_triangles(). An untextured batch is judged by vertex alpha alone.
bool Renderer::batch_is_opaque() const {
    if (batch_tex_ && SDL_GetTextureUserData(batch_tex_) != kOpaquePicture) return false;
    for (int i : indices_)
        if (verts_[static_cast<size_t>(i)].color.a != 255) return false;
    return true;
}

// Example with a picture 64 texels wide: drawn from x = 100 to 164, the offsets are 100 - 0 and
// 164 - 64, both 100, so it is exact. Stretched to 228, the second becomes 164 and the test fails;
// at x = 100.5 the offset is not whole.
bool Renderer::batch_is_texel_exact() const {
    int w = 0, h = 0;
    if (SDL_QueryTexture(batch_tex_, nullptr, nullptr, &w, &h) != 0) return false;
    // Every triangle moved by whole pixels, neither scaled, turned nor flipped: its texel offset
    // (pixel position less texel position) is one whole number pair at all three corners.
    auto offset = [&](int i, float& ox, float& oy) {
        const SDL_Vertex& v = verts_[static_cast<size_t>(i)];
        ox = v.position.x - v.tex_coord.x * static_cast<float>(w);
        oy = v.position.y - v.tex_coord.y * static_cast<float>(h);
    };
    constexpr float kEps = 1e-3f;
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        float x0, y0;
        offset(indices_[t], x0, y0);
        if (std::abs(x0 - std::round(x0)) > kEps || std::abs(y0 - std::round(y0)) > kEps) return false;
        for (size_t k = 1; k < 3; ++k) {
            float x, y;
            offset(indices_[t + k], x, y);
            if (std::abs(x - x0) > kEps || std::abs(y - y0) > kEps) return false;
        }
    }
    return true;
}

void Renderer::flush() {
    if (!batch_open_) return;
    batch_open_ = false;
    // A batch can be open without triangles, for instance when every index triple given to
    // draw_triangles() was out of range.
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    // SDL quietly keeps the previous mode when it cannot do a custom one; drawing with the wrong
    // mode would be worse (an eraser painting instead of erasing), so such a batch is dropped.
    // A software rasteriser pays for every pixel: an opaque batch is drawn without reading the
    // pixels under it, and a picture drawn texel for pixel (to a thousandth of a pixel) without
    // filtering. The pixels come out the same either way, to within a rounding step.
    SDL_BlendMode mode = batch_blend_;
    // Under normal and additive blending a triangle of opacity 0 leaves every pixel as it was
    // (pictures waiting, invisible, for a tool to reveal them): it is not drawn at all.
    if (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) drop_invisible_triangles();
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    // At source alpha 255 normal blending yields the source itself, so plain copying gives the
    // same pixels. Additive batches are left alone, since they still need what lies beneath.
    if (mode == SDL_BLENDMODE_BLEND && batch_is_opaque()) mode = SDL_BLENDMODE_NONE;
    if (batch_tex_) {
        const SDL_ScaleMode scale = batch_is_texel_exact() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(batch_tex_, &now) == 0 && now != scale) {
            // The filter is the texture's own state, not the queued draw's: draws queued with the
            // old one go first.
            SDL_RenderFlush(sdl_);
            SDL_SetTextureScaleMode(batch_tex_, scale);
        }
    }
    // SDL takes the blend mode of textured geometry from the texture, and of untextured geometry
    // from the renderer's draw state.
    int rc = batch_tex_ ? SDL_SetTextureBlendMode(batch_tex_, mode) : SDL_SetRenderDrawBlendMode(sdl_, mode);
    if (rc != 0) {
        log_once("blend:" + backend_ + std::to_string(static_cast<int>(batch_blend_)),
                 "the %s renderer cannot use blend mode %#x: %s", backend_.c_str(),
                 static_cast<unsigned>(batch_blend_), SDL_GetError());
    } else {
        SDL_RenderGeometry(sdl_, batch_tex_, verts_.data(), static_cast<int>(verts_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++batches_;
        triangles_ += static_cast<int>(indices_.size() / 3);
    }
    // Emptied even when the batch was dropped, because the next batch's indices count from zero.
    verts_.clear();
    indices_.clear();
}

// Returns the index of the first vertex added, or -1 when the texture has no pixels to draw with.
// Only view_ is applied, so positions must already be in the current target's coordinates.
int Renderer::append_vertices(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend) {
    SDL_Texture* t = tex ? tex->sdl() : nullptr;
    if (tex && !t) return -1;
    bool ok = false;
    prepare_batch(t, blend, ok);
    if (!ok) return -1;
    const int base = static_cast<int>(verts_.size());
    for (int i = 0; i < count; ++i) {
        const Vertex& v = verts[i];
        verts_.push_back(make_vertex(view_, v.pos, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a}, v.u, v.v));
    }
    return base;
}

void Renderer::draw_triangles(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend) {
    if (count < 3) return;
    const int base = append_vertices(tex, verts, count, blend);
    if (base < 0) return;
    // Vertices beyond a multiple of three are ignored: a count of 7 gives two triangles.
    for (int i = 0; i + 2 < count; i += 3) {
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
        indices_.push_back(base + i + 2);
    }
}

void Renderer::draw_triangles(Texture* tex, const Vertex* verts, int count, const int* indices,
                              int index_count, const BlendFunc& blend) {
    if (count <= 0 || index_count < 3 || !indices) return;
    const int base = append_vertices(tex, verts, count, blend);
    if (base < 0) return;
    for (int i = 0; i + 2 < index_count; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Added to base, an index outside this call's vertices would reach another shape's
        // vertices or run past the end of the batch, so the triangle is skipped.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices_.push_back(base + a);
        indices_.push_back(base + b);
        indices_.push_back(base + c);
    }
}

// r is the part of the picture to show, in texels from its top-left; size is the node's box, which
// that part is stretched over. For a picture 200 wide, r from x = 50 to 100 gives u from 0.25 to
// 0.5, and a flip only swaps the two ends.
void Renderer::draw_quad(Texture* tex, const Rect& r, Size size, const Transform& world, Color4B color,
                         const BlendFunc& blend, bool flip_x, bool flip_y) {
    if (size.width == 0 || size.height == 0 || color.a == 0) return;
    SDL_Texture* t = nullptr;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (tex) {
        t = tex->sdl();
        if (!t) return;
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        if (tw <= 0 || th <= 0) return;
        u0 = r.min_x() / tw;
        u1 = r.max_x() / tw;
        v0 = r.min_y() / th;  // top of the picture
        v1 = r.max_y() / th;
    }
    if (flip_x) std::swap(u0, u1);
    if (flip_y) std::swap(v0, v1);
    bool ok = false;
    prepare_batch(t, blend, ok);
    if (!ok) return;
    const Transform m = view_ * world;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const float w = size.width, h = size.height;
    if (software_) {
        // Half turns and mirrorings leave b and c at zero and so don't count as rotated. Tinted
        // includes any opacity below 255.
        const bool rotated = std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f;
        const bool tinted = !(color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255);
        // Lengths of the box's edges in pixels after the transform, whatever their direction.
        const float px_w = std::hypot(m.a, m.b) * w, px_h = std::hypot(m.c, m.d) * h;
        if ((rotated || tinted) && (px_w > kSoftwareCell || px_h > kSoftwareCell)) {
            // A tinted quad of 200 x 100 pixels gets 4 x 2 cells of 50 x 50. The clamp bounds the
            // work at 64 x 64 cells.
            const int nx = std::clamp(static_cast<int>(std::ceil(px_w / kSoftwareCell)), 1, 64);
            const int ny = std::clamp(static_cast<int>(std::ceil(px_h / kSoftwareCell)), 1, 64);
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    // A cell's far edge is computed by the same division as the next cell's near
                    // edge, so neighbours meet exactly, without cracks.
                    const float fx0 = static_cast<float>(i) / nx, fx1 = static_cast<float>(i + 1) / nx;
                    const float fy0 = static_cast<float>(j) / ny, fy1 = static_cast<float>(j + 1) / ny;
                    const int base = static_cast<int>(verts_.size());
                    // Node y up, picture v down: node y fraction f maps to v1 + (v0 - v1) * f.
                    verts_.push_back(make_vertex(m, Vec2(w * fx0, h * fy0), c, u0 + (u1 - u0) * fx0, v1 + (v0 - v1) * fy0));
                    verts_.push_back(make_vertex(m, Vec2(w * fx1, h * fy0), c, u0 + (u1 - u0) * fx1, v1 + (v0 - v1) * fy0));
                    verts_.push_back(make_vertex(m, Vec2(w * fx0, h * fy1), c, u0 + (u1 - u0) * fx0, v1 + (v0 - v1) * fy1));
                    verts_.push_back(make_vertex(m, Vec2(w * fx1, h * fy1), c, u0 + (u1 - u0) * fx1, v1 + (v0 - v1) * fy1));
                    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
                }
            }
            return;
        }
    }
    // Under normal and additive blending a clear texel changes nothing: only the part of the
    // picture with something to see is drawn (a software rasteriser pays for every pixel of the
    // quad, and many pictures have wide clear margins). fx, fy: fractions of the node's box.
    float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
    // Other blends can change the target even under clear texels (One with Zero overwrites it), so
    // they draw the whole box. The u and v checks guard the divisions below.
    if (tex && (blend == BlendFunc::normal() || blend == BlendFunc::additive()) && u1 != u0 && v1 != v0) {
        const Rect& vis = tex->visible();
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        // Finds where the visible texels fall within the box. Visible columns 20 to 60 of 100 give
        // 0.2 and 0.6; flipped, u runs from 1 to 0 and they come out as 0.8 and 0.4, hence the min
        // and max. Vertical fractions start at v1 because node y = 0 is the picture's bottom.
        const float fa = (vis.min_x() / tw - u0) / (u1 - u0), fb = (vis.max_x() / tw - u0) / (u1 - u0);
        const float ga = (vis.min_y() / th - v1) / (v0 - v1), gb = (vis.max_y() / th - v1) / (v0 - v1);
        // When r shows only part of the picture, the visible area can lie wholly outside it. Both
        // ends then clamp to the same value and the test below skips the quad.
        fx0 = std::clamp(std::min(fa, fb), 0.0f, 1.0f);
        fx1 = std::clamp(std::max(fa, fb), 0.0f, 1.0f);
        fy0 = std::clamp(std::min(ga, gb), 0.0f, 1.0f);
        fy1 = std::clamp(std::max(ga, gb), 0.0f, 1.0f);
        if (fx1 <= fx0 || fy1 <= fy0) return;  // all of it clear
    }
    // Texture coordinates are cut by the same fractions as the box, so the remaining texels stay
    // exactly where the full quad would have put them.
    const float ua = u0 + (u1 - u0) * fx0, ub = u0 + (u1 - u0) * fx1;
    const float va = v1 + (v0 - v1) * fy0, vb = v1 + (v0 - v1) * fy1;
    const int base = static_cast<int>(verts_.size());
    verts_.push_back(make_vertex(m, Vec2(w * fx0, h * fy0), c, ua, va));
    verts_.push_back(make_vertex(m, Vec2(w * fx1, h * fy0), c, ub, va));
    verts_.push_back(make_vertex(m, Vec2(w * fx0, h * fy1), c, ua, vb));
    verts_.push_back(make_vertex(m, Vec2(w * fx1, h * fy1), c, ub, vb));
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

void Renderer::fill_rect(const Rect& rect, const Transform& world, Color4B color, const BlendFunc& blend) {
    // The translation applies first, so the rectangle's origin is in the node's own units and
    // turns and scales with it.
    const Transform w = world * Transform::translation(rect.min_x(), rect.min_y());
    draw_quad(nullptr, Rect(), rect.size, w, color, blend);
}

// Takes raw target pixels with y down, bypassing view_ and the batch; the flush keeps it above
// everything queued earlier. It is not counted in batches_ or triangles_.
void Renderer::fill_pixel_rect(int x, int y, int w, int h, Color4B color) {
    flush();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_Rect r{x, y, w, h};
    SDL_RenderFillRect(sdl_, &r);
}

// An invisible node hides its whole subtree. Opacity and colour multiply down the tree, rounding
// down: 128 under 128 gives 128 * 128 / 255 = 64, while 255 under 255 stays 255.
void Renderer::draw_node(Node& node, const Transform& parent, uint8_t parent_opacity, Color3B parent_color) {
    if (!node.visible_) return;
    RenderContext ctx{*this, parent * node.node_to_parent_transform(),
                      static_cast<uint8_t>(node.opacity_ * parent_opacity / 255),
                      Color3B(static_cast<uint8_t>(node.color_.r * parent_color.r / 255),
                              static_cast<uint8_t>(node.color_.g * parent_color.g / 255),
                              static_cast<uint8_t>(node.color_.b * parent_color.b / 255))};
    // With cascading off, children start again from full opacity or white, which shields them from
    // this node's ancestors as well.
    const uint8_t child_opacity = node.cascade_opacity_ ? ctx.opacity : 255;
    const Color3B child_color = node.cascade_color_ ? ctx.color : Color3B::white();
    // The loops below depend on z order: children with negative z go behind the node, the others
    // in front. The index carries on from the first loop to the second, so draw() must not change
    // the child list.
    node.sort_children();
    const auto& kids = node.children_;
    size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) draw_node(*kids[i], ctx.world, child_opacity, child_color);
    node.draw(ctx);
    for (; i < kids.size(); ++i) draw_node(*kids[i], ctx.world, child_opacity, child_color);
}

}  // namespace engine
