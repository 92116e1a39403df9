#pragma once
// Redrawing only what changed. On a GPU a whole frame costs nothing; on a software rasteriser
// (Mesa's llvmpipe on a machine without one) every pixel of every picture costs, and most frames
// of this kind of game change a few spots of a still picture. So a frame drawn to the window
// (begin_frame .. end_frame) is recorded as a list of draws rather than sent at once; end_frame
// compares it with the last frame drawn and sends again only the draws over the parts that differ,
// clipped to those parts, over the pixels still there. An offscreen window (headless runs) keeps
// its pixels between frames; a real window is given a picture of its own that is drawn into and
// copied to the window whole at present. The pixels come out exactly as a whole redraw's (the
// scissor does not change what a pixel gets), which `Redraw::Whole` does every frame: SDL's
// software renderer always, others when asked (set_redraw). What a draw shows also depends on its
// texture: textures drawn into (render targets), updated or destroyed between two frames are
// noted (note_texture_changed, texture_destroyed) and the parts of the picture that show them are
// drawn again. Drawing into a render target is never recorded.
//
// What is not drawn again: a change under an unchanged draw that replaces every pixel there (a
// rectangle of opaque texels, see OpaqueBlocks, or of an opaque colour) does not show, and a pass
// starts at the highest draw that replaces all of its pixels. The draws under what keeps changing
// are kept as a still picture, ending where it saves most pixels drawn (judged from the frame's
// changes); where draws under its end change too, those holes are passes of their own drawn from
// scratch after the passes over the still picture, which may take them in. A new still picture is
// the kept one mended where the two differ (its holes; for a lower end, where the draws between
// the two ends lay) with the draws above the kept end drawn over it, and is drawn whole only when
// most of it differs. A pass sends only the triangles of a many-quad draw
// (particles, runs of pictures) that reach into it. A picture of an uneven shape is drawn
// upright as the parts of it that have something to see (Texture::shape), as a draw of its own
// known as one picture (Command::parts), so that its opaque part still hides what is under it.
//
// It is one module behind one seam: the renderer hands each draw of a window frame either to the
// GPU or, while this is on, to the recorder here (Renderer::recorder(); null while off). It pays
// on a software rasteriser only; on a GPU a whole frame costs less than the bookkeeping, and the
// picture of its own a real window needs is a full-screen copy at every present. Off, the
// renderer keeps none of it and no frame pays for any of it.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/types.h"

namespace engine {

class Node;
class Renderer;
struct OpaqueBlocks;

class Recorder {
  public:
    // retained: the window's picture is kept in a texture of its own, drawn into and copied to
    // the window whole at present (a real window, whose back buffer holds nothing dependable
    // after a swap); otherwise the window's own pixels are kept (an offscreen window).
    Recorder(Renderer& r, bool retained);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool retained() const { return retained_; }

    // The next frame is drawn whole (the window's pixels were lost or cannot be trusted).
    void invalidate() {
        invalidated_ = true;
        base_n_ = base_end_ = 0;
        growing_ = false;
    }
    // A new scene is running: its first picture, when it costs more than a frame should, is made
    // over a few frames while the window shows the last picture (deferred()), unless
    // draw_next_now() asks for the next frame at once (screenshots).
    void scene_changed() { spread_left_ = kSpreadFramesAllowed; }
    void draw_next_now() { draw_now_ = true; }
    bool deferred() const { return deferred_; }
    // Figures of the last frame: pixels sent again and the clipped passes that sent them (a whole
    // frame is one pass over every pixel), and how many of its first draws came from the still
    // picture under what moves.
    int64_t redrawn_pixels() const { return redrawn_pixels_; }
    int passes() const { return passes_; }
    int still_draws() const { return static_cast<int>(base_n_); }
    // A still picture too costly for one frame is being made a few rows a frame.
    bool growing_still() const { return growing_; }
    // Draws the last frame again whole over the kept picture and compares the two, byte for byte
    // (tests and --check-redraws). False, with the first pixel that differs, when they do not
    // match; the kept picture is then the whole redraw's. Nothing else changes.
    bool check_last_frame(int* first_x = nullptr, int* first_y = nullptr);

