#pragma once
// Drawing on SDL_Renderer. Everything is textured triangles (SDL_RenderGeometry), so any mix of
// parent and child scale and rotation draws right. Consecutive triangles with the same texture
// and blend mode go out as one batch. Coordinates given to the renderer are design units (origin
// bottom-left); the current view transform maps them to the pixels of the current target.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/types.h"

namespace engine {

class Texture;

// Where the design picture sits in an output of w x h (pixels or window points): scaled evenly to
// fit whole, centred, with bars at the sides or at the top and bottom when the shapes differ.
// x, y: its top-left corner (origin top-left, as windows count).
struct Letterbox {
    float scale = 1, x = 0, y = 0, width = 0, height = 0;
};
Letterbox letterbox(Size design, float w, float h);

struct Vertex {
    Vec2 pos;       // design units (world space)
    Color4B color;  // multiplied with the texture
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
    bool is_software() const { return software_; }

    // ---- frame ----
    // Starts drawing to the window: view maps the design size onto the output's letterbox (and
    // drawing is clipped to it, so the bars stay black).
    void begin_frame(Size design);
    // Flushes and shows the window's frame.
    void present();
    void clear(Color4B color);
    // Sends the pending batch to SDL.
    void flush();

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
    void draw_node(Node& node, const Transform& parent = Transform::identity(),
                   uint8_t parent_opacity = 255, Color3B parent_color = Color3B::white());
    // Triangles (three vertices each, or indexed) with an optional texture.
    void draw_triangles(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend);
    void draw_triangles(Texture* tex, const Vertex* verts, int count, const int* indices,
                        int index_count, const BlendFunc& blend);
    // A rectangle of the texture (pixels, top-left origin) onto the node rectangle
    // (0,0,size) under `world`, tinted and faded by `color`.
    void draw_quad(Texture* tex, const Rect& tex_rect, Size size, const Transform& world,
                   Color4B color, const BlendFunc& blend, bool flip_x = false, bool flip_y = false);
    // An untextured filled rectangle (node space under `world`).
    void fill_rect(const Rect& rect, const Transform& world, Color4B color,
                   const BlendFunc& blend = BlendFunc::normal());
    // A filled rectangle in pixels of the current target (statistics, overlays).
    void fill_pixel_rect(int x, int y, int w, int h, Color4B color);

    // Maps a blend function to an SDL blend mode; false when this renderer cannot do it.
    bool to_sdl_blend(const BlendFunc& blend, SDL_BlendMode& out);

    // Figures for the statistics display and benchmarks: batches sent and triangles drawn since
    // the last begin_frame.
    int batches() const { return batches_; }
    int triangles() const { return triangles_; }

private:
    void prepare_batch(SDL_Texture* tex, const BlendFunc& blend, bool& ok);
    // Opens a batch for `tex` and `blend` and appends the vertices in window space. Returns the
    // index of the first one, or -1 when nothing can be drawn (texture gone, batch refused).
    int append_vertices(Texture* tex, const Vertex* verts, int count, const BlendFunc& blend);

    SDL_Renderer* sdl_;
    std::string backend_;
    bool software_ = false;
    Transform view_;
    int target_w_ = 0, target_h_ = 0;
    struct TargetState {
        SDL_Texture* target;
        Transform view;
        int w, h;
    };
    std::vector<TargetState> targets_;

    // Pending batch.
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batch_tex_ = nullptr;
    SDL_BlendMode batch_blend_ = SDL_BLENDMODE_BLEND;
    bool batch_open_ = false;
    int batches_ = 0, triangles_ = 0;
    void drop_invisible_triangles();
    bool batch_is_opaque() const;
    bool batch_is_texel_exact() const;
};

}  // namespace engine
