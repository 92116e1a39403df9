#pragma once
// Drawing. Everything is textured triangles, so any mix of parent and child scale and rotation
// draws right. Consecutive triangles with the same texture and blend mode go out as one batch;
// the clip is given only when it changes. Coordinates given to the renderer are design units
// (origin bottom-left); the current view transform maps them to the pixels of the current target.
//
// A sprite reaches the screen as draw_node -> Node::draw -> draw_quad -> flush -> submit. On the
// way a few savings that pay on any device are made (draw_savings.cpp): only the part of a
// picture with something to see is drawn, a picture of one colour as that colour, an opaque batch
// without blending, a picture of an uneven shape as its visible blocks.
//
// submit() hands each batch of a window frame to one of three: our own batcher on the GL context
// of SDL's renderer (gl_batcher.h), SDL's renderer (SDL_RenderGeometry: render targets, blend
// modes of our own making, SDL's software renderer), or, while the redraw machinery is on
// (recorder.h), the recorder, which sends only what changed. The machinery is on by default only
// on a software rasteriser, where every pixel costs; set_redraw() chooses.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/types.h"

namespace engine {

class Texture;
class Recorder;
class GlBatcher;

// Where the design picture sits in an output of w x h (pixels or window points): scaled evenly to
// fit whole, centred, with bars at the sides or at the top and bottom when the shapes differ.
// x, y: its top-left corner (origin top-left, as windows count).
struct Letterbox {
    float scale = 1, x = 0, y = 0, width = 0, height = 0;
};
Letterbox letterbox(Size design, float w, float h);

struct Vertex {
    Vec2 pos;            // design units (world space)
    Color4B color;       // multiplied with the texture
    float u = 0, v = 0;  // texture coordinates 0..1, v = 0 at the top of the picture
};

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    // SDL's renderer name ("opengles2", "software", ...).
    const std::string& backend() const { return backend_; }
    // SDL's own software renderer (the fallback).
    bool is_software() const { return software_; }
    // The GL driver's renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"; empty without GL).
    const std::string& gl_renderer() const { return gl_renderer_; }
    // Pixels are shaded on the CPU: SDL's software renderer, or a GL driver's software rasteriser
    // (llvmpipe, softpipe, SwiftShader).
    bool software_rasteriser() const { return software_rasteriser_; }

    // ---- frame ----
    // Starts drawing to the window: view maps the design size onto the output's letterbox (and
    // drawing is clipped to it, so the bars stay black).
    void begin_frame(Size design);
    // Ends the window's frame. After it the frame's pixels can be read (screenshots) until
    // present().
    void end_frame();
    // Ends the frame if needed and shows it.
    void present();
    // Fills the whole current target (bars too), ignoring the clip.
    void clear(Color4B color);
    // Sends the pending batch.
    void flush();

    // ---- what is redrawn ----
    // Whole: every frame drawn whole, to the GPU as it is drawn (the redraw machinery off, none
    // of its state kept). Changes: only what changed, by the recorder (recorder.h); SDL's
    // software renderer, or a renderer that cannot draw into textures, always draws whole.
    // ChangesInTexture keeps the picture in a texture of its own, as a real window does, even on
    // an offscreen one (tests). The default is Changes on a software rasteriser, Whole otherwise.
    enum class Redraw { Whole, Changes, ChangesInTexture };
    void set_redraw(Redraw mode);
    Redraw redraw() const;
    // The redraw machinery while it is on; null while off.
    Recorder* recorder() const { return recorder_.get(); }
    // While the redraw machinery is off, the window's frames go through our own batcher on the
    // GL context of SDL's renderer (one vertex buffer, a draw per run of texture, blend and clip)
    // where there is one; SDL's renderer draws them otherwise, and always draws render targets.
    // On by default; off, SDL's renderer draws everything (comparison, a driver that misdraws).
    void set_gl_batcher(bool on);
    // Whether window frames go through it now.
    bool gl_batching() const;
    // Pictures of an uneven shape are drawn upright as the parts of them that have something to
    // see (Texture::shape; the default); off, each as one rectangle, for comparison. The pixels
    // are the same, but for a rounding step at a few.
    void set_shapes(bool on) { shapes_ = on; }
    // Pixels of `tex` changed (a null rect: all of them; otherwise texels, origin top-left).
    void note_texture_changed(SDL_Texture* tex, const SDL_Rect* texels = nullptr);
    // Every texture destroyed while a renderer lives must be named here first: a new texture may
    // take the same address.
    static void texture_destroyed(SDL_Texture* tex);