    // Draws `scene` as a frame would show it now into `target` (width x height pixels, rows
    // bottom-up as a RenderTexture holds them) by copying the still picture of the last frames
    // and drawing only the draws above it, when the scene's first draws are still the ones that
    // picture was made of and the first of them covers everything opaquely (so nothing under
    // it shows). A capture of a still scene then costs a copy and what lies above the still
    // part, not a whole drawing. False, with nothing drawn, when it cannot (no still picture,
    // another size or view, something under it changed): draw the scene whole then.
    bool draw_scene_from_still(Node& scene, SDL_Texture* target, int width, int height);
    // The same from the last frame the window shows (a capture soon after a change that left no
    // still picture, as a new backdrop under everything): that frame's picture copied, and from
    // scratch only where its draws and the scene's differ (what moved since, the hidden
    // controls). False, with nothing drawn, when the window's picture is not the last frame's
    // whole (frames not shown, nothing drawn yet, another size) or much of it differs.
    bool draw_scene_from_last_frame(Node& scene, SDL_Texture* target, int width, int height);
    // How many captures draw_scene_from_still() / draw_scene_from_last_frame() made (tests and
    // benchmarks).
    int captures_from_still() const { return captures_from_still_; }
    int captures_from_last_frame() const { return captures_from_last_frame_; }

  private:
    friend class Renderer;
    // ---- the seam (called by the renderer) ----
    // A window frame of w x h pixels starts; false when the window's picture cannot be kept
    // (the renderer then draws every frame whole without this).
    bool begin_frame(int w, int h, const Transform& view);
    // Sends what changed since the last frame (or everything).
    void end_frame();
    // Before the window is shown: a retained picture is copied to it.
    void present();
    bool recording() const;
    // A draw of the window frame, in window pixels; parts: one picture drawn as its shape's parts.
    void record(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts, int nv,
                const int* indices, int ni, bool parts);
    // The frame's clear, as a quad over the whole target drawn without blending (SDL's clear
    // ignores the clip, which a partial redraw needs).
    void record_clear(Color4B c);
    // Pixels of `tex` changed (a null rect: all of them).
    void note_texture_changed(SDL_Texture* tex, const SDL_Rect* texels);
    // Something was drawn straight onto the window's picture outside a frame.
    void drawn_outside_frame() {
        if (!replaying_) invalidated_ = true;
    }
    void apply_clip(const SDL_Rect* rect);
    void submit(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts, int nv,
                const int* indices, int ni);

    // One draw of a recorded frame: its vertices and indices (relative to v0) in the frame's arrays.
    struct Command {
        SDL_Texture* tex = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        bool parts = false;  // one picture drawn upright as the parts of its shape
        bool clipped = false;
        SDL_Rect clip{};
        uint32_t v0 = 0, nv = 0, i0 = 0, ni = 0;
        SDL_Rect box{};  // pixels it can touch (clip applied); w = 0 when none
        uint64_t hash = 0;
    };
    struct Frame {
        std::vector<Command> cmds;
        std::vector<SDL_Vertex> verts;
        std::vector<int> indices;
        int w = 0, h = 0;
        void clear() {
            cmds.clear();
            verts.clear();
            indices.clear();
        }
    };
    struct Changed {
        bool all = false;
        SDL_Rect texels{};
        // Grows by `r` (texels; nullptr: all of it).
        void add(const SDL_Rect* r);
    };

