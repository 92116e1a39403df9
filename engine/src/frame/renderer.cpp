/*
 * Turns node, quad, triangle and pixel draws into SDL vertices in pixels of the target, gathers
 * them into batches by texture and blend mode, and sends the batches on. A draw lands in the
 * shared vertex and index lists through prepare_batch; flush passes the lists to emit, which hands
 * them to the recorder while it records and otherwise to submit, and submit picks our GL batcher
 * or SDL. Because draws wait in the lists, code that changes the clip, target or frame, or that
 * draws directly, flushes first. The batcher and SDL share one GL context, so end_gl comes before
 * SDL draws or changes target. Each begin_target that succeeds needs an end_target.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/texture_cache.h"
#include "gl_batcher.h"
#include "render_internal.h"

namespace engine {

namespace {
SDL_BlendFactor to_sdl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    // A value that matches no case blends as One.
    return SDL_BLENDFACTOR_ONE;
}

// Alpha factors that make sense for the colour factors (colour terms act on alpha as alpha terms).
SDL_BlendFactor to_sdl_alpha(BlendFactor f) {
    switch (f) {
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        // Normal blending keeps SDL's alpha rule (dstA = srcA + dstA * (1 - srcA)).
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_ONE;
        default:
            return to_sdl(f);
    }
}

Renderer* g_live = nullptr;  // the renderer textures are destroyed under

// The GL driver's renderer string, from the context SDL's renderer made current.
std::string gl_renderer_string() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // With no current context there is no driver to ask. A missing entry point or a null reply
    // also gives an empty name.
    if (!SDL_GL_GetCurrentContext()) return {};
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

// The software renderer of SDL 2.26 crashes on large rotated or tinted triangles; cut such quads
// into cells no bigger than this many pixels.
constexpr float kSoftwareCell = 64.0f;
}  // namespace

// The order matters: the backend name decides software_, which decides can_keep_picture_ and
// whether a batcher is made, and set_redraw comes last because it reads can_keep_picture_ and
// offscreen_.
Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info{};
    if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && info.name) backend_ = info.name;
    software_ = backend_ == "software";
    // The rfind at position 0 is a prefix test, so both "opengl" and "opengles2" pass.
    if (sdl_ && backend_.rfind("opengl", 0) == 0) gl_renderer_ = gl_renderer_string();
    // GL drivers that rasterise on the CPU count here too, while software_ stays false for them,
    // so they are still drawn through the GL paths.
    software_rasteriser_ = software_ || gl_renderer_.find("llvmpipe") != std::string::npos ||
                           gl_renderer_.find("softpipe") != std::string::npos ||
                           gl_renderer_.find("SwiftShader") != std::string::npos;
    // Room for 1024 quads at 4 vertices and 6 indices each; larger batches just make the lists
    // grow.
    verts_.reserve(4096);
    indices_.reserve(6144);
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    target_w_ = w;
    target_h_ = h;
    // SDL's software renderer draws every frame whole (it is the fallback; its window surface is
    // ours anyway). An offscreen window's buffer is never swapped away, so it keeps the last frame;
    // a real window's back buffer holds nothing dependable after a swap.
    can_keep_picture_ = sdl_ && !software_ && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    const char* video = SDL_GetCurrentVideoDriver();
    offscreen_ = video && std::string(video) == "offscreen";
    // The renderer built last receives the texture notices, hence the g_live == this test in the
    // destructor.
    g_live = this;
    if (!software_) gl_ = GlBatcher::create(sdl_, backend_);
    // SDL's own software renderer asks for Changes here too, but can_keep_picture_ is false for
    // it, so set_redraw leaves it drawing whole frames.
    set_redraw(software_rasteriser_ ? Redraw::Changes : Redraw::Whole);
}

// The batcher and the recorder go while the SDL renderer still exists, and that renderer is owned
// and destroyed here. With g_live cleared first, texture_destroyed calls made during the teardown
// return at once.
Renderer::~Renderer() {
    if (g_live == this) g_live = nullptr;
    end_gl();
    gl_.reset();
    recorder_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
}

void Renderer::set_redraw(Redraw mode) {
    end_gl();
    const bool on = mode != Redraw::Whole && can_keep_picture_;
    // In a real window a plain Changes request also becomes retained, since the back buffer cannot
    // be relied on; redraw() then reports ChangesInTexture.
    const bool retained = mode == Redraw::ChangesInTexture || !offscreen_;
    if (!on) {
        if (recorder_) {
            end_frame();
            recorder_.reset();
        }
        return;
    }
    // A recorder of the right kind stays, along with whatever it has kept. Otherwise the frame is
    // closed before the old recorder is replaced.
    if (recorder_ && recorder_->retained() == retained) return;
    if (recorder_) end_frame();
    recorder_ = std::make_unique<Recorder>(*this, retained);
}

// Ending the open run first gives SDL the GL state back; submit reads the new setting at the next
// draw.
void Renderer::set_gl_batcher(bool on) {
    end_gl();
    gl_wanted_ = on;
}

// Even when this is true, submit leaves draws into a begin_target texture, and blend modes the
// batcher cannot do, to SDL.
bool Renderer::gl_batching() const { return gl_ && gl_wanted_ && !recorder_; }

// Costs next to nothing when no run is open, so callers can put it before SDL calls freely. A clip
// that changed during the run reaches SDL here; without that, SDL would go on drawing with the old
// one.
void Renderer::end_gl() {
    if (!gl_ || !gl_->active()) return;
    gl_->end();
    if (sdl_clip_stale_) {
        SDL_RenderSetClipRect(sdl_, sent_clipped_ ? &sent_clip_ : nullptr);
        sdl_clip_stale_ = false;
    }
}

// A loaded texture returns without breaking the batcher's run. The result can be null, which
// callers treat as nothing to draw.
SDL_Texture* Renderer::uploaded(Texture* tex) {
    if (SDL_Texture* t = tex->sdl_if_loaded()) return t;
    end_gl();  // SDL uploads it
    return tex->sdl();
}

// Tells what is in force, which may differ from what set_redraw was asked for.
Renderer::Redraw Renderer::redraw() const {
    return !recorder_ ? Redraw::Whole : recorder_->retained() ? Redraw::ChangesInTexture : Redraw::Changes;
}

// Null texels are passed when the whole texture is affected, as by a clear or its destruction.
void Renderer::note_texture_changed(SDL_Texture* tex, const SDL_Rect* texels) {
    if (tex && recorder_) recorder_->note_texture_changed(tex, texels);
}

// Static, so it finds the renderer through g_live and does nothing when there is none. The run is
// ended before the batcher forgets the texture.
void Renderer::texture_destroyed(SDL_Texture* tex) {
    if (!g_live) return;
    g_live->note_texture_changed(tex, nullptr);
    if (g_live->gl_) {
        g_live->end_gl();  // a batched draw may still use it
        g_live->gl_->forget(tex);
    }
}

Letterbox letterbox(Size design, float w, float h) {
    Letterbox lb;
    // Sizes of zero or less return the default Letterbox and keep the divisions below from
    // dividing by zero.
    if (design.width <= 0 || design.height <= 0 || w <= 0 || h <= 0) return lb;
    // The smaller ratio makes the whole design fit: 960x640 in 1920x1080 gives min(2, 1.6875) =
    // 1.6875, so a picture of 1620x1080 at x = 150, y = 0.
    lb.scale = std::min(w / design.width, h / design.height);
    lb.width = design.width * lb.scale;
    lb.height = design.height * lb.scale;
    // Whole pixels, so the picture's edges stay sharp.
    lb.x = std::floor((w - lb.width) / 2);
    // An odd remainder goes to the far side: 5 spare rows give y = 2 and leave 3 below.
    lb.y = std::floor((h - lb.height) / 2);
    return lb;
}

// Closes whatever the last frame left open, including targets without their end_target, and
// returns to the window before measuring it.
void Renderer::begin_frame(Size design) {
    end_frame();
    end_gl();
    targets_.clear();
    target_ = nullptr;
    SDL_SetRenderTarget(sdl_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    target_w_ = w;
    target_h_ = h;
    // An even scale keeps round things round in a window of another shape.
    const Letterbox lb = letterbox(design, static_cast<float>(w), static_cast<float>(h));
    // Node y points up and pixel y down, so d is negative: node y 0 lands on the picture's bottom
    // edge, lb.y + lb.height, and y = design.height on its top edge, lb.y.
    view_ = Transform{lb.scale, 0, 0, -lb.scale, lb.x, lb.y + lb.height};
    batches_ = 0;
    triangles_ = 0;
    shaded_pixels_ = 0;
    // When the recorder declines the frame it is dropped, and drawing goes straight out until
    // set_redraw makes a new one. This must precede set_clip, which asks recording() whether to
    // send the clip on.
    if (recorder_ && !recorder_->begin_frame(w, h, view_)) recorder_.reset();
    // Bars of a pixel or more are kept clear by clipping to the picture.
    if (lb.x >= 1 || lb.y >= 1) {
        const SDL_Rect clip{static_cast<int>(lb.x), static_cast<int>(lb.y),
                            static_cast<int>(std::lround(lb.width)),
                            static_cast<int>(std::lround(lb.height))};
        set_clip(&clip);
    } else {
        set_clip(nullptr);
    }
}

// Flush comes before end_gl because it may itself open or extend a batcher run. Calling this with
// nothing pending is fine; begin_frame does so.
void Renderer::end_frame() {
    flush();
    end_gl();
    if (recorder_) recorder_->end_frame();
}

void Renderer::present() {
    end_frame();
    if (recorder_) recorder_->present();
    SDL_RenderPresent(sdl_);
}

void Renderer::clear(Color4B c) {
    // Earlier draws go out first, or they would land on top of the clear.
    flush();
    if (recording()) {
        recorder_->record_clear(c);
        return;
    }
    end_gl();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
    if (target_) note_texture_changed(target_, nullptr);
}

// A recorder can exist without recording; draws then go to submit at once.
bool Renderer::recording() const { return recorder_ && recorder_->recording(); }

void Renderer::apply_clip(const SDL_Rect* rect) {
    // While the batcher draws, SDL is given the clip when it has GL back.
    if (gl_ && gl_->active())
        sdl_clip_stale_ = true;
    else
        SDL_RenderSetClipRect(sdl_, rect);
    // sent_clip_ is the clip in use for output, while clip_ is the one the caller asked for. They
    // can differ while recording, because set_clip then holds the clip back.
    sent_clipped_ = rect != nullptr;
    if (rect) sent_clip_ = *rect;
}

// An estimate for the shaded_pixels_ count, from bounding boxes cut to the sent clip. Six indices
// are taken as one quad and count their full box, so a turned quad counts too much. Otherwise each
// triangle counts half its box: one with a 10x10 box adds 50.
int64_t Renderer::shaded_area(const SDL_Vertex* verts, const int* indices, int ni) const {
    float cx0 = 0, cy0 = 0, cx1 = 1e9f, cy1 = 1e9f;
    if (sent_clipped_) {
        cx0 = static_cast<float>(sent_clip_.x), cy0 = static_cast<float>(sent_clip_.y);
        cx1 = static_cast<float>(sent_clip_.x + sent_clip_.w),
        cy1 = static_cast<float>(sent_clip_.y + sent_clip_.h);
    }
    auto box = [&](const int* idx, int n) {
        // The inverted start values let the first vertex set all four sides. A box wholly outside
        // the clip ends with x1 <= x0 or y1 <= y0 and counts 0.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int k = 0; k < n; ++k) {
            const SDL_FPoint& p = verts[idx[k]].position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        x0 = std::max(x0, cx0), y0 = std::max(y0, cy0), x1 = std::min(x1, cx1), y1 = std::min(y1, cy1);
        return x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * (y1 - y0) : 0.0;
    };
    if (ni == 6) return static_cast<int64_t>(box(indices, 6));
    double a = 0;
    for (int t = 0; t + 2 < ni; t += 3) a += box(indices + t, 3) / 2;
    return static_cast<int64_t>(a);
}

void Renderer::set_clip(const SDL_Rect* rect) {
    // The waiting batch was drawn under the old clip, so it must leave before the clip changes.
    flush();
    clipped_ = rect != nullptr;
    clip_ = rect ? *rect : SDL_Rect{};
    if (!recording()) apply_clip(rect);
}

bool Renderer::clip(SDL_Rect& out) const {
    // Without a clip, out is left untouched.
    if (!clipped_) return false;
    out = clip_;
    return true;
}

bool Renderer::begin_target(SDL_Texture* target, int width, int height) {
    // The default view puts node y 0 at the texture's bottom: with height 100, node y 30 lands on
    // row 70.
    return begin_target(target, width, height, Transform{1, 0, 0, -1, 0, static_cast<float>(height)});
}

bool Renderer::begin_target(SDL_Texture* target, int width, int height, const Transform& view) {
    // Waiting draws belong to the old target and must reach it before the switch.
    flush();
    end_gl();
    SDL_Texture* prev = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, target) != 0) {
        log_once("render-target", "cannot draw into a texture: %s", SDL_GetError());
        return false;
    }
    // Saved after SDL has accepted the target, so a false return leaves the stack as it was. Call
    // end_target only after true, or it would close the enclosing target instead.
    targets_.push_back({prev, view_, target_w_, target_h_, clipped_, clip_});
    view_ = view;
    target_w_ = width;
    target_h_ = height;
    target_ = target;
    // SDL starts every target unclipped.
    clipped_ = false;
    clip_ = SDL_Rect{};
    return true;
}

void Renderer::end_target() {
    // Still inside the target, so the last batch lands in the texture and not in what lies
    // beneath.
    flush();
    end_gl();
    if (targets_.empty()) return;
    const TargetState s = targets_.back();
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, s.target);
    view_ = s.view;
    target_w_ = s.w;
    target_h_ = s.h;
    // target_ marks textures opened with begin_target, so it is null at the outermost level even
    // if SDL's previous target was itself a texture.
    target_ = targets_.empty() ? nullptr : s.target;
    clipped_ = s.clipped;
    clip_ = s.clip;
    // Back on the window's picture inside a frame: SDL's clip there is set at end_frame.
    if (!recording()) apply_clip(clipped_ ? &clip_ : nullptr);
}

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
    // Other pairs are composed with separate alpha factors. Whether the backend supports the
    // result shows later, when submit sets the mode.
    out = SDL_ComposeCustomBlendMode(to_sdl(b.src), to_sdl(b.dst), SDL_BLENDOPERATION_ADD,
                                     to_sdl_alpha(b.src), to_sdl_alpha(b.dst), SDL_BLENDOPERATION_ADD);
    return true;
}

// Call this before adding vertices or taking a base index: a change of texture or mode flushes,
// and that empties both lists.
void Renderer::prepare_batch(SDL_Texture* tex, const BlendFunc& blend, bool& ok) {
    SDL_BlendMode mode;
    ok = to_sdl_blend(blend, mode);
    if (!ok) return;
    if (batch_open_ && (tex != batch_tex_ || mode != batch_blend_)) flush();
    batch_tex_ = tex;
    batch_blend_ = mode;
    batch_open_ = true;
}

void Renderer::flush() {
    // Taken and reset ahead of the early return, so the flag cannot carry over into a later batch.
    const bool parts = batch_parts_;
    batch_parts_ = false;
    if (!batch_open_) return;
    batch_open_ = false;
    SDL_BlendMode mode = batch_blend_;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    // A false from batch_savings means this batch is not emitted; the lists are emptied either
    // way.
    if (!indices_.empty() && batch_savings(mode, scale)) {
        emitting_parts_ = parts;
        emit(batch_tex_, mode, scale, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
             static_cast<int>(indices_.size()));
        emitting_parts_ = false;
    }
    verts_.clear();
    indices_.clear();
}

void Renderer::emit(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts,
                    int nv, const int* indices, int ni) {
    if (recording())
        recorder_->record(tex, mode, scale, verts, nv, indices, ni, emitting_parts_);
    else
        submit(tex, mode, scale, verts, nv, indices, ni);
}

// Draws at once, in order, and counts what it drew. The batcher's run stays open between calls, so
// consecutive draws that qualify share it until something calls end_gl.
void Renderer::submit(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts,
                      int nv, const int* indices, int ni) {
    if (nv <= 0 || ni <= 0) return;
    // The window's frames go through our own batcher while the redraw machinery is off.
    if (gl_ && gl_wanted_ && !recorder_ && !target_ && GlBatcher::can_draw(mode)) {
        // A texture new to the batcher is learned with the run closed; the next line opens a fresh
        // one.
        if (tex && !gl_->knows(tex)) {
            end_gl();
            gl_->learn(tex);
        }
        if (!gl_->active()) gl_->begin(target_w_, target_h_);
        gl_->draw(tex, mode, scale, verts, nv, indices, ni, sent_clipped_ ? &sent_clip_ : nullptr);
        shaded_pixels_ += shaded_area(verts, indices, ni);
        ++batches_;
        triangles_ += ni / 3;
        return;
    }
    end_gl();
    if (tex) {
        SDL_ScaleMode now = SDL_ScaleModeLinear;
        if (SDL_GetTextureScaleMode(tex, &now) == 0 && now != scale) {
            // The filter is the texture's own state, not the queued draw's: draws queued with the
            // old one go first.
            SDL_RenderFlush(sdl_);
            SDL_SetTextureScaleMode(tex, scale);
        }
    }
    // Textured geometry takes the texture's blend mode, and untextured geometry takes the
    // renderer's draw mode.
    int rc = tex ? SDL_SetTextureBlendMode(tex, mode) : SDL_SetRenderDrawBlendMode(sdl_, mode);
    if (rc != 0) {
        // The key joins backend and mode, so each unsupported mode gets its own message.
        log_once("blend:" + backend_ + std::to_string(static_cast<int>(mode)),
                 "the %s renderer cannot use blend mode %#x: %s", backend_.c_str(),
                 static_cast<unsigned>(mode), SDL_GetError());
        return;
    }
    SDL_RenderGeometry(sdl_, tex, verts, nv, indices, ni);
    shaded_pixels_ += shaded_area(verts, indices, ni);
    ++batches_;
    triangles_ += ni / 3;
    if (!recorder_) return;
    if (target_) {
        // What a render target shows changed where these triangles lie.
        float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
        for (int i = 1; i < nv; ++i) {
            x0 = std::min(x0, verts[i].position.x), x1 = std::max(x1, verts[i].position.x);
            y0 = std::min(y0, verts[i].position.y), y1 = std::max(y1, verts[i].position.y);
        }
        // One spare pixel on each side covers edge and filter spill: x from 10.2 to 20.5 gives ix0
        // = 9 and a width of 22 - 9 = 13.
        const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
        const SDL_Rect r{ix0, iy0, static_cast<int>(std::ceil(x1)) + 1 - ix0,
                         static_cast<int>(std::ceil(y1)) + 1 - iy0};
        note_texture_changed(target_, &r);
    } else {
        // Drawn onto the kept picture outside a frame: what is kept no longer matches the record.
        recorder_->drawn_outside_frame();
    }
}

// Returns where these vertices start in the batch, for the caller to add to its indices, or -1 if
// the texture or blend cannot be used. The start is read after prepare_batch because that may
// empty the list.
int Renderer::append_vertices(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend) {
    SDL_Texture* t = tex ? uploaded(tex) : nullptr;
    if (tex && !t) return -1;
    bool ok = false;
    prepare_batch(t, blend, ok);
    if (!ok) return -1;
    const int base = static_cast<int>(verts_.size());
    for (int i = 0; i < count; ++i) {
        const Vertex& v = verts[i];
        verts_.push_back(
            make_vertex(view_, v.pos, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a}, v.u, v.v));
    }
    return base;
}

void Renderer::draw_triangles(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend) {
    if (count < 3) return;
    const int base = append_vertices(tex, verts, count, blend);
    if (base < 0) return;
    // Left-over vertices form no triangle: a count of 7 gives two, and the seventh is stored but
    // not indexed.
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
        // Vertices of several draws share the list, so an index out of range would reach into
        // another draw's or past the end. Just that triangle is dropped.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices_.push_back(base + a);
        indices_.push_back(base + b);
        indices_.push_back(base + c);
    }
}

// Adds the part of the quad between the fractions qx0..qx1 and qy0..qy1 of its size; 0, 1, 0, 1 is
// the whole. A cut pulls the corners inside its rectangle and leaves u and v as computed.
void Renderer::append_quad(const Quad& q, float qx0, float qx1, float qy0, float qy1, const SDL_FRect* cut) {
    // Node y up, picture v down: node y fraction f maps to v1 + (v0 - v1) * f.
    const float ua = q.u0 + (q.u1 - q.u0) * qx0, ub = q.u0 + (q.u1 - q.u0) * qx1;
    // With v0 = 0.25 and v1 = 0.75, fraction 0 gives 0.75, the lower edge of the picture part, and
    // fraction 1 gives 0.25.
    const float va = q.v1 + (q.v0 - q.v1) * qy0, vb = q.v1 + (q.v0 - q.v1) * qy1;
    auto vertex = [&](Vec2 p, float u, float v) {
        SDL_Vertex out = make_vertex(q.m, p, q.color, u, v);
        if (cut) {
            // The max keeps clamp's upper bound from falling below its lower one, which std::clamp
            // does not allow.
            out.position.x = std::clamp(out.position.x, cut->x, cut->x + std::max(cut->w, 0.0f));
            out.position.y = std::clamp(out.position.y, cut->y, cut->y + std::max(cut->h, 0.0f));
        }
        verts_.push_back(out);
    };
    const int base = static_cast<int>(verts_.size());
    vertex(Vec2(q.w * qx0, q.h * qy0), ua, va);
    vertex(Vec2(q.w * qx1, q.h * qy0), ub, va);
    vertex(Vec2(q.w * qx0, q.h * qy1), ua, vb);
    vertex(Vec2(q.w * qx1, q.h * qy1), ub, vb);
    // Two triangles that share the diagonal between the second and third corners.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

// Returns false with nothing added when the quad can go whole, and draw_quad then carries on with
// it.
bool Renderer::append_software_cells(const Quad& q) {
    // SDL 2.26's software renderer crashes on large turned or tinted triangles: such quads go as
    // cells no bigger than kSoftwareCell pixels.
    const Transform& m = q.m;
    const bool rotated = std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f;
    const bool tinted = !(q.color.r == 255 && q.color.g == 255 && q.color.b == 255 && q.color.a == 255);
    // Lengths of the quad's two sides in pixels, right under rotation as well.
    const float px_w = std::hypot(m.a, m.b) * q.w, px_h = std::hypot(m.c, m.d) * q.h;
    if (!(rotated || tinted) || (px_w <= kSoftwareCell && px_h <= kSoftwareCell)) return false;
    // A 200x100 pixel quad gives ceil(3.125) = 4 by ceil(1.5625) = 2 cells of 50x50. The lower
    // bound of 1 keeps a side scaled to nothing from dividing by zero below.
    const int nx = std::clamp(static_cast<int>(std::ceil(px_w / kSoftwareCell)), 1, 64);
    const int ny = std::clamp(static_cast<int>(std::ceil(px_h / kSoftwareCell)), 1, 64);
    // Neighbouring cells work out their common edge from the same fraction, so no gap opens
    // between them.
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            append_quad(q, static_cast<float>(i) / nx, static_cast<float>(i + 1) / nx,
                        static_cast<float>(j) / ny, static_cast<float>(j + 1) / ny);
    return true;
}

void Renderer::draw_quad(Texture* tex, const Rect& r, Size size, const Transform& world, Color4B color,
                         const BlendFunc& blend, bool flip_x, bool flip_y) {
    if (size.width == 0 || size.height == 0 || color.a == 0) return;
    Quad q;
    q.tex = tex;
    if (tex) {
        q.sdl = uploaded(tex);
        if (!q.sdl) return;
        // Tried before prepare_batch, so a quad settled this way opens no batch for its picture
        // here.
        if (draw_as_colour(tex, size, world, color, blend)) return;
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        if (tw <= 0 || th <= 0) return;
        // From texels to fractions: a part from x = 32 to 96 in a picture 128 wide gives u 0.25 to
        // 0.75.
        q.u0 = r.min_x() / tw;
        q.u1 = r.max_x() / tw;
        q.v0 = r.min_y() / th;  // top of the picture
        q.v1 = r.max_y() / th;
    }
    if (flip_x) std::swap(q.u0, q.u1);
    if (flip_y) std::swap(q.v0, q.v1);
    bool ok = false;
    prepare_batch(q.sdl, blend, ok);
    if (!ok) return;
    q.m = view_ * world;
    q.color = SDL_Color{color.r, color.g, color.b, color.a};
    q.w = size.width;
    q.h = size.height;
    q.blend = blend;
    // These two steps may take over the quad, and true means it is dealt with. They need q
    // complete and the batch open, since they add to the same lists.
    if (software_ && append_software_cells(q)) return;
    if (append_visible_part(q)) return;
    append_quad(q, 0, 1, 0, 1);
}

void Renderer::fill_rect(const Rect& rect, const Transform& world, Color4B color, const BlendFunc& blend) {
    // draw_quad draws from the local origin, so the rectangle's corner moves into the transform.
    const Transform w = world * Transform::translation(rect.min_x(), rect.min_y());
    draw_quad(nullptr, Rect(), rect.size, w, color, blend);
}

// Coordinates are target pixels with y down; view_ plays no part. The flush keeps this above what
// was drawn earlier.
void Renderer::fill_pixel_rect(int x, int y, int w, int h, Color4B color) {
    if (w <= 0 || h <= 0) return;
    flush();
    if (software_) {  // always drawn whole; SDL's own rectangle fill avoids its triangle code
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        const SDL_Rect r{x, y, w, h};
        SDL_RenderFillRect(sdl_, &r);
        if (target_) note_texture_changed(target_, &r);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(x + w), y1 = static_cast<float>(y + h);
    const SDL_Vertex v[4] = {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {0, 0}}, {{x0, y1}, c, {0, 0}}, {{x1, y1}, c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    emit(nullptr, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear, v, 4, idx, 6);
}

void Renderer::draw_pixel_texture(SDL_Texture* tex, const SDL_Rect& dst) {
    if (!tex || dst.w <= 0 || dst.h <= 0) return;
    flush();
    // With software_ set, the constructor makes no batcher and set_redraw no recorder, so SDL can
    // be called directly.
    if (software_) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdl_, tex, nullptr, &dst);
        if (target_) note_texture_changed(target_, &dst);
        return;
    }
    const SDL_Color c{255, 255, 255, 255};
    const float x0 = static_cast<float>(dst.x), y0 = static_cast<float>(dst.y);
    const float x1 = static_cast<float>(dst.x + dst.w), y1 = static_cast<float>(dst.y + dst.h);
    const SDL_Vertex v[4] = {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x0, y1}, c, {0, 1}}, {{x1, y1}, c, {1, 1}}};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    emit(tex, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear, v, 4, idx, 6);
}

// The vertices are already in target pixels and go out as one draw of their own, without joining
// the shared lists.
void Renderer::draw_pixel_geometry(SDL_Texture* tex, const SDL_Vertex* verts, int count, const int* indices,
                                   int index_count, SDL_BlendMode mode) {
    if (count <= 0 || index_count < 3 || !indices) return;
    flush();  // what was drawn before stays under these
    emit(tex, mode, SDL_ScaleModeLinear, verts, count, indices, index_count);
}

void Renderer::draw_node(Node& node, const Transform& parent, uint8_t parent_opacity, Color3B parent_color) {
    // Hides the whole subtree, since the children are reached from here.
    if (!node.visible_) return;
    // Opacity and colour multiply with 255 as one, rounding down: 128 under a parent of 128 gives
    // 16384 / 255 = 64.
    RenderContext ctx{*this, parent * node.node_to_parent_transform(),
                      static_cast<uint8_t>(node.opacity_ * parent_opacity / 255),
                      Color3B(static_cast<uint8_t>(node.color_.r * parent_color.r / 255),
                              static_cast<uint8_t>(node.color_.g * parent_color.g / 255),
                              static_cast<uint8_t>(node.color_.b * parent_color.b / 255))};
    // Without cascading, children start afresh from 255 and white, while the node itself still
    // uses the combined values in ctx.
    const uint8_t child_opacity = node.cascade_opacity_ ? ctx.opacity : 255;
    const Color3B child_color = node.cascade_color_ ? ctx.color : Color3B::white();
    // The split below stops at the first child with z of 0 or more, so it relies on this order.
    node.sort_children();
    const auto& kids = node.children_;
    // Children with negative z go beneath the node and the rest on top: z of -1, 0, 2 draws one
    // before node.draw and two after. i carries over between the loops, so a draw that adds or
    // removes children would shift which come next.
    size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i)
        draw_node(*kids[i], ctx.world, child_opacity, child_color);
    node.draw(ctx);
    for (; i < kids.size(); ++i) draw_node(*kids[i], ctx.world, child_opacity, child_color);
}

}  // namespace engine
