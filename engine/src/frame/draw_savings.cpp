// The per-draw savings that pay on any device: a GPU, too, pays for every pixel it blends and
// every texel it reads, and a software rasteriser for every pixel of every triangle.
// - A picture of one colour is drawn as that colour, without reading the picture.
// - Under normal and additive blending only the part of a picture with something to see is
//   drawn (Texture::visible); a picture of an uneven shape drawn upright goes as the parts of it
//   with something to see (Texture::shape), as a draw of its own known as one picture.
// - A batch whose triangles are all of opacity 0 under such blending is not drawn; an opaque
//   batch is drawn without blending, and a batch drawn texel for pixel without filtering.
// The pixels come out the same as without them, to within a rounding step.
#include <algorithm>
#include <cmath>

#include "engine/recorder.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

namespace engine {

bool Renderer::draw_as_colour(Texture* tex, Size size, const Transform& world, Color4B color,
                              const BlendFunc& blend) {
    const auto& u = tex->uniform();
    if (!u || software_ || !(blend == BlendFunc::normal() || blend == BlendFunc::additive())) return false;
    // A picture of one colour is that colour: drawing it without reading the picture costs the
    // rasteriser a third less.
    auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    draw_quad(nullptr, Rect(), size, world,
              Color4B(times(u->r, color.r), times(u->g, color.g), times(u->b, color.b), times(u->a, color.a)),
              blend);
    return true;
}

bool Renderer::append_visible_part(const Quad& q) {
    Texture* tex = q.tex;
    const bool clear_is_nothing = q.blend == BlendFunc::normal() || q.blend == BlendFunc::additive();
    const float u0 = q.u0, u1 = q.u1, v0 = q.v0, v1 = q.v1;
    // Under normal and additive blending a clear texel changes nothing: only the part of the
    // picture with something to see is drawn (a software rasteriser pays for every pixel of the
    // quad, and many pictures have wide clear margins). fx, fy: fractions of the node's box.
    float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
    // A rectangle of texels as fractions of the node's box, within [lo_x, hi_x] x [lo_y, hi_y].
    auto fractions = [&](const Rect& texels, float lo_x, float hi_x, float lo_y, float hi_y, float& x0,
                         float& x1, float& y0, float& y1) {
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        const float fa = (texels.min_x() / tw - u0) / (u1 - u0), fb = (texels.max_x() / tw - u0) / (u1 - u0);
        const float ga = (texels.min_y() / th - v1) / (v0 - v1), gb = (texels.max_y() / th - v1) / (v0 - v1);
        x0 = std::clamp(std::min(fa, fb), lo_x, hi_x);
        x1 = std::clamp(std::max(fa, fb), lo_x, hi_x);
        y0 = std::clamp(std::min(ga, gb), lo_y, hi_y);
        y1 = std::clamp(std::max(ga, gb), lo_y, hi_y);
    };
    if (tex && clear_is_nothing && u1 != u0 && v1 != v0) {
        fractions(tex->visible(), 0, 1, 0, 1, fx0, fx1, fy0, fy1);
        if (fx1 <= fx0 || fy1 <= fy0) return true;  // all of it clear
    }
    const Transform& m = q.m;
    // An upright rectangle of one colour in a recorded frame is cut to what the frame can show: a
    // dimming many times the screen's size that grows or moves (a popup opening with its dimming)
    // then records the same draw every frame it covers the screen, and only what moves over it is
    // drawn again. The same pixel centres lie inside the cut rectangle, and without a texture
    // every one of them gets the same colour, so the pixels are those of the whole rectangle.
    SDL_FRect cut{};
    const bool cut_solid = !tex && !software_ && recording() && m.b == 0 && m.c == 0;
    if (cut_solid) {
        cut = SDL_FRect{0, 0, static_cast<float>(target_w_), static_cast<float>(target_h_)};
        if (clipped_) {
            cut.x = std::max(cut.x, static_cast<float>(clip_.x));
            cut.y = std::max(cut.y, static_cast<float>(clip_.y));
            cut.w = std::min(static_cast<float>(target_w_), static_cast<float>(clip_.x + clip_.w)) - cut.x;
            cut.h = std::min(static_cast<float>(target_h_), static_cast<float>(clip_.y + clip_.h)) - cut.y;
        }
    }
    // A picture of an uneven shape (a hairstyle, a frame with a window) is drawn as the parts of
    // it that have something to see, when it is drawn upright: the parts then meet along exactly
    // the same pixel edges, and a pixel left out would have blended clear texels only.
    if (shapes_ && tex && !software_ && !tex->shape().empty() && m.b == 0 && m.c == 0 && clear_is_nothing &&
        u1 != u0 && v1 != v0) {
        // The parts go as a draw of their own, known as one picture (what its opaque texels
        // hide, and how many layers lie over a spot).
        if (!indices_.empty()) {
            flush();
            bool ok = false;
            prepare_batch(q.sdl, q.blend, ok);
        }
        for (const Rect& part : tex->shape()) {
            float qx0, qx1, qy0, qy1;
            fractions(part, fx0, fx1, fy0, fy1, qx0, qx1, qy0, qy1);
            if (qx1 > qx0 && qy1 > qy0) append_quad(q, qx0, qx1, qy0, qy1, cut_solid ? &cut : nullptr);
        }
        batch_parts_ = true;
        flush();
        return true;
    }
    if (fx0 == 0 && fx1 == 1 && fy0 == 0 && fy1 == 1 && !cut_solid) return false;
    append_quad(q, fx0, fx1, fy0, fy1, cut_solid ? &cut : nullptr);
    return true;
}

bool Renderer::batch_savings(SDL_BlendMode& mode, SDL_ScaleMode& scale) {
    // Under normal and additive blending a triangle of opacity 0 leaves every pixel as it was
    // (pictures waiting, invisible, for a tool to reveal them): it is not drawn at all.
    if (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) drop_invisible_triangles();
    if (indices_.empty()) return false;
    // A software rasteriser pays for every pixel: an opaque batch is drawn without reading the
    // pixels under it, and a picture drawn texel for pixel (to a thousandth of a pixel) without
    // filtering. The pixels come out the same either way, to within a rounding step.
    if (mode == SDL_BLENDMODE_BLEND && batch_is_opaque()) mode = SDL_BLENDMODE_NONE;
    scale = batch_tex_ && batch_is_texel_exact() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    return true;
}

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

bool Renderer::batch_is_opaque() const {
    if (batch_tex_) {
        const auto* blocks = static_cast<const OpaqueBlocks*>(SDL_GetTextureUserData(batch_tex_));
        if (!blocks || !blocks->all) return false;
    }
    for (int i : indices_)
        if (verts_[static_cast<size_t>(i)].color.a != 255) return false;
    return true;
}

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

}  // namespace engine