    // Marks the damage between prev_ and cur_ in tiles_; false when the whole frame must be drawn.
    bool find_damage();
    // Marks in bad_ where this frame's draws differ from the still picture's, paired in order,
    // and sets base_end_; the number of tiles marked, or SIZE_MAX when it cannot be used at all.
    size_t mark_base_bad();
    bool same_command(const Frame& fa, const Command& a, const Frame& fb, const Command& b) const;
    // The first of f's draws from `from` on, within a few, that is the still picture's draw
    // `still` (draws are paired with the still picture's in order); SIZE_MAX when none is.
    size_t paired_draw(const Frame& f, size_t from, const Command& still) const;
    size_t paired_draw(const Frame& f, size_t from, const Command& kept, const Frame& of) const;
    // The scene drawn into `target` over a copy of `kept_tex` (the picture of `kept`'s draws;
    // null: the window's), from scratch where the two differ; above it too for the still picture.
    bool capture_over(Node& scene, SDL_Texture* target, int width, int height, const Frame& kept,
                      SDL_Texture* kept_tex, bool still);
    // Where a new still picture would pay most (0: nowhere), with the estimated cost of this
    // frame's changes drawn over the still picture there is (or none) and over the new one.
    size_t choose_still_end(double& cost_kept, double& cost_new);
    // The box of the triangle of draw c of f whose first index is t.
    SDL_FRect triangle_box(const Frame& f, const Command& c, uint32_t t) const;
    // The indices of the triangles of draw c of f that reach into r, in out; their count.
    int triangles_in(const Frame& f, const Command& c, const SDL_Rect& r, std::vector<int>& out) const;
    // Where a draw replaces every pixel whatever was there: up to four axis-aligned rectangles
    // of an opaque colour or of texels (then blocks tells which of them are opaque).
    struct Cover {
        static constexpr int kMaxQuads = 4;
        struct Quad {
            float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
            float u_at_x0 = 0, u_at_x1 = 0, v_at_y0 = 0, v_at_y1 = 0;
        };
        Quad quads[kMaxQuads];
        int n = 0;
        const OpaqueBlocks* blocks = nullptr;
        bool clipped = false;
        SDL_Rect clip{};
        // Whether every pixel of r is replaced.
        bool covers(const SDL_Rect& r) const;
    };
    Cover cover_shape(const Frame& f, const Command& c) const;
    // The box of draw c, one picture drawn as the parts of its shape (c.parts), and the picture's
    // coordinates along it; false when its colour is not opaque.
    bool parts_box(const Frame& f, const Command& c, Cover::Quad& quad) const;
    // Unmarks the tiles of grid that a draw allowed by cover_ok hides, when it is above every
    // change there (top).
    void drop_hidden(const Frame& f, const std::vector<uint8_t>& cover_ok, std::vector<uint8_t>& grid,
                     const std::vector<uint32_t>& top);
    // Makes the still picture the first n draws of this frame: mends the kept one where the two
    // differ (still_patch) and draws the draws above its end over it, or draws it whole.
    bool bake(size_t n);
    bool still_patch(size_t n, std::vector<SDL_Rect>& rects);
    // Whether the kept still picture can be mended into one of this frame's first n draws, with
    // the parts to mend (still_patch).
    bool can_mend(size_t n, std::vector<SDL_Rect>& rects);
    // The still picture's texture, of this frame's size (made or made again).
    bool base_texture();
    // Copies draws [0, n) of `from` (vertices and indices too) into `to`.
    static void copy_draws(Frame& to, const Frame& from, size_t n);
    // A still picture that would cost a frame that draws little more than it should is grown
    // rows a frame instead (about kSpreadBudget screenfuls), while the frames are drawn without
    // one, and taken when every row is in. grow_start: false when one frame may draw it all
    // (bake then). grow_follow: this frame's first draws are taken as the grown ones, the rows of
    // those that changed drawn again; false when it cannot go on (draws gone, too long).
    // grow_step: the next rows; true when the still picture is complete (base_n_ is set then).
    bool grow_start(size_t n);
    bool grow_follow();
    bool grow_step();
    std::vector<double> row_costs(const Frame& f, size_t n) const;
    // While it lives, mark_pixels marks into `grid` (counting from 0, no top, no draw), instead of
    // the frame's damage.
    class MarkInto {
      public:
        MarkInto(Recorder& r, std::vector<uint8_t>& grid);
        ~MarkInto();
        MarkInto(const MarkInto&) = delete;
        MarkInto& operator=(const MarkInto&) = delete;

