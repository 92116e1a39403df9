#pragma once
// A picture in the node tree, positioned by its anchor (the centre by default).
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/texture_cache.h"

namespace engine {

class Sprite : public Node {
  public:
    // A sprite showing the picture `file`; its content size is the picture's size. A missing
    // picture gives an empty sprite (size 0, draws nothing) rather than nullptr.
    static Sprite* create(std::string_view file);
    // An empty sprite without a picture.
    static Sprite* create();
    // A sprite on a texture made elsewhere (render targets).
    static Sprite* create_with_texture(TexturePtr tex);

    const char* type_name() const override { return "Sprite"; }

    // Swaps the picture; the sprite takes the new picture's size and its full rectangle.
    void set_texture(std::string_view file);
    void set_texture(TexturePtr tex);
    // The same for a choice that may show a large picture not shown before (a dress, a
    // hairstyle): the picture shown so far stays until the new one's pixels are decoded and
    // uploaded (the cache does that over the next frames), and the new one shows from the frame
    // after its upload, so that neither lands in the frame of the tap. The frame it shows in is
    // fixed on the fixed step: the one after the picture's due frame (Texture::shows_now), drawn
    // or not, whatever the workers did. At once without a renderer or when the picture is ready
    // (Texture::ready), as set_texture. picture() names the new picture at once.
    void set_texture_soon(std::string_view file);
    // Shows the pictures whose choices waited for them and show from this frame (the Director
    // calls it each frame, after the frame's timers and actions).
    static void show_coming_pictures();
    // The picture that set_texture_soon() is waiting for, if any.
    const TexturePtr& coming_texture() const { return soon_; }
    const TexturePtr& texture() const { return texture_; }
    // The file name last given (also for a missing picture), for the dump and tests.
    const std::string& picture() const { return picture_; }

    // Part of the picture to show, in pixels from its top-left corner; also sets the content size.
    void set_texture_rect(const Rect& rect);
    const Rect& texture_rect() const { return tex_rect_; }

    bool is_flipped_x() const { return flip_x_; }
    bool is_flipped_y() const { return flip_y_; }
    void set_flipped_x(bool f) { flip_x_ = f; }
    void set_flipped_y(bool f) { flip_y_ = f; }

    const BlendFunc& blend_func() const { return blend_; }
    void set_blend_func(const BlendFunc& b) { blend_ = b; }

    void draw(RenderContext& ctx) override;

    Sprite();

  private:
    std::string picture_;
    TexturePtr texture_;
    TexturePtr soon_;  // see set_texture_soon
    Rect tex_rect_;
    bool flip_x_ = false, flip_y_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
