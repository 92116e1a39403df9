#pragma once
// Render texture: an off-screen picture that nodes are drawn into, shown as a node itself (its
// position is its centre, its content size its pixel size), saved as PNG, or turned into a sprite.
//
//     auto* rt = engine::RenderTexture::create(768, 1024);   // or a part: set_origin()
//     rt->begin_with_clear({0, 0, 0, 0});
//     rt->visit(*body);            // as it is on screen: transform, opacity, visibility
//     rt->end();
//     rt->save_png("Image_Save.png");
//
// A sprite drawn with BlendFunc::erase() clears what is under it in proportion to its alpha (an
// eraser brush). Where the renderer cannot blend that way (SDL's software renderer) the erasing
// is done on the CPU, with the same pixels.
//
// Like a classic GPU capture, the texture holds its rows bottom-up: a sprite made directly on
// texture() shows it upside down unless set_flipped_y(true); create_sprite() does that for you.
// Content is stored with premultiplied alpha (what drawing onto a transparent target gives), so
// the node and create_sprite() draw it with the premultiplied blend; save_png() writes ordinary
// straight alpha.
// Without a renderer (pure logic runs) it logs once and draws, keeps and saves nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

struct SDL_Texture;

namespace engine {

class RenderTexture : public Node {
  public:
    // A transparent texture of width x height pixels, one pixel per design unit. Never nullptr.
    static RenderTexture* create(int width, int height);

    RenderTexture();
    ~RenderTexture() override;
    const char* type_name() const override { return "RenderTexture"; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool is_valid() const { return tex_ != nullptr; }

    // The design point the texture's bottom-left pixel shows: (0, 0) unless set. A texture
    // smaller than the screen holds the part of it from there (drawing into it costs that part
    // only, and so does showing it); place the node at origin + size / 2 to show that part where
    // it was drawn. Whole design units keep its pixels on the screen's.
    void set_origin(Vec2 origin);
    Vec2 origin() const { return origin_; }

    // Fills the whole texture with `color` now (inside or outside begin/end).
    void clear(Color4B color);
    // Drawing into the texture happens between begin() and end(); visit() outside them does its
    // own begin and end.
    void begin();
    void begin_with_clear(Color4B color);
    void end();
    bool is_drawing() const { return drawing_; }

    // Draws `node` and its subtree as the running scene would show it: the node's current scene
    // transform, its opacity and colour (with cascading parents), its visibility and z-order.
    void visit(Node& node);
    // The same, as `node` stands in `space`'s own coordinates: the transforms of `space` and of
    // its ancestors are left out. A texture shown as a child of `space` draws what it holds under
    // those transforms already; drawn in with them too, a scaled `space` (a squeezed layer) would
    // scale what it holds twice. `space` need not be an ancestor of `node`.
    void visit(Node& node, const Node& space);
    // Draws the whole running scene, as the screen shows it, stretched onto the texture, in place
    // of what it held (a texture may be captured into again).
    void capture_scene();

    // Saves the picture as a PNG in the writable folder, alpha kept, replacing the file only once
    // the new one is completely written (engine/png_file.h). Trace "saved" {file, path} on
    // success; on failure (a full disk, say) false, logged, trace "save_failed" {file, path,
    // error}, and the old file is kept.
    bool save_png(std::string_view name);
    // The same save without holding the frame loop: the picture as it is now is read back a
    // strip a frame from the next frame on (a fraction of a frame each; the whole of a 768 x 1024
    // picture at once costs more than a frame has, BM_PhotoCaptureReadBack), then converted, encoded and
    // written on the save worker (engine/save_worker.h); trace "saved" or "save_failed" {file, path} and
    // `done` follow on the main thread (`done` only while `owner` lives). The save holds the texture until
    // the last strip is in, so the picture is saved whatever happens to this node; drawing into the texture
    // again (begin, clear, capture_scene) reads the rest at once first, and so does its being shown no more,
    // save_worker::finish() and the run's end. Asked between begin() and end(), it reads the whole picture at
    // once. False (logged, nothing queued) when there is nothing to read or the name is refused.
    bool save_png_async(std::string_view name, std::function<void(bool ok)> done, std::weak_ptr<void> owner);
    bool save_png_async(std::string_view name, std::function<void(bool ok)> done = {});
    // The writing half of save_png: straight-alpha RGBA pixels, top row first, as a PNG at
    // `path`, replacing the file safely. Touches no renderer, so any thread may call it.
    static bool write_png(const std::string& path, const uint8_t* rgba, int width, int height,
                          std::string* error = nullptr);

    // The pixels as straight-alpha RGBA, top row first (what save_png writes).
    std::vector<uint8_t> read_pixels();
    // One pixel of read_pixels(); x from the left, y from the top.
    Color4B pixel_at(int x, int y);

    const TexturePtr& texture() const { return texture_; }
    // A new sprite showing the texture upright (flipped, premultiplied blend).
    Sprite* create_sprite();

    void draw(RenderContext& ctx) override;

    // Whether this renderer can erase on the GPU (tests and the CPU fallback).
    static bool renderer_can_erase(SDL_Renderer* renderer);

  private:
    struct StripRead;
    void begin_drawing();  // the texture is about to change: saves still reading it read the rest
    void flush_cpu_erase();
    void draw_cpu_erase(Node& node, const Node* space);
    void visit_in(Node& node, const Node* space);
    bool read_raw(std::vector<uint8_t>& out);  // texture rows as stored (bottom-up), premultiplied

    int width_ = 0, height_ = 0;
    SDL_Texture* tex_ = nullptr;
    TexturePtr texture_;
    bool drawing_ = false;
    Vec2 origin_;
    Transform view_;
    // CPU erasing: brushes are stamped into a scratch texture and applied to the picture before
    // the next ordinary draw or at end().
    SDL_Texture* scratch_ = nullptr;
    TexturePtr scratch_texture_;
    bool erase_pending_ = false;
    int dirty_x0_ = 0, dirty_y0_ = 0, dirty_x1_ = 0, dirty_y1_ = 0;
};

}  // namespace engine