      private:
        Recorder& r_;
        std::vector<uint8_t>* mark_;
        size_t marked_;
        std::vector<uint32_t>* top_;
        uint32_t marking_;
    };
    // A part of a new scene's first picture made into the still picture, in a frame not shown;
    // false when what is left fits this frame (it is shown). bad: mark_base_bad's count.
    bool spread_step(size_t bad);
    // Screenfuls a draw costs (its box; drawn without blending, a share of that).
    double draw_cost(const Command& c) const;
    // The clip last given to SDL within a run of passes, so that it is set only when it changes.
    struct Clip {
        bool have = false;
        SDL_Rect last{};
        void set(Recorder& r, const SDL_Rect& clip);
    };
    // The highest of draws [0, end) of this frame that hides all of pass (0 if none does).
    size_t hidden_below(const SDL_Rect& pass, size_t end) const;
    // Sends draws [from, to) of this frame that reach into pass, clipped to it.
    void draw_pass(const SDL_Rect& pass, size_t from, size_t to, Clip& clip_state);
    // Sends draws [from, to) of `f` whole, each within its own clip.
    void draw_commands(const Frame& f, size_t from, size_t to);
    void mark_triangles(const Frame& f, const Command& c);
    void mark_texels(const Frame& f, const Command& c, const Changed& ch);
    void mark_pixels(int x0, int y0, int x1, int y1);
    std::vector<SDL_Rect> damage_rects(const std::vector<uint8_t>& tiles, size_t max_passes) const;
    // Draws the frame again within each rect: the first over_still of them from the still
    // picture, the others from scratch.
    void replay(const std::vector<SDL_Rect>& rects, size_t over_still);

    Renderer& r_;
    bool retained_ = false;
    bool recording_ = false;
    bool replaying_ = false;
    static constexpr int kSpreadFramesAllowed = 6;
    int spread_left_ = 0;    // frames a new scene's first picture may still be spread over
    bool draw_now_ = false;  // the next frame is shown, whatever it costs
    bool deferred_ = false;  // the last frame was not shown: the window shows prev_
    bool after_deferred_ = false;
    bool invalidated_ = true;
    Frame cur_, prev_;
    bool have_prev_ = false;
    SDL_Texture* frame_tex_ = nullptr;  // the window's own picture (Retained)
    // The still picture: what the first base_n_ draws of every frame since it was made give, kept
    // so that a changed part costs one copy from it plus the draws above (an overlay's balloons
    // over a frozen scene, a pulsing button over a still menu).
    // Draws of this frame that differ from the still picture's mark holes in it (bad_), drawn
    // there from scratch; it is made again when the holes grow too big.
    SDL_Texture* base_tex_ = nullptr;
    size_t base_n_ = 0;
    // The still picture stands for this frame's draws [0, base_end_) outside its holes: base_n_
    // once draws have appeared or gone under it (see mark_base_bad).
    size_t base_end_ = 0;
    Frame base_;
    std::unordered_map<SDL_Texture*, Changed> base_changed_;
    // A still picture being grown band by band (grow_start): its draws, the bands left.
    bool growing_ = false;
    Frame grow_;
    std::vector<uint8_t> grow_rows_;  // rows of tiles drawn
    int grow_frames_ = 0;
    static constexpr int kGrowFramesAllowed = 30;
    Transform frame_view_;  // design -> window pixels of the last frame
    int captures_from_still_ = 0;
    int captures_from_last_frame_ = 0;
    std::vector<uint8_t> bad_;
    // Where a new still picture would end this frame (the highest changed draw with few changed
    // pixels under it),
    // and how many frames in a row it has been the same one.
    size_t candidate_ = 0;
    SDL_Texture* candidate_tex_ = nullptr;
    size_t last_candidate_ = 0;
    SDL_Texture* last_candidate_tex_ = nullptr;
    int candidate_frames_ = 0;
    std::vector<uint8_t>* mark_ = &tiles_;  // the grid mark_pixels writes
    // This frame's draws that changed (or whose texture did), and per tile the first of them that
    // marked it (kNoDraw: none did).
    static constexpr uint32_t kNoDraw = UINT32_MAX;
    std::vector<uint32_t> changed_draws_;
    std::vector<uint32_t> first_change_;
    uint32_t marking_ = kNoDraw;  // the draw being marked
    // Per tile, the lowest draw that would hide every change marked there (when top_ is set).
    std::vector<uint32_t> top_change_;
    std::vector<uint32_t>* top_ = nullptr;
    uint32_t above_ = 0;                 // what mark_pixels writes to *top_
    size_t marked_ = 0;                  // tiles it has newly marked
    std::vector<uint32_t> marked_list_;  // drop_hidden's marked tiles
    std::unordered_map<SDL_Texture*, Changed> changed_;
    std::vector<uint8_t> tiles_;
    int tiles_w_ = 0, tiles_h_ = 0;
    int64_t redrawn_pixels_ = 0;
    int passes_ = 0;
    std::vector<int> some_;  // the triangles of a draw that a pass sends
};

}  // namespace engine
