#include "engine/recorder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"
#include "grid_runs.h"

namespace engine {

namespace {

// Damage is kept in tiles of this many pixels and drawn again in at most kMaxPasses clipped
// passes. On a software rasteriser a pixel drawn again costs far more than a pass, so tiles are
// small; but every pass draws each picture under it once more, and the rasteriser's memory grows
// with the draws of a frame (more passes cost Mesa's llvmpipe memory as well as time).
constexpr int kTile = 4;
constexpr int kCoarsestTile = 128;
constexpr size_t kMaxPasses = 24;
constexpr size_t kMaxPieces = 256;  // pieces before merging; coarser tiles beyond this
// Two pieces become one pass when that adds fewer pixels than this.
constexpr int64_t kMergeSlack = 1024;

// A still picture holds at least this many draws.
constexpr size_t kWorthKeeping = 3;
// A new scene's first picture may be made over a few frames, each drawing at most about
// kSpreadBudget screenfuls (a screenful of blended picture is what BM_FullScreenPicture measures,
// and pictures drawn smaller than they are cost more; one drawn without blending is counted at
// kOpaqueShare of that). Half a screenful keeps those frames within a frame's budget in the
// activities (BM_ActivityOpensFromTheSelection).
constexpr double kSpreadBudget = 0.5;
constexpr double kOpaqueShare = 0.3;
// The cost of drawing a pass is estimated on a grid of cells this many pixels wide.
constexpr int kCostCell = 16;
}  // namespace

Recorder::Recorder(Renderer& r, bool retained) : r_(r), retained_(retained) {}

Recorder::~Recorder() {
    if (frame_tex_) SDL_DestroyTexture(frame_tex_);
    if (base_tex_) SDL_DestroyTexture(base_tex_);
}

bool Recorder::recording() const { return recording_ && r_.targets_.empty(); }

void Recorder::apply_clip(const SDL_Rect* rect) { r_.apply_clip(rect); }

void Recorder::submit(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts,
                      int nv, const int* indices, int ni) {
    r_.submit(tex, mode, scale, verts, nv, indices, ni);
}

void Recorder::note_texture_changed(SDL_Texture* tex, const SDL_Rect* texels) { changed_[tex].add(texels); }

bool Recorder::begin_frame(int w, int h, const Transform& view) {
    if (recording_) end_frame();
    if (retained_) {
        int fw = 0, fh = 0;
        if (frame_tex_ &&
            (SDL_QueryTexture(frame_tex_, nullptr, nullptr, &fw, &fh) != 0 || fw != w || fh != h)) {
            SDL_DestroyTexture(frame_tex_);
            frame_tex_ = nullptr;
        }
        if (!frame_tex_ && w > 0 && h > 0) {
            frame_tex_ = SDL_CreateTexture(r_.sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (frame_tex_) {
                SDL_SetTextureBlendMode(frame_tex_, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(frame_tex_, SDL_ScaleModeNearest);
            }
            invalidated_ = true;
        }
        if (!frame_tex_ || SDL_SetRenderTarget(r_.sdl_, frame_tex_) != 0) {
            log_warn("cannot keep a picture of the window (%s); every frame is drawn whole", SDL_GetError());
            if (frame_tex_) SDL_DestroyTexture(frame_tex_);
            frame_tex_ = nullptr;
            SDL_SetRenderTarget(r_.sdl_, nullptr);
            return false;
        }
    }
    frame_view_ = view;
    recording_ = true;
    cur_.clear();
    cur_.w = w;
    cur_.h = h;
    return true;
}

void Recorder::present() {
    if (!retained_ || !frame_tex_) return;
    SDL_SetRenderTarget(r_.sdl_, nullptr);
    apply_clip(nullptr);
    SDL_RenderCopy(r_.sdl_, frame_tex_, nullptr, nullptr);
}

void Recorder::record_clear(Color4B c) {
    const SDL_Color col{c.r, c.g, c.b, c.a};
    const float w = static_cast<float>(r_.target_w_), h = static_cast<float>(r_.target_h_);
    const SDL_Vertex v[4] = {
        {{0, 0}, col, {0, 0}}, {{w, 0}, col, {0, 0}}, {{0, h}, col, {0, 0}}, {{w, h}, col, {0, 0}}};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    const bool was = r_.clipped_;
    r_.clipped_ = false;
    record(nullptr, SDL_BLENDMODE_NONE, SDL_ScaleModeLinear, v, 4, idx, 6, false);
    r_.clipped_ = was;
}

void Recorder::Changed::add(const SDL_Rect* r) {
    if (all) return;
    if (!r) {
        all = true;
        return;
    }
    if (r->w <= 0 || r->h <= 0) return;
    if (texels.w <= 0 || texels.h <= 0)
        texels = *r;
    else
        SDL_UnionRect(&texels, r, &texels);
}

void Recorder::end_frame() {
    if (!recording_) return;
    recording_ = false;
    const bool comparable = have_prev_ && !invalidated_ && prev_.w == cur_.w && prev_.h == cur_.h;
    // After frames not shown, what changed since the window's picture is not all known: whole.
    const bool whole = !comparable || !find_damage() || after_deferred_;
    after_deferred_ = false;
    redrawn_pixels_ = 0;
    passes_ = 0;
    // The still picture holds where the draws it was made of come back unchanged; where they do
    // not, its holes are drawn from scratch. A new one is made where it saves most, once the same
    // draw has been that end for a frame or two.
    if (base_n_)
        for (const auto& [tex, ch] : changed_) base_changed_[tex].add(ch.all ? nullptr : &ch.texels);
    size_t bad = 0;
    if (base_n_ && comparable) bad = mark_base_bad();
    if (!comparable || bad == SIZE_MAX) base_n_ = 0, base_end_ = 0, bad = 0;
    double cost_kept = 0, cost_new = 0;
    if (comparable && whole) std::fill(tiles_.begin(), tiles_.end(), uint8_t{1});
    // The first picture of a new scene: when it costs more than a frame should, its still
    // picture is made a part a frame while the window shows the last picture a frame or two
    // longer; the frame that shows it copies that and draws what is left.
    deferred_ = false;
    const bool spread = comparable && whole && spread_left_ > 0 && !draw_now_;
    draw_now_ = false;
    if (spread_left_ > 0) --spread_left_;
    if (spread && spread_step(bad)) {
        deferred_ = true;
        after_deferred_ = true;
        bad_.clear();
        cur_.clear();      // the window still shows prev_
        changed_.clear();  // what the still picture holds is this frame's
        apply_clip(r_.clipped_ ? &r_.clip_ : nullptr);
        return;
    }
    candidate_ = comparable ? choose_still_end(cost_kept, cost_new) : 0;
    candidate_tex_ = candidate_ < cur_.cmds.size() ? cur_.cmds[candidate_].tex : nullptr;
    const bool same = candidate_ == last_candidate_ && candidate_tex_ == last_candidate_tex_;
    candidate_frames_ = same ? candidate_frames_ + 1 : 0;
    last_candidate_ = candidate_;
    last_candidate_tex_ = candidate_tex_;
    // Making it costs a whole draw of what it holds: in a frame drawn whole (a fade over a still
    // scene) that is what the frame costs anyway; otherwise only in a frame that draws little,
    // and only for a clear gain over what there is.
    // A still picture that would cost more than a frame should is grown a band a frame.
    bool baked = false;
    if (growing_) {
        if (comparable && !whole && grow_follow()) {
            baked = grow_step();
            if (baked) bad = 0;
        } else {
            growing_ = false;
        }
    }
    if (!growing_ && !baked && comparable && (whole || marked_ * 4 < tiles_.size()) &&
        candidate_ >= kWorthKeeping && candidate_frames_ >= (whole ? 1 : 2) && cost_new < cost_kept * 0.75) {
        if (!whole && grow_start(candidate_)) {
            baked = grow_step();
        } else {
            baked = bake(candidate_);
            if (!baked) base_n_ = 0;
        }
        bad = 0;
    }
    if (bad == 0) bad_.clear();
    const bool from_base = base_n_ > 0;
    if (!comparable) {
        replay({SDL_Rect{0, 0, cur_.w, cur_.h}}, 0);
    } else if (from_base && !bad_.empty()) {
        // The holes and the rest as passes of their own, so that a hole does not make a whole
        // pass be drawn from scratch.
        std::vector<uint8_t> holes(tiles_.size(), 0), rest(tiles_.size(), 0);
        size_t n_holes = 0, n_rest = 0;
        for (size_t i = 0; i < tiles_.size(); ++i) {
            if (!tiles_[i]) continue;
            if (bad_[i])
                holes[i] = 1, ++n_holes;
            else
                rest[i] = 1, ++n_rest;
        }
        // Holes are drawn from scratch, so merging them costs more: they get half the passes
        // at least. The rest goes first, over the still picture even where a pass takes in a
        // hole: the hole's own pass, drawn after it from scratch, replaces those pixels whole.
        const size_t hole_passes = !n_holes ? 0 : !n_rest ? kMaxPasses : kMaxPasses / 2;
        std::vector<SDL_Rect> rects = damage_rects(rest, kMaxPasses - hole_passes);
        const size_t over_still = rects.size();
        // A pass over the still picture also spoils the holes it takes in that did not change
        // this frame: they are drawn again too.
        for (const SDL_Rect& r : rects)
            for (int ty = r.y / kTile; ty < std::min(tiles_h_, (r.y + r.h + kTile - 1) / kTile); ++ty)
                for (int tx = r.x / kTile; tx < std::min(tiles_w_, (r.x + r.w + kTile - 1) / kTile); ++tx) {
                    const size_t t = static_cast<size_t>(ty * tiles_w_ + tx);
                    if (bad_[t]) holes[t] = 1;
                }
        const std::vector<SDL_Rect> more = damage_rects(holes, hole_passes);
        rects.insert(rects.end(), more.begin(), more.end());
        replay(rects, over_still);
    } else {
        std::vector<SDL_Rect> rects = damage_rects(tiles_, kMaxPasses);
        replay(rects, from_base ? rects.size() : 0);
    }

    std::swap(prev_, cur_);
    cur_.clear();
    have_prev_ = true;
    invalidated_ = false;
    changed_.clear();
    apply_clip(r_.clipped_ ? &r_.clip_ : nullptr);
}

namespace {
inline uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
}  // namespace

void Recorder::record(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts,
                      int nv, const int* indices, int ni, bool parts) {
    if (nv <= 0 || ni < 3) return;
    Command c;
    c.tex = tex;
    c.mode = mode;
    c.scale = tex ? scale : SDL_ScaleModeLinear;
    c.parts = parts;
    c.clipped = r_.clipped_;
    c.clip = r_.clip_;
    c.v0 = static_cast<uint32_t>(cur_.verts.size());
    c.nv = static_cast<uint32_t>(nv);
    c.i0 = static_cast<uint32_t>(cur_.indices.size());
    c.ni = static_cast<uint32_t>(ni - ni % 3);
    cur_.verts.insert(cur_.verts.end(), verts, verts + nv);
    cur_.indices.insert(cur_.indices.end(), indices, indices + c.ni);
    uint64_t h = mix(mix(mix(reinterpret_cast<uintptr_t>(tex), static_cast<uint64_t>(mode)),
                         static_cast<uint64_t>(c.scale)),
                     c.clipped ? (static_cast<uint64_t>(static_cast<uint32_t>(c.clip.x)) << 32 |
                                  static_cast<uint32_t>(c.clip.y)) ^
                                     (static_cast<uint64_t>(static_cast<uint32_t>(c.clip.w)) << 48 |
                                      static_cast<uint64_t>(static_cast<uint32_t>(c.clip.h)) << 16)
                               : 1);
    float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
    for (int i = 0; i < nv; ++i) {
        const SDL_Vertex& v = verts[i];
        uint32_t px, py, tu, tv, col;
        std::memcpy(&px, &v.position.x, 4);
        std::memcpy(&py, &v.position.y, 4);
        std::memcpy(&tu, &v.tex_coord.x, 4);
        std::memcpy(&tv, &v.tex_coord.y, 4);
        std::memcpy(&col, &v.color, 4);
        h = mix(h, (static_cast<uint64_t>(px) << 32) | py);
        h = mix(h, (static_cast<uint64_t>(tu) << 32) | tv);
        h = mix(h, col);
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    for (uint32_t i = 0; i < c.ni; ++i) h = mix(h, static_cast<uint64_t>(static_cast<uint32_t>(indices[i])));
    c.hash = h;
    // Pixels it may touch: its triangles' box, within the clip and the target.
    SDL_Rect box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
    box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
    const SDL_Rect whole{0, 0, cur_.w, cur_.h};
    if (!SDL_IntersectRect(&box, &whole, &box)) box = SDL_Rect{};
    if (c.clipped && box.w > 0 && !SDL_IntersectRect(&box, &c.clip, &box)) box = SDL_Rect{};
    c.box = box;
    cur_.cmds.push_back(c);
}

namespace {
bool same_draw(const std::vector<SDL_Vertex>& va, const std::vector<int>& ia,
               const std::vector<SDL_Vertex>& vb, const std::vector<int>& ib, uint32_t av0, uint32_t ai0,
               uint32_t bv0, uint32_t bi0, uint32_t nv, uint32_t ni) {
    return std::memcmp(&va[av0], &vb[bv0], nv * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(&ia[ai0], &ib[bi0], ni * sizeof(int)) == 0;
}

int64_t area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}
}  // namespace

void Recorder::mark_pixels(int x0, int y0, int x1, int y1) {
    // Pixels [x0, x1) x [y0, y1) of the frame.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, cur_.w), y1 = std::min(y1, cur_.h);
    if (x1 <= x0 || y1 <= y0) return;
    const int tx0 = x0 / kTile, tx1 = (x1 - 1) / kTile, ty0 = y0 / kTile, ty1 = (y1 - 1) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const size_t i = static_cast<size_t>(ty * tiles_w_ + tx);
            uint8_t& t = (*mark_)[i];
            if (t == 0 && marking_ != kNoDraw && mark_ == &tiles_) first_change_[i] = marking_;
            if (top_) (*top_)[i] = std::max((*top_)[i], above_);
            marked_ += t == 0;
            t = 1;
        }
}

SDL_FRect Recorder::triangle_box(const Frame& f, const Command& c, uint32_t t) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (uint32_t k = 0; k < 3; ++k) {
        const SDL_FPoint& p = f.verts[c.v0 + static_cast<uint32_t>(f.indices[c.i0 + t + k])].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

void Recorder::mark_triangles(const Frame& f, const Command& c) {
    if (c.box.w <= 0 || c.box.h <= 0) return;
    if (c.ni > 6) {  // more than one quad (particles, runs of pictures): their pieces one by one
        for (uint32_t t = 0; t + 2 < c.ni; t += 3) {
            const SDL_FRect b = triangle_box(f, c, t);
            mark_pixels(std::max(static_cast<int>(std::floor(b.x)) - 1, c.box.x),
                        std::max(static_cast<int>(std::floor(b.y)) - 1, c.box.y),
                        std::min(static_cast<int>(std::ceil(b.x + b.w)) + 1, c.box.x + c.box.w),
                        std::min(static_cast<int>(std::ceil(b.y + b.h)) + 1, c.box.y + c.box.h));
        }
        return;
    }
    mark_pixels(c.box.x, c.box.y, c.box.x + c.box.w, c.box.y + c.box.h);
}

void Recorder::mark_texels(const Frame& f, const Command& c, const Changed& ch) {
    int tw = 0, th = 0;
    if (ch.all || !c.tex || SDL_QueryTexture(c.tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) {
        mark_triangles(f, c);
        return;
    }
    // The changed texels, one more all round for filtering, as texture coordinates.
    const float u0 = static_cast<float>(ch.texels.x - 1) / static_cast<float>(tw);
    const float v0 = static_cast<float>(ch.texels.y - 1) / static_cast<float>(th);
    const float u1 = static_cast<float>(ch.texels.x + ch.texels.w + 1) / static_cast<float>(tw);
    const float v1 = static_cast<float>(ch.texels.y + ch.texels.h + 1) / static_cast<float>(th);
    for (uint32_t t = 0; t + 2 < c.ni; t += 3) {
        const SDL_Vertex& a = f.verts[c.v0 + static_cast<uint32_t>(f.indices[c.i0 + t])];
        const SDL_Vertex& b = f.verts[c.v0 + static_cast<uint32_t>(f.indices[c.i0 + t + 1])];
        const SDL_Vertex& d = f.verts[c.v0 + static_cast<uint32_t>(f.indices[c.i0 + t + 2])];
        float x0 = std::min({a.position.x, b.position.x, d.position.x});
        float x1 = std::max({a.position.x, b.position.x, d.position.x});
        float y0 = std::min({a.position.y, b.position.y, d.position.y});
        float y1 = std::max({a.position.y, b.position.y, d.position.y});
        // The affine map from texture coordinates to pixels that this triangle draws with.
        const float su = b.tex_coord.x - a.tex_coord.x, sv = b.tex_coord.y - a.tex_coord.y;
        const float tu = d.tex_coord.x - a.tex_coord.x, tv = d.tex_coord.y - a.tex_coord.y;
        const float det = su * tv - sv * tu;
        if (std::abs(det) > 1e-12f) {
            float mx0 = 1e30f, my0 = 1e30f, mx1 = -1e30f, my1 = -1e30f;
            const float us[2] = {u0, u1}, vs[2] = {v0, v1};
            for (float u : us) {
                for (float v : vs) {
                    const float du = u - a.tex_coord.x, dv = v - a.tex_coord.y;
                    const float p = (du * tv - dv * tu) / det, q = (su * dv - sv * du) / det;
                    const float x =
                        a.position.x + p * (b.position.x - a.position.x) + q * (d.position.x - a.position.x);
                    const float y =
                        a.position.y + p * (b.position.y - a.position.y) + q * (d.position.y - a.position.y);
                    mx0 = std::min(mx0, x), mx1 = std::max(mx1, x), my0 = std::min(my0, y),
                    my1 = std::max(my1, y);
                }
            }
            x0 = std::max(x0, mx0), x1 = std::min(x1, mx1), y0 = std::max(y0, my0), y1 = std::min(y1, my1);
            if (x1 < x0 || y1 < y0) continue;
        }
        mark_pixels(std::max(static_cast<int>(std::floor(x0)) - 1, c.box.x),
                    std::max(static_cast<int>(std::floor(y0)) - 1, c.box.y),
                    std::min(static_cast<int>(std::ceil(x1)) + 1, c.box.x + c.box.w),
                    std::min(static_cast<int>(std::ceil(y1)) + 1, c.box.y + c.box.h));
    }
}

int Recorder::triangles_in(const Frame& f, const Command& c, const SDL_Rect& r, std::vector<int>& out) const {
    // The triangles of a run of many (particles, rows of pictures) that reach into r: one outside
    // gives no pixel there, so a pass sends only these.
    const float rx0 = static_cast<float>(r.x) - 1, ry0 = static_cast<float>(r.y) - 1;
    const float rx1 = static_cast<float>(r.x + r.w) + 1, ry1 = static_cast<float>(r.y + r.h) + 1;
    out.clear();
    for (uint32_t t = 0; t + 2 < c.ni; t += 3) {
        const SDL_FRect b = triangle_box(f, c, t);
        if (b.x < rx1 && b.x + b.w > rx0 && b.y < ry1 && b.y + b.h > ry0)
            out.insert(out.end(), &f.indices[c.i0 + t], &f.indices[c.i0 + t + 3]);
    }
    return static_cast<int>(out.size());
}

bool Recorder::parts_box(const Frame& f, const Command& c, Cover::Quad& quad) const {
    // The pieces lie on one map from pixels to the picture, upright: their extremes give it.
    const SDL_Vertex *lo_x = nullptr, *hi_x = nullptr, *lo_y = nullptr, *hi_y = nullptr;
    for (uint32_t k = 0; k < c.nv; ++k) {
        const SDL_Vertex& p = f.verts[c.v0 + k];
        if (p.color.a != 255) return false;
        if (!lo_x || p.position.x < lo_x->position.x) lo_x = &p;
        if (!hi_x || p.position.x > hi_x->position.x) hi_x = &p;
        if (!lo_y || p.position.y < lo_y->position.y) lo_y = &p;
        if (!hi_y || p.position.y > hi_y->position.y) hi_y = &p;
    }
    if (!lo_x || hi_x->position.x <= lo_x->position.x || hi_y->position.y <= lo_y->position.y) return false;
    quad.x0 = lo_x->position.x, quad.x1 = hi_x->position.x, quad.y0 = lo_y->position.y,
    quad.y1 = hi_y->position.y;
    quad.u_at_x0 = lo_x->tex_coord.x, quad.u_at_x1 = hi_x->tex_coord.x;
    quad.v_at_y0 = lo_y->tex_coord.y, quad.v_at_y1 = hi_y->tex_coord.y;
    return true;
}

Recorder::Cover Recorder::cover_shape(const Frame& f, const Command& c) const {
    // The rectangles of c that replace every pixel under them whatever was there: of a colour or
    // of texels without a transparent one, drawn without blending or fully opaque.
    Cover out;
    if (c.box.w <= 0 || (c.mode != SDL_BLENDMODE_NONE && c.mode != SDL_BLENDMODE_BLEND)) return out;
    if (c.ni % 6 != 0) return out;
    if (c.tex && c.mode == SDL_BLENDMODE_BLEND) {
        out.blocks = static_cast<const OpaqueBlocks*>(SDL_GetTextureUserData(c.tex));
        if (!out.blocks) return out;
    }
    out.clipped = c.clipped;
    out.clip = c.clip;
    // A picture drawn upright as the parts of its shape: one picture over their box, whose
    // opaque texels are all inside the parts (the blocks tell what is opaque).
    if (c.parts && out.blocks && parts_box(f, c, out.quads[0])) {
        out.n = 1;
        return out;
    }
    if (c.ni > 6 * Cover::kMaxQuads) return out;  // a few quads at most
    for (uint32_t q = 0; q < c.ni; q += 6) {
        // The quad's corners: two x and two y values, u following x and v following y.
        const int* ix = &f.indices[c.i0 + q];
        const SDL_Vertex* v[6];
        Cover::Quad quad;
        bool opaque_colour = true;
        for (int k = 0; k < 6; ++k) {
            v[k] = &f.verts[c.v0 + static_cast<uint32_t>(ix[k])];
            quad.x0 = std::min(quad.x0, v[k]->position.x), quad.x1 = std::max(quad.x1, v[k]->position.x);
            quad.y0 = std::min(quad.y0, v[k]->position.y), quad.y1 = std::max(quad.y1, v[k]->position.y);
            opaque_colour = opaque_colour && v[k]->color.a == 255;
        }
        if (c.mode == SDL_BLENDMODE_BLEND && !opaque_colour) continue;
        bool rect = quad.x1 > quad.x0 && quad.y1 > quad.y0;
        for (int k = 0; k < 6 && rect; ++k) {
            const SDL_Vertex& p = *v[k];
            rect = (p.position.x == quad.x0 || p.position.x == quad.x1) &&
                   (p.position.y == quad.y0 || p.position.y == quad.y1);
        }
        if (!rect) continue;
        if (out.blocks) {
            // The texture coordinates along each side, from one corner of each kind.
            bool have[4] = {false, false, false, false};
            for (int k = 0; k < 6; ++k) {
                const SDL_Vertex& p = *v[k];
                const int xi = p.position.x == quad.x0 ? 0 : 1, yi = p.position.y == quad.y0 ? 2 : 3;
                float& u = xi == 0 ? quad.u_at_x0 : quad.u_at_x1;
                float& w = yi == 2 ? quad.v_at_y0 : quad.v_at_y1;
                if (!have[xi]) u = p.tex_coord.x, have[xi] = true;
                if (!have[yi]) w = p.tex_coord.y, have[yi] = true;
                if (u != p.tex_coord.x || w != p.tex_coord.y) {
                    rect = false;
                    break;
                }
            }
            if (!rect) continue;
        }
        out.quads[out.n++] = quad;
    }
    return out;
}

bool Recorder::Cover::covers(const SDL_Rect& r) const {
    if (clipped &&
        (r.x < clip.x || r.y < clip.y || r.x + r.w > clip.x + clip.w || r.y + r.h > clip.y + clip.h))
        return false;
    for (int i = 0; i < n; ++i) {
        const Quad& q = quads[i];
        if (q.x0 > static_cast<float>(r.x) || q.y0 > static_cast<float>(r.y) ||
            q.x1 < static_cast<float>(r.x + r.w) || q.y1 < static_cast<float>(r.y + r.h))
            continue;
        if (!blocks) return true;
        // The texels that the pixel centres of r read, filtering included, and one more.
        auto texel_span = [](float a0, float a1, float p0, float p1, float t0, float t1, int size, int& lo,
                             int& hi) {
            const float k = (t1 - t0) / (p1 - p0);
            const float s0 = (t0 + (a0 - p0) * k) * static_cast<float>(size);
            const float s1 = (t0 + (a1 - p0) * k) * static_cast<float>(size);
            lo = static_cast<int>(std::floor(std::min(s0, s1) - 0.5f)) - 1;
            hi = static_cast<int>(std::floor(std::max(s0, s1) + 0.5f)) + 1;
        };
        int tx0, tx1, ty0, ty1;
        texel_span(static_cast<float>(r.x) + 0.5f, static_cast<float>(r.x + r.w) - 0.5f, q.x0, q.x1,
                   q.u_at_x0, q.u_at_x1, blocks->w, tx0, tx1);
        texel_span(static_cast<float>(r.y) + 0.5f, static_cast<float>(r.y + r.h) - 0.5f, q.y0, q.y1,
                   q.v_at_y0, q.v_at_y1, blocks->h, ty0, ty1);
        if (blocks->opaque(tx0, ty0, tx1, ty1)) return true;
    }
    return false;
}

void Recorder::drop_hidden(const Frame& f, const std::vector<uint8_t>& cover_ok, std::vector<uint8_t>& grid,
                           const std::vector<uint32_t>& top) {
    // A changed tile under a draw that hides it, and above every change there, looks as it did.
    // Only the marked tiles are looked at (those in the draw's rows, found by bisection), a run of
    // them along a row is tested at once before its tiles one by one, and a tile found hidden is
    // not looked at again.
    std::vector<uint32_t>& marked = marked_list_;
    marked.clear();
    for (size_t t = 0; t < grid.size();) {
        uint64_t eight = 0;
        if (t + 8 <= grid.size()) std::memcpy(&eight, &grid[t], 8);
        if (t + 8 <= grid.size() && eight == 0) {
            t += 8;  // most of a frame is unmarked
            continue;
        }
        if (grid[t]) marked.push_back(static_cast<uint32_t>(t));
        ++t;
    }
    for (size_t k = 0; k < f.cmds.size() && k < cover_ok.size() && !marked.empty(); ++k) {
        if (!cover_ok[k]) continue;
        const Command& c = f.cmds[k];
        if (c.box.w < kTile * 4 || c.box.h < kTile * 4) continue;
        const int tx0 = (c.box.x + kTile - 1) / kTile, ty0 = (c.box.y + kTile - 1) / kTile;
        const int tx1 = std::min({tiles_w_, (c.box.x + c.box.w) / kTile, f.w / kTile}),
                  ty1 = std::min({tiles_h_, (c.box.y + c.box.h) / kTile, f.h / kTile});
        if (tx0 >= tx1 || ty0 >= ty1) continue;
        auto lo = std::lower_bound(marked.begin(), marked.end(), static_cast<uint32_t>(ty0 * tiles_w_));
        const auto hi = std::lower_bound(lo, marked.end(), static_cast<uint32_t>(ty1 * tiles_w_));
        if (lo == hi) continue;
        const Cover shape = cover_shape(f, c);
        if (shape.n == 0) continue;
        auto out = lo;  // the tiles kept are moved down to here
        auto keep = [&out](auto from, auto to) {
            while (from != to) *out++ = *from++;
        };
        for (int ty = ty0; ty < ty1 && lo != hi; ++ty) {
            // This row's marked tiles inside the draw: [a, b); those before a and from b on in
            // the row are kept.
            const uint32_t row = static_cast<uint32_t>(ty * tiles_w_);
            auto a = std::lower_bound(lo, hi, row + static_cast<uint32_t>(tx0));
            auto b = std::lower_bound(a, hi, row + static_cast<uint32_t>(tx1));
            keep(lo, a);
            for (auto it = a; it != b;) {
                if (top[*it] > k) {
                    *out++ = *it++;
                    continue;
                }
                // The run of consecutive tiles above every change there.
                auto run_end = it + 1;
                while (run_end != b && *run_end == *(run_end - 1) + 1 && top[*run_end] <= k) ++run_end;
                const int tx = static_cast<int>(*it - row), n = static_cast<int>(run_end - it);
                if (n > 1 && shape.covers(SDL_Rect{tx * kTile, ty * kTile, n * kTile, kTile})) {
                    for (auto d = it; d != run_end; ++d) grid[*d] = 0;
                    marked_ -= static_cast<size_t>(n);
                    it = run_end;
                    continue;
                }
                for (; it != run_end; ++it) {
                    if (shape.covers(
                            SDL_Rect{static_cast<int>(*it - row) * kTile, ty * kTile, kTile, kTile})) {
                        grid[*it] = 0;
                        --marked_;
                    } else {
                        *out++ = *it;
                    }
                }
            }
            lo = b;
            // The rest of the row, up to the next row's first tile.
            const auto next = std::lower_bound(lo, hi, row + static_cast<uint32_t>(tiles_w_));
            keep(lo, next);
            lo = next;
        }
        keep(lo, hi);
        marked.erase(out, hi);
    }
}

bool Recorder::find_damage() {
    tiles_w_ = (cur_.w + kTile - 1) / kTile;
    tiles_h_ = (cur_.h + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(tiles_w_) * static_cast<size_t>(tiles_h_), 0);
    // Pair the frame's draws with the last frame's, in order: a draw the same in both (texture,
    // modes, clip, every vertex) is matched to the first such one after the last match. Every
    // pixel that only matched draws touch got the same draws in the same order both times; the
    // draws left over mark where the picture changed.
    std::unordered_map<uint64_t, std::vector<uint32_t>> by_hash;
    by_hash.reserve(prev_.cmds.size() * 2);
    for (uint32_t i = 0; i < prev_.cmds.size(); ++i) by_hash[prev_.cmds[i].hash].push_back(i);
    std::vector<uint8_t> prev_used(prev_.cmds.size(), 0);
    int64_t last = -1;
    marked_ = 0;
    changed_draws_.clear();
    first_change_.assign(tiles_.size(), kNoDraw);
    top_change_.assign(tiles_.size(), 0);
    top_ = &top_change_;
    std::vector<uint32_t> prev_to_cur(prev_.cmds.size(), kNoDraw);
    std::vector<uint8_t> cover_ok(cur_.cmds.size(), 0);
    for (const Command& c : cur_.cmds) {
        const uint32_t index = static_cast<uint32_t>(&c - cur_.cmds.data());
        bool matched = false;
        auto it = by_hash.find(c.hash);
        if (it != by_hash.end()) {
            const auto& cands = it->second;
            for (auto k = std::upper_bound(cands.begin(), cands.end(), last); k != cands.end(); ++k) {
                if (!same_command(cur_, c, prev_, prev_.cmds[*k])) continue;
                matched = true;
                last = *k;
                prev_used[*k] = 1;
                prev_to_cur[*k] = index;
                break;
            }
        }
        if (c.box.w <= 0) continue;  // draws nothing, whatever it is
        marking_ = index;
        above_ = index + 1;  // a draw hides this change from index + 1 up
        const size_t before = marked_;
        if (!matched) {
            mark_triangles(cur_, c);
            changed_draws_.push_back(index);
        } else if (c.tex) {
            auto ch = changed_.find(c.tex);
            if (ch != changed_.end()) {
                mark_texels(cur_, c, ch->second);
                if (marked_ != before) changed_draws_.push_back(index);
            } else {
                cover_ok[index] = 1;
            }
        } else {
            cover_ok[index] = 1;
        }
    }
    marking_ = kNoDraw;
    // A draw gone from the last frame lay under the next draw kept from it.
    uint32_t next_kept = static_cast<uint32_t>(cur_.cmds.size());
    for (uint32_t i = static_cast<uint32_t>(prev_.cmds.size()); i-- > 0;) {
        if (prev_used[i]) {
            next_kept = prev_to_cur[i];
            continue;
        }
        above_ = next_kept;
        mark_triangles(prev_, prev_.cmds[i]);
    }
    top_ = nullptr;
    drop_hidden(cur_, cover_ok, tiles_, top_change_);
    // Mostly changed: one pass over everything costs less than many.
    return marked_ * 4 < tiles_.size() * 3;
}

std::vector<SDL_Rect> Recorder::damage_rects(const std::vector<uint8_t>& tiles, size_t max_passes) const {
    // Runs of marked cells in each row of a grid of cells `tile` pixels wide, joined with the run
    // just above when they line up, in pixels.
    auto pieces = [](const std::vector<uint8_t>& grid, int gw, int gh, int tile) {
        std::vector<SDL_Rect> out = marked_runs(grid.data(), gw, gh);
        for (SDL_Rect& r : out) r = SDL_Rect{r.x * tile, r.y * tile, r.w * tile, r.h * tile};
        return out;
    };
    // Pieces close to each other (in row order) become one pass when that adds few pixels; then,
    // while there are too many passes, the neighbours whose union adds the fewest pixels.
    constexpr size_t kWindow = 12;
    auto merge_neighbours = [](std::vector<SDL_Rect>& rects) {
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size() && j <= i + kWindow;) {
                const SDL_Rect u = unite(rects[i], rects[j]);
                if (area(u) - area(rects[i]) - area(rects[j]) <= kMergeSlack) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        }
    };
    // Too many pieces: the same on cells twice as wide, each marked where one of its four is.
    std::vector<SDL_Rect> rects;
    std::vector<uint8_t> grid = tiles;
    int gw = tiles_w_, gh = tiles_h_;
    for (int tile = kTile;; tile *= 2) {
        rects = pieces(grid, gw, gh, tile);
        if (rects.size() <= kMaxPieces || tile >= kCoarsestTile) break;
        const int nw = (gw + 1) / 2, nh = (gh + 1) / 2;
        std::vector<uint8_t> coarser(static_cast<size_t>(nw) * static_cast<size_t>(nh), 0);
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                coarser[static_cast<size_t>((y / 2) * nw + x / 2)] |= grid[static_cast<size_t>(y * gw + x)];
        grid = std::move(coarser);
        gw = nw, gh = nh;
    }
    merge_neighbours(rects);
    // Each rect's best partner among the next kWindow, kept from one merge to the next: a merge
    // of i and j changes only the choices of the rects from i - kWindow to j.
    std::vector<int64_t> best_extra(rects.size());
    std::vector<size_t> best_j(rects.size());
    auto best_for = [&](size_t i) {
        best_extra[i] = INT64_MAX;
        for (size_t j = i + 1; j < rects.size() && j <= i + kWindow; ++j) {
            const int64_t extra = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
            if (extra < best_extra[i]) best_extra[i] = extra, best_j[i] = j - i;
        }
    };
    for (size_t i = 0; i < rects.size(); ++i) best_for(i);
    while (rects.size() > std::max<size_t>(1, max_passes)) {
        size_t bi = 0;
        for (size_t i = 1; i < rects.size(); ++i)
            if (best_extra[i] < best_extra[bi]) bi = i;
        const size_t bj = bi + best_j[bi];
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        best_extra.erase(best_extra.begin() + static_cast<std::ptrdiff_t>(bj));
        best_j.erase(best_j.begin() + static_cast<std::ptrdiff_t>(bj));
        for (size_t i = bi > kWindow ? bi - kWindow : 0; i < std::min(bj + 1, rects.size()); ++i) best_for(i);
    }
    const SDL_Rect whole{0, 0, cur_.w, cur_.h};
    for (SDL_Rect& r : rects)
        if (!SDL_IntersectRect(&r, &whole, &r)) r = SDL_Rect{};
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    return rects;
}

bool Recorder::same_command(const Frame& fa, const Command& c, const Frame& fb, const Command& o) const {
    return c.hash == o.hash && o.tex == c.tex && o.mode == c.mode && o.scale == c.scale && o.nv == c.nv &&
           o.ni == c.ni && o.clipped == c.clipped &&
           (!c.clipped ||
            (o.clip.x == c.clip.x && o.clip.y == c.clip.y && o.clip.w == c.clip.w && o.clip.h == c.clip.h)) &&
           same_draw(fa.verts, fa.indices, fb.verts, fb.indices, c.v0, c.i0, o.v0, o.i0, c.nv, c.ni);
}

size_t Recorder::paired_draw(const Frame& f, size_t from, const Command& still) const {
    return paired_draw(f, from, still, base_);
}

size_t Recorder::paired_draw(const Frame& f, size_t from, const Command& kept, const Frame& of) const {
    // A few draws' look-ahead: draws that appeared in between shift the rest up.
    constexpr size_t kLookAhead = 8;
    for (size_t k = from; k < f.cmds.size() && k < from + kLookAhead; ++k)
        if (same_command(f, f.cmds[k], of, kept)) return k;
    return SIZE_MAX;
}

size_t Recorder::mark_base_bad() {
    if (base_.w != cur_.w || base_.h != cur_.h || base_.cmds.size() != base_n_) return SIZE_MAX;
    bad_.assign(tiles_.size(), 0);
    MarkInto into(*this, bad_);
    std::vector<uint32_t> top(bad_.size(), 0);
    std::vector<uint8_t> cover_ok(cur_.cmds.size(), 0);
    top_ = &top;
    // The still picture's draws paired with this frame's in order: each with the same draw here,
    // the next one or one of the few after it (draws that appeared in between, as a picture
    // faded in from nothing, shift the rest up). What is left over on either side, gone,
    // changed or new, is a hole where it lies; the still picture then stands for this frame's
    // draws up to the last one paired (base_end_).
    size_t i = 0;  // this frame's next draw
    for (size_t j = 0; j < base_n_; ++j) {
        const Command& o = base_.cmds[j];
        const size_t m = paired_draw(cur_, i, o);
        if (m == SIZE_MAX) {
            above_ = static_cast<uint32_t>(i);  // hidden by a draw kept from here up
            mark_triangles(base_, o);
            continue;
        }
        for (; i < m; ++i) {
            above_ = static_cast<uint32_t>(i + 1);
            mark_triangles(cur_, cur_.cmds[i]);
        }
        const Command& c = cur_.cmds[m];
        above_ = static_cast<uint32_t>(m + 1);
        auto it = c.tex ? base_changed_.find(c.tex) : base_changed_.end();
        if (it != base_changed_.end())
            mark_texels(cur_, c, it->second);
        else
            cover_ok[m] = 1;
        i = m + 1;
    }
    base_end_ = i;
    top_ = nullptr;
    drop_hidden(cur_, cover_ok, bad_, top);
    return marked_;
}

size_t Recorder::choose_still_end(double& cost_kept, double& cost_new) {
    // Where a still picture of the first n draws pays most, judged by this frame's changes as
    // the likely next ones: a changed tile costs a copy plus the draws over it from n up, or, in a
    // hole (a draw under n changed there), every draw over it. The draws over a cell are counted
    // on a coarse grid from the boxes of their pictures.
    const int cw = (cur_.w + kCostCell - 1) / kCostCell, ch = (cur_.h + kCostCell - 1) / kCostCell;
    const size_t cells = static_cast<size_t>(cw) * static_cast<size_t>(ch);
    constexpr int kPer = kCostCell / kTile;   // tiles per cell side
    std::vector<uint16_t> damaged(cells, 0);  // changed tiles in the cell
    std::vector<uint32_t> first(cells, kNoDraw), depth(cells, 0), above(cells, 0);
    std::vector<uint8_t> hole(cells, 0);
    for (int ty = 0; ty < tiles_h_; ++ty)
        for (int tx = 0; tx < tiles_w_; ++tx) {
            const size_t t = static_cast<size_t>(ty * tiles_w_ + tx);
            if (!tiles_[t]) continue;
            const size_t cell = static_cast<size_t>((ty / kPer) * cw + tx / kPer);
            ++damaged[cell];
            first[cell] = std::min(first[cell], first_change_[t]);
            if (!bad_.empty() && bad_[t]) hole[cell] = 1;
        }
    // Each draw's cells (the boxes of its quads, for a run of many).
    std::vector<SDL_Rect> boxes;
    std::vector<uint32_t> box_end(cur_.cmds.size(), 0);
    auto cell_box = [&](float x0, float y0, float x1, float y1) {
        SDL_Rect r;
        r.x = std::clamp(static_cast<int>(x0) / kCostCell, 0, cw - 1);
        r.y = std::clamp(static_cast<int>(y0) / kCostCell, 0, ch - 1);
        r.w = std::clamp(static_cast<int>(x1) / kCostCell, 0, cw - 1) - r.x + 1;
        r.h = std::clamp(static_cast<int>(y1) / kCostCell, 0, ch - 1) - r.y + 1;
        boxes.push_back(r);
    };
    for (size_t i = 0; i < cur_.cmds.size(); ++i) {
        const Command& c = cur_.cmds[i];
        // A picture drawn as the parts of its shape, which do not overlap, is one layer over its
        // box.
        if (c.box.w > 0 && c.ni > 6 && c.ni <= 6 * 64 && !c.parts) {
            for (uint32_t t = 0; t + 5 < c.ni; t += 6) {
                const SDL_FRect a = triangle_box(cur_, c, t), b = triangle_box(cur_, c, t + 3);
                const float x0 = std::max(std::min(a.x, b.x), static_cast<float>(c.box.x));
                const float y0 = std::max(std::min(a.y, b.y), static_cast<float>(c.box.y));
                const float x1 =
                    std::min(std::max(a.x + a.w, b.x + b.w), static_cast<float>(c.box.x + c.box.w - 1));
                const float y1 =
                    std::min(std::max(a.y + a.h, b.y + b.h), static_cast<float>(c.box.y + c.box.h - 1));
                if (x1 >= x0 && y1 >= y0) cell_box(x0, y0, x1, y1);
            }
        } else if (c.box.w > 0) {
            cell_box(static_cast<float>(c.box.x), static_cast<float>(c.box.y),
                     static_cast<float>(c.box.x + c.box.w - 1), static_cast<float>(c.box.y + c.box.h - 1));
        }
        box_end[i] = static_cast<uint32_t>(boxes.size());
    }
    auto add = [&](std::vector<uint32_t>& grid, size_t i) {
        for (uint32_t b = i ? box_end[i - 1] : 0; b < box_end[i]; ++b) {
            const SDL_Rect& r = boxes[b];
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++grid[static_cast<size_t>(y * cw + x)];
        }
    };
    for (size_t i = 0; i < cur_.cmds.size(); ++i) add(depth, i);
    double none = 0;
    for (size_t k = 0; k < cells; ++k) none += static_cast<double>(damaged[k]) * depth[k];
    // From the top down, the draws over each cell from i up; the ends worth weighing are the
    // changed draws and the still picture there is.
    std::vector<uint8_t> weigh(cur_.cmds.size() + 1, 0);
    for (uint32_t i : changed_draws_) weigh[i] |= 1;
    if (base_n_ > 0 && base_end_ < weigh.size()) weigh[base_end_] |= 2;
    size_t best = 0;
    double best_cost = none;
    cost_kept = none;
    for (size_t i = cur_.cmds.size(); i-- > 0;) {
        add(above, i);
        if (!weigh[i] || i < kWorthKeeping) continue;
        double with_holes = 0, fresh = 0;  // holes: the kept picture's, or where draws under i changed
        for (size_t k = 0; k < cells; ++k) {
            if (!damaged[k]) continue;
            const double d = damaged[k];
            fresh += d * (first[k] < i ? depth[k] : 1 + above[k]);
            if (weigh[i] & 2) with_holes += d * (hole[k] ? depth[k] : 1 + above[k]);
        }
        if (weigh[i] & 2) cost_kept = with_holes;
        if ((weigh[i] & 1) && fresh < best_cost) best_cost = fresh, best = i;
    }
    cost_new = best_cost;
    return best;
}

double Recorder::draw_cost(const Command& c) const {
    const double screen = static_cast<double>(cur_.w) * static_cast<double>(cur_.h);
    if (c.box.w <= 0 || screen <= 0) return 0;
    return static_cast<double>(area(c.box)) / screen * (c.mode == SDL_BLENDMODE_NONE ? kOpaqueShare : 1.0);
}

bool Recorder::spread_step(size_t bad) {
    // The kept still picture goes on where it holds all through; otherwise it starts again.
    const size_t n = cur_.cmds.size();
    const bool holds = base_n_ > 0 && bad == 0 && base_end_ <= n;
    const size_t from = holds ? base_end_ : 0;
    double rest = 0;
    for (size_t i = from; i < n; ++i) rest += draw_cost(cur_.cmds[i]);
    // What is left fits this frame (with the copy of the still picture): the frame is shown.
    if (rest + (from ? kOpaqueShare : 0) <= kSpreadBudget) return false;
    double cost = 0;
    size_t end = from;
    while (end < n && (end == from || cost + draw_cost(cur_.cmds[end]) <= kSpreadBudget))
        cost += draw_cost(cur_.cmds[end++]);
    if (!holds) base_n_ = 0;
    if (!bake(end)) {
        base_n_ = 0;
        return false;
    }
    return true;
}

Recorder::MarkInto::MarkInto(Recorder& r, std::vector<uint8_t>& grid)
    : r_(r), mark_(r.mark_), marked_(r.marked_), top_(r.top_), marking_(r.marking_) {
    r.mark_ = &grid;
    r.marked_ = 0;
    r.top_ = nullptr;
    r.marking_ = kNoDraw;
}

Recorder::MarkInto::~MarkInto() {
    r_.mark_ = mark_;
    r_.marked_ = marked_;
    r_.top_ = top_;
    r_.marking_ = marking_;
}

bool Recorder::still_patch(size_t n, std::vector<SDL_Rect>& rects) {
    // Where draws [0, n) of this frame differ from the kept still picture, which stands for its
    // draws [0, base_end_): its holes (bad_, this frame's) and, for a lower end, where the draws
    // between the two ends lie (for a higher end the draws above the kept end are drawn over the
    // mended picture). False when most of it differs: it is drawn whole then.
    std::vector<uint8_t> grid = bad_.size() == tiles_.size() ? bad_ : std::vector<uint8_t>(tiles_.size(), 0);
    {
        MarkInto into(*this, grid);
        for (size_t i = n; i < base_end_ && i < cur_.cmds.size(); ++i) mark_triangles(cur_, cur_.cmds[i]);
    }
    size_t marked = 0;
    for (uint8_t t : grid) marked += t;
    if (marked * 4 >= grid.size() * 3) return false;
    rects = damage_rects(grid, kMaxPasses);
    return true;
}

bool Recorder::base_texture() {
    int bw = 0, bh = 0;
    if (base_tex_ &&
        (SDL_QueryTexture(base_tex_, nullptr, nullptr, &bw, &bh) != 0 || bw != cur_.w || bh != cur_.h)) {
        SDL_DestroyTexture(base_tex_);
        base_tex_ = nullptr;
    }
    if (!base_tex_) {
        base_n_ = 0;
        base_tex_ =
            SDL_CreateTexture(r_.sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, cur_.w, cur_.h);
        if (!base_tex_) return false;
        SDL_SetTextureBlendMode(base_tex_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(base_tex_, SDL_ScaleModeNearest);
    }
    return true;
}

void Recorder::copy_draws(Frame& to, const Frame& from, size_t n) {
    to.clear();
    to.w = from.w;
    to.h = from.h;
    for (size_t i = 0; i < n && i < from.cmds.size(); ++i) {
        Command c = from.cmds[i];
        const uint32_t v0 = c.v0, i0 = c.i0;
        c.v0 = static_cast<uint32_t>(to.verts.size());
        c.i0 = static_cast<uint32_t>(to.indices.size());
        to.verts.insert(to.verts.end(), from.verts.begin() + v0, from.verts.begin() + v0 + c.nv);
        to.indices.insert(to.indices.end(), from.indices.begin() + i0, from.indices.begin() + i0 + c.ni);
        to.cmds.push_back(c);
    }
}

std::vector<double> Recorder::row_costs(const Frame& f, size_t n) const {
    // What each row of tiles costs to draw, from the boxes of the draws, in screenfuls.
    const double screen = static_cast<double>(f.w) * static_cast<double>(f.h);
    std::vector<double> row(static_cast<size_t>(std::max(tiles_h_, 0)), 0.0);
    for (size_t i = 0; i < n && i < f.cmds.size(); ++i) {
        const Command& c = f.cmds[i];
        if (c.box.w <= 0 || screen <= 0) continue;
        const double add = static_cast<double>(c.box.w) * kTile *
                           (c.mode == SDL_BLENDMODE_NONE ? kOpaqueShare : 1.0) / screen;
        for (int ty = c.box.y / kTile; ty < std::min(tiles_h_, (c.box.y + c.box.h + kTile - 1) / kTile); ++ty)
            row[static_cast<size_t>(ty)] += add;
    }
    return row;
}

bool Recorder::can_mend(size_t n, std::vector<SDL_Rect>& rects) {
    return base_n_ > 0 && base_.w == cur_.w && base_.h == cur_.h && base_.cmds.size() == base_n_ &&
           cur_.cmds.size() >= base_end_ && cur_.cmds.size() >= n && still_patch(n, rects);
}

bool Recorder::grow_start(size_t n) {
    if (n > cur_.cmds.size()) return false;
    // A kept still picture mended where it differs costs that part only: at once.
    std::vector<SDL_Rect> rects;
    if (can_mend(n, rects)) return false;
    double total = 0;
    for (double r : row_costs(cur_, n)) total += r;
    if (total <= kSpreadBudget || !base_texture()) return false;
    copy_draws(grow_, cur_, n);
    grow_rows_.assign(static_cast<size_t>(tiles_h_), 0);
    grow_frames_ = 0;
    growing_ = true;
    base_n_ = base_end_ = 0;  // the kept picture is drawn over from now on
    return true;
}

bool Recorder::grow_follow() {
    const size_t n = grow_.cmds.size();
    if (grow_.w != cur_.w || grow_.h != cur_.h || cur_.cmds.size() < n ||
        grow_rows_.size() != static_cast<size_t>(tiles_h_) || ++grow_frames_ > kGrowFramesAllowed)
        return false;
    // A draw in it that changed (something moving slowly, a picture updated) is drawn again
    // where it was and where it is: the rows of both.
    bool changed = false;
    auto undo = [this](const SDL_Rect& box) {
        if (box.w <= 0) return;
        for (int ty = box.y / kTile; ty < std::min(tiles_h_, (box.y + box.h + kTile - 1) / kTile); ++ty)
            grow_rows_[static_cast<size_t>(ty)] = 0;
    };
    for (size_t i = 0; i < n; ++i) {
        const Command& g = grow_.cmds[i];
        const Command& c = cur_.cmds[i];
        if (same_command(cur_, c, grow_, g) && !(g.tex && changed_.count(g.tex))) continue;
        undo(g.box);
        undo(c.box);
        changed = true;
    }
    if (changed) copy_draws(grow_, cur_, n);
    return true;
}

bool Recorder::grow_step() {
    const size_t n = grow_.cmds.size();
    SDL_Texture* frame = SDL_GetRenderTarget(r_.sdl_);
    if (SDL_SetRenderTarget(r_.sdl_, base_tex_) != 0) {
        growing_ = false;
        return false;
    }
    // The rows not drawn yet, from the top, up to about kSpreadBudget screenfuls. This frame's
    // first n draws are the grown ones (grow_follow): drawn from this frame's record.
    const std::vector<double> row = row_costs(grow_, n);
    double cost = 0;
    replaying_ = true;
    Clip clip_state;
    for (int ty = 0; ty < tiles_h_ && cost < kSpreadBudget;) {
        if (grow_rows_[static_cast<size_t>(ty)]) {
            ++ty;
            continue;
        }
        int end = ty;
        while (end < tiles_h_ && !grow_rows_[static_cast<size_t>(end)] &&
               (end == ty || cost + row[static_cast<size_t>(end)] <= kSpreadBudget)) {
            cost += row[static_cast<size_t>(end)];
            grow_rows_[static_cast<size_t>(end++)] = 1;
        }
        const SDL_Rect band{0, ty * kTile, cur_.w, std::min(cur_.h, end * kTile) - ty * kTile};
        draw_pass(band, hidden_below(band, n), n, clip_state);
        ty = end;
    }
    replaying_ = false;
    const bool done = std::all_of(grow_rows_.begin(), grow_rows_.end(), [](uint8_t d) { return d != 0; });
    if (done) {
        // Wait for the picture to be drawn before anything reads it.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        apply_clip(nullptr);
        SDL_RenderReadPixels(r_.sdl_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    }
    SDL_SetRenderTarget(r_.sdl_, frame);
    apply_clip(r_.clipped_ ? &r_.clip_ : nullptr);
    if (!done) return false;
    growing_ = false;
    base_n_ = base_end_ = n;
    std::swap(base_, grow_);
    grow_.clear();
    base_changed_.clear();
    return true;
}

bool Recorder::bake(size_t n) {
    growing_ = false;
    if (!base_texture()) return false;
    SDL_Texture* frame = SDL_GetRenderTarget(r_.sdl_);
    // A kept still picture that this frame was compared with is mended where it differs from
    // the new one; otherwise the new one is drawn whole.
    std::vector<SDL_Rect> rects;
    const bool mend = can_mend(n, rects);
    if (SDL_SetRenderTarget(r_.sdl_, base_tex_) != 0) return false;
    if (!mend) {
        draw_commands(cur_, 0, n);
    } else {
        // The kept picture mended up to the lower of the two ends, then the draws above the kept
        // end drawn over it.
        const size_t low = std::min(n, base_end_);
        replaying_ = true;
        Clip clip_state;
        for (const SDL_Rect& r : rects) draw_pass(r, hidden_below(r, low), low, clip_state);
        replaying_ = false;
        draw_commands(cur_, base_end_, n);
    }
    // Wait for the picture to be drawn before anything reads it.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    apply_clip(nullptr);
    SDL_RenderReadPixels(r_.sdl_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    SDL_SetRenderTarget(r_.sdl_, frame);
    base_n_ = n;
    base_end_ = n;
    // What it was made of, to tell later frames where it still holds.
    copy_draws(base_, cur_, n);
    base_changed_.clear();
    return true;
}

void Recorder::draw_commands(const Frame& f, size_t from, size_t to) {
    replaying_ = true;
    const SDL_Rect whole{0, 0, f.w, f.h};
    for (size_t i = from; i < to && i < f.cmds.size(); ++i) {
        const Command& c = f.cmds[i];
        if (c.box.w <= 0) continue;
        apply_clip(c.clipped ? &c.clip : &whole);
        submit(c.tex, c.mode, c.scale, &f.verts[c.v0], static_cast<int>(c.nv), &f.indices[c.i0],
               static_cast<int>(c.ni));
    }
    replaying_ = false;
}

namespace {
// Whether command `c` of `f` is an axis-aligned quad over every pixel of a w x h target: two
// triangles on the four corners of a rectangle that takes the target in, meeting on a diagonal.
bool covers_target(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices, uint32_t v0,
                   uint32_t nv, uint32_t i0, uint32_t ni, int w, int h) {
    if (nv != 4 || ni != 6) return false;
    float x0 = verts[v0].position.x, x1 = x0, y0 = verts[v0].position.y, y1 = y0;
    for (uint32_t i = 0; i < 4; ++i) {
        const SDL_FPoint p = verts[v0 + i].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x0 > 0 || y0 > 0 || x1 < static_cast<float>(w) || y1 < static_cast<float>(h)) return false;
    int corner[4];  // 0 to 3: bit 0 right, bit 1 bottom
    int seen = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        const SDL_FPoint p = verts[v0 + i].position;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        corner[i] = (p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0);
        seen |= 1 << corner[i];
    }
    if (seen != 0xf) return false;
    // Each triangle leaves one corner out; the two left out must be opposite.
    int left_out[2];
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            const int idx = indices[i0 + t * 3 + k];
            if (idx < 0 || static_cast<uint32_t>(idx) >= nv) return false;
            used |= 1 << corner[idx];
        }
        if (__builtin_popcount(used) != 3) return false;
        left_out[t] = __builtin_ctz(~used & 0xf);
    }
    return (left_out[0] ^ left_out[1]) == 3;
}
}  // namespace

namespace {
// The rows of `from` (a render target) into `to`, both width x height, upside down, through memory a
// band at a time: for the rasteriser (llvmpipe) a drawn screenful costs several times reading it
// back and writing it (BM_PhotoCaptureFrame). Byte for byte what the drawn copy gives (one texel a
// pixel). Bands of 32 rows keep SDL's own buffer for each read under the allocator's threshold for
// blocks from the system, so it is reused warm (larger bands are mostly new pages). False when SDL
// refuses a step: then draw the copy.
bool copy_upside_down(SDL_Renderer* sdl, SDL_Texture* from, SDL_Texture* to, int width, int height) {
    constexpr int kBand = 32;
    const int pitch = width * 4;
    std::vector<uint8_t> band(static_cast<size_t>(pitch) * kBand), flipped(band.size());
    SDL_Texture* const was = SDL_GetRenderTarget(sdl);
    bool ok = SDL_SetRenderTarget(sdl, from) == 0;
    for (int y = 0; ok && y < height; y += kBand) {
        const int n = std::min(kBand, height - y);
        const SDL_Rect rows{0, y, width, n};
        ok = SDL_RenderReadPixels(sdl, &rows, SDL_PIXELFORMAT_ABGR8888, band.data(), pitch) == 0;
        for (int i = 0; ok && i < n; ++i)
            std::memcpy(flipped.data() + static_cast<size_t>(n - 1 - i) * pitch,
                        band.data() + static_cast<size_t>(i) * pitch, static_cast<size_t>(pitch));
        const SDL_Rect dst{0, height - y - n, width, n};
        ok = ok && SDL_UpdateTexture(to, &dst, flipped.data(), pitch) == 0;
    }
    SDL_SetRenderTarget(sdl, was);
    return ok;
}
}  // namespace

bool Recorder::draw_scene_from_still(Node& scene, SDL_Texture* target, int width, int height) {
    if (recording_ || !r_.targets_.empty() || !target || !base_tex_ || base_n_ < 2 || base_.w != width ||
        base_.h != height || base_.cmds.size() != base_n_)
        return false;
    if (!capture_over(scene, target, width, height, base_, base_tex_, true)) return false;
    ++captures_from_still_;
    return true;
}

bool Recorder::draw_scene_from_last_frame(Node& scene, SDL_Texture* target, int width, int height) {
    // The window shows the last frame drawn, whole, unless frames went unshown or something drew
    // over it since (then its textures or pixels are not known).
    if (recording_ || !r_.targets_.empty() || !target || !have_prev_ || invalidated_ || deferred_ ||
        after_deferred_ || prev_.w != width || prev_.h != height || prev_.cmds.size() < 2 ||
        (retained_ && !frame_tex_))
        return false;
    if (!capture_over(scene, target, width, height, prev_, retained_ ? frame_tex_ : nullptr, false))
        return false;
    ++captures_from_last_frame_;
    return true;
}

bool Recorder::capture_over(Node& scene, SDL_Texture* target, int width, int height, const Frame& kept,
                            SDL_Texture* kept_tex, bool still) {
    if (!(frame_view_ == Transform{1, 0, 0, -1, 0, static_cast<float>(height)})) return false;
    r_.flush();
    // The scene's draws as a frame would record them.
    Frame rec;
    rec.w = width;
    rec.h = height;
    std::swap(cur_, rec);
    const Transform saved_view = r_.view_;
    const int saved_w = r_.target_w_, saved_h = r_.target_h_;
    const bool saved_clipped = r_.clipped_;
    const SDL_Rect saved_clip = r_.clip_;
    r_.view_ = frame_view_;
    r_.target_w_ = width;
    r_.target_h_ = height;
    r_.clipped_ = false;
    recording_ = true;
    r_.clear(Color4B(0, 0, 0, 255));  // as a frame starts
    r_.draw_node(scene);
    r_.flush();
    recording_ = false;
    std::swap(cur_, rec);
    r_.view_ = saved_view;
    r_.target_w_ = saved_w;
    r_.target_h_ = saved_h;
    r_.clipped_ = saved_clipped;
    r_.clip_ = saved_clip;
    // The kept picture's draws paired with the capture's in order, as a frame pairs them (the
    // controls hidden for a capture are draws gone from under it): where a draw is left over on
    // either side, or its picture changed since, the capture is drawn from scratch (a hole).
    // The draw over the frame's black must hide it everywhere, as it hides what the target held.
    // The draws that make holes: (one of the capture's, its index) or (one of the kept ones).
    std::vector<std::pair<bool, size_t>> differ;
    size_t i = 0;
    for (size_t j = 0; j < kept.cmds.size(); ++j) {
        const Command& o = kept.cmds[j];
        const size_t m = paired_draw(rec, i, o, kept);
        if (m == SIZE_MAX) {
            differ.emplace_back(false, j);
            continue;
        }
        for (; i < m; ++i) differ.emplace_back(true, i);
        const Command& c = rec.cmds[m];
        if (c.tex && ((still && base_changed_.count(c.tex)) || changed_.count(c.tex)))
            differ.emplace_back(true, m);
        i = m + 1;
    }
    // The still picture stands for the draws paired with it, and what lies above is drawn over
    // everything; the last frame stands for all of its draws, and a draw new on top is a hole.
    if (!still)
        for (; i < rec.cmds.size(); ++i) differ.emplace_back(true, i);
    const size_t kept_end = i;
    if (rec.cmds.size() < 2 || kept_end < 2) return false;
    // Where they lie, in the frame's tiles (a run of many pieces, as particles, piece by piece),
    // as at most a frame's passes.
    std::vector<SDL_Rect> holes;
    {
        std::swap(cur_, rec);
        const int saved_tw = tiles_w_, saved_th = tiles_h_;
        tiles_w_ = (width + kTile - 1) / kTile;
        tiles_h_ = (height + kTile - 1) / kTile;
        std::vector<uint8_t> grid(static_cast<size_t>(tiles_w_) * static_cast<size_t>(tiles_h_), 0);
        {
            MarkInto into(*this, grid);
            for (const auto& [mine, k] : differ)
                mark_triangles(mine ? cur_ : kept, (mine ? cur_ : kept).cmds[k]);
        }
        holes = damage_rects(grid, kMaxPasses);
        tiles_w_ = saved_tw;
        tiles_h_ = saved_th;
        std::swap(cur_, rec);
    }
    int64_t hole_area = 0;
    for (const SDL_Rect& r : holes) hole_area += area(r);
    if (hole_area * 4 > static_cast<int64_t>(width) * height) return false;
    const Command& first = rec.cmds[1];
    if (first.mode != SDL_BLENDMODE_NONE || first.clipped ||
        !covers_target(rec.verts, rec.indices, first.v0, first.nv, first.i0, first.ni, width, height) ||
        !same_command(rec, first, kept, kept.cmds[1]))
        return false;
    // The kept picture turned the target's way up (its rows bottom-up), texel for pixel; the
    // window's own picture can only be read back.
    const bool copied = copy_upside_down(r_.sdl_, kept_tex, target, width, height);
    if (!copied && !kept_tex) return false;
    if (!r_.begin_target(target, width, height, Transform::identity())) return false;
    replaying_ = true;
    apply_clip(nullptr);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (copied) {
        note_texture_changed(target, nullptr);
    } else {
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Vertex v[4] = {{{0, 0}, white, {0, 1}},
                                 {{w, 0}, white, {1, 1}},
                                 {{0, h}, white, {0, 0}},
                                 {{w, h}, white, {1, 0}}};
        const int idx[6] = {0, 1, 2, 1, 3, 2};
        submit(kept_tex, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest, v, 4, idx, 6);
    }
    for (SDL_Vertex& vx : rec.verts) vx.position.y = h - vx.position.y;
    const auto flipped = [height](SDL_Rect r) {
        r.y = height - (r.y + r.h);
        return r;
    };
    auto draw = [&](size_t j, const SDL_Rect* within) {
        const Command& c = rec.cmds[j];
        if (c.box.w <= 0) return;
        SDL_Rect clip = within ? flipped(*within) : SDL_Rect{0, 0, width, height};
        const SDL_Rect own = flipped(c.clip);
        if (c.clipped && !SDL_IntersectRect(&clip, &own, &clip)) return;
        apply_clip(&clip);
        submit(c.tex, c.mode, c.scale, &rec.verts[c.v0], static_cast<int>(c.nv), &rec.indices[c.i0],
               static_cast<int>(c.ni));
    };
    // The holes from scratch, then what lies above the still part over everything.
    for (const SDL_Rect& hole : holes)
        for (size_t j = 0; j < kept_end; ++j) {
            SDL_Rect in;
            if (SDL_IntersectRect(&rec.cmds[j].box, &hole, &in)) draw(j, &hole);
        }
    for (size_t j = kept_end; j < rec.cmds.size(); ++j) draw(j, nullptr);
    apply_clip(nullptr);
    replaying_ = false;
    r_.end_target();
    return true;
}

bool Recorder::check_last_frame(int* first_x, int* first_y) {
    // Only a frame just shown: while a new scene's picture is being made the window shows an
    // older one, whose textures may be gone.
    if (deferred_ || !have_prev_ || recording_ || prev_.w <= 0 || prev_.h <= 0) return true;
    r_.flush();
    SDL_Texture* saved = SDL_GetRenderTarget(r_.sdl_);
    if (SDL_SetRenderTarget(r_.sdl_, retained_ ? frame_tex_ : nullptr) != 0) return true;
    const size_t bytes = static_cast<size_t>(prev_.w) * static_cast<size_t>(prev_.h) * 4;
    std::vector<uint8_t> kept(bytes), whole(bytes);
    bool ok = SDL_RenderReadPixels(r_.sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, kept.data(), prev_.w * 4) == 0;
    draw_commands(prev_, 0, prev_.cmds.size());
    ok = ok &&
         SDL_RenderReadPixels(r_.sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, whole.data(), prev_.w * 4) == 0;
    SDL_SetRenderTarget(r_.sdl_, saved);
    apply_clip(r_.clipped_ ? &r_.clip_ : nullptr);
    if (!ok) return true;  // nothing to compare
    for (size_t i = 0; i < bytes; ++i) {
        if (kept[i] == whole[i]) continue;
        if (first_x) *first_x = static_cast<int>((i / 4) % static_cast<size_t>(prev_.w));
        if (first_y) *first_y = static_cast<int>((i / 4) / static_cast<size_t>(prev_.w));
        return false;
    }
    return true;
}

size_t Recorder::hidden_below(const SDL_Rect& pass, size_t end) const {
    // Nothing under a draw that hides the whole pass shows.
    for (size_t i = std::min(end, cur_.cmds.size()); i-- > 0;) {
        const Command& c = cur_.cmds[i];
        if (c.box.w <= 0 || c.box.x > pass.x || c.box.y > pass.y || c.box.x + c.box.w < pass.x + pass.w ||
            c.box.y + c.box.h < pass.y + pass.h)
            continue;
        if (cover_shape(cur_, c).covers(pass)) return i;
    }
    return 0;
}

void Recorder::draw_pass(const SDL_Rect& pass, size_t from, size_t to, Clip& clip_state) {
    for (size_t i = from; i < to && i < cur_.cmds.size(); ++i) {
        const Command& c = cur_.cmds[i];
        SDL_Rect where;
        if (c.box.w <= 0 || !SDL_IntersectRect(&c.box, &pass, &where)) continue;
        SDL_Rect clip = pass;
        if (c.clipped && !SDL_IntersectRect(&c.clip, &pass, &clip)) continue;
        const int* indices = &cur_.indices[c.i0];
        int ni = static_cast<int>(c.ni);
        if (c.ni > 6) {
            ni = triangles_in(cur_, c, clip, some_);
            if (ni == 0) continue;
            indices = some_.data();
        }
        clip_state.set(*this, clip);
        submit(c.tex, c.mode, c.scale, &cur_.verts[c.v0], static_cast<int>(c.nv), indices, ni);
    }
}

void Recorder::Clip::set(Recorder& r, const SDL_Rect& clip) {
    if (have && clip.x == last.x && clip.y == last.y && clip.w == last.w && clip.h == last.h) return;
    r.apply_clip(&clip);
    last = clip;
    have = true;
}

void Recorder::replay(const std::vector<SDL_Rect>& rects, size_t over_still) {
    replaying_ = true;
    Clip clip_state;
    const float fw = static_cast<float>(cur_.w), fh = static_cast<float>(cur_.h);
    for (const SDL_Rect& pass : rects) {
        if (pass.w <= 0 || pass.h <= 0) continue;
        ++passes_;
        redrawn_pixels_ += area(pass);
        const size_t hidden = hidden_below(pass, cur_.cmds.size());
        size_t first = hidden;
        if (static_cast<size_t>(&pass - rects.data()) < over_still && base_n_ > 0 && base_end_ > hidden &&
            base_tex_) {
            // The still part: a copy texel for pixel (no filtering, no blending).
            clip_state.set(*this, pass);
            const SDL_Color white{255, 255, 255, 255};
            const float x0 = static_cast<float>(pass.x), y0 = static_cast<float>(pass.y);
            const float x1 = static_cast<float>(pass.x + pass.w), y1 = static_cast<float>(pass.y + pass.h);
            const SDL_Vertex v[4] = {{{x0, y0}, white, {x0 / fw, y0 / fh}},
                                     {{x1, y0}, white, {x1 / fw, y0 / fh}},
                                     {{x0, y1}, white, {x0 / fw, y1 / fh}},
                                     {{x1, y1}, white, {x1 / fw, y1 / fh}}};
            const int idx[6] = {0, 1, 2, 1, 3, 2};
            submit(base_tex_, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest, v, 4, idx, 6);
            first = base_end_;
        }
        draw_pass(pass, first, cur_.cmds.size(), clip_state);
    }
    replaying_ = false;
}

}  // namespace engine