    // ---- clipping (pixels of the current target) ----
    // Drawing from now on is clipped to `rect` (nullptr: not clipped). Flushes first.
    void set_clip(const SDL_Rect* rect);
    // True with the rectangle when drawing is clipped.
    bool clip(SDL_Rect& out) const;

    // ---- render targets ----
    // Draws into `target` (an SDL_TEXTUREACCESS_TARGET texture of width x height pixels) until
    // end_target(). The view maps design units 1:1 onto its pixels with the origin at its
    // bottom-left, unless another view is given. Targets nest. False when SDL refuses the target.
    bool begin_target(SDL_Texture* target, int width, int height);
    bool begin_target(SDL_Texture* target, int width, int height, const Transform& view);
    void end_target();
    // Design -> pixels of the current target.
    const Transform& view() const { return view_; }
    void set_view(const Transform& view) { view_ = view; }
    // Pixel size of the current target.
    int target_width() const { return target_w_; }
    int target_height() const { return target_h_; }

    // ---- drawing ----
    // Draws `node` and its subtree with `parent` as the transform of its parent (node space ->
    // design space), honouring visibility, z-order and cascading opacity / colour.
    void draw_node(Node& node, const Transform& parent = Transform::identity(), uint8_t parent_opacity = 255,
                   Color3B parent_color = Color3B::white());
    // Triangles (three vertices each, or indexed) with an optional texture.
    void draw_triangles(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend);
    void draw_triangles(Texture* tex, const Vertex* verts, int count, const int* indices, int index_count,
                        const BlendFunc& blend);
    // A rectangle of the texture (pixels, top-left origin) onto the node rectangle
    // (0,0,size) under `world`, tinted and faded by `color`.
    void draw_quad(Texture* tex, const Rect& tex_rect, Size size, const Transform& world, Color4B color,
                   const BlendFunc& blend, bool flip_x = false, bool flip_y = false);
    // An untextured filled rectangle (node space under `world`).
    void fill_rect(const Rect& rect, const Transform& world, Color4B color,
                   const BlendFunc& blend = BlendFunc::normal());
    // A filled rectangle in pixels of the current target (statistics, overlays), blended.
    void fill_pixel_rect(int x, int y, int w, int h, Color4B color);
    // A whole texture onto a rectangle in pixels of the current target, blended.
    void draw_pixel_texture(SDL_Texture* tex, const SDL_Rect& dst);
    // Triangles already in pixels of the current target (particle systems), as one draw with
    // linear filtering.
    void draw_pixel_geometry(SDL_Texture* tex, const SDL_Vertex* verts, int count, const int* indices,
                             int index_count, SDL_BlendMode mode);

    // Maps a blend function to an SDL blend mode; false when this renderer cannot do it.
    bool to_sdl_blend(const BlendFunc& blend, SDL_BlendMode& out);

    // Figures for the statistics display and benchmarks: batches sent and triangles drawn since
    // the last begin_frame.
    int batches() const { return batches_; }
    int triangles() const { return triangles_; }
    // About how many pixels the rasteriser was given to shade since the frame began (each
    // triangle counted as half its box within the clip, a quad as its box): what a software
    // rasteriser's frame costs, more than which pixels changed.
    int64_t shaded_pixels() const { return shaded_pixels_; }

  private:
    friend class Recorder;
    // A quad on its way: texture coordinates of its corners and its map to pixels.
    struct Quad {
        Texture* tex = nullptr;
        SDL_Texture* sdl = nullptr;
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // v0: top of the picture
        float w = 0, h = 0;                    // node size
        Transform m;                           // node -> pixels of the target
        SDL_Color color{};
        BlendFunc blend;
    };
    void prepare_batch(SDL_Texture* tex, const BlendFunc& blend, bool& ok);
    // Opens a batch for `tex` and `blend` and appends the vertices in target pixels. Returns the
    // index of the first one, or -1 when nothing can be drawn (texture gone, batch refused).
    int append_vertices(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend);
    // Appends the part [qx0, qx1] x [qy0, qy1] (fractions of the node's box) of q to the batch.
    void append_quad(const Quad& q, float qx0, float qx1, float qy0, float qy1,
                     const SDL_FRect* cut = nullptr);
    // SDL's software renderer: big turned or tinted quads go as cells.
    bool append_software_cells(const Quad& q);
    // Sends triangles in pixels to SDL now.
    void submit(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts, int nv,
                const int* indices, int ni);
    // Sends them now, or hands them to the recorder inside a window frame.
    void emit(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts, int nv,
              const int* indices, int ni);
    bool recording() const;
    void apply_clip(const SDL_Rect* rect);
    // Hands GL back to SDL's renderer (before anything goes to SDL).
    void end_gl();
    // Makes sure a texture's pixels are on the GPU before it is drawn (SDL uploads them).
    SDL_Texture* uploaded(Texture* tex);
    int64_t shaded_area(const SDL_Vertex* verts, const int* indices, int ni) const;

    // ---- the savings (draw_savings.cpp) ----
    // A picture of one colour drawn as that colour; true when drawn so.
    bool draw_as_colour(Texture* tex, Size size, const Transform& world, Color4B color,
                        const BlendFunc& blend);
    // Appends only the part of q with something to see (its visible box, or the parts of its
    // shape as a draw of their own); true when that is done (or nothing is to be seen).
    bool append_visible_part(const Quad& q);
    // Before a batch is sent: drops triangles of opacity 0, draws an opaque batch without
    // blending and a batch drawn texel for pixel without filtering; false when nothing is left.
    bool batch_savings(SDL_BlendMode& mode, SDL_ScaleMode& scale);
    void drop_invisible_triangles();
    bool batch_is_opaque() const;
    bool batch_is_texel_exact() const;

    SDL_Renderer* sdl_;
    std::string backend_;
    std::string gl_renderer_;
    bool software_ = false;
    bool software_rasteriser_ = false;
    bool can_keep_picture_ = false;  // the recorder can work here
    bool offscreen_ = false;         // an offscreen window keeps its pixels between frames
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<GlBatcher> gl_;
    bool gl_wanted_ = true;
    bool sdl_clip_stale_ = false;    // the clip was not given to SDL while the batcher drew
    SDL_Texture* target_ = nullptr;  // current render target (nullptr: the frame)
    bool clipped_ = false;
    SDL_Rect clip_{};
    bool shapes_ = true;
    bool batch_parts_ = false;     // the open batch is one picture's parts
    bool emitting_parts_ = false;  // what flush() sends now is
    Transform view_;
    int target_w_ = 0, target_h_ = 0;
    struct TargetState {
        SDL_Texture* target;
        Transform view;
        int w, h;
        bool clipped;
        SDL_Rect clip;
    };
    std::vector<TargetState> targets_;

    // Pending batch.
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batch_tex_ = nullptr;
    SDL_BlendMode batch_blend_ = SDL_BLENDMODE_BLEND;
    bool batch_open_ = false;
    int batches_ = 0, triangles_ = 0;
    int64_t shaded_pixels_ = 0;
    bool sent_clipped_ = false;  // the clip SDL has now
    SDL_Rect sent_clip_{};
};

}  // namespace engine
