#pragma once
// Pictures decoded once and shared. Sprites hold a TexturePtr; the cache keeps every picture it
// decoded until release_unused() drops those no node uses any more, or retire_unused() has pump()
// drop them a few a frame (the Director does that after a scene change). Without a renderer (pure
// logic runs) the cache still learns each picture's size, so content sizes and hit tests are the
// same as in a drawn run; the pixels are uploaded when a renderer appears and the picture is
// first drawn.
//
// A picture's size comes from its file's header (PNG, JPEG), so a scene lays out at once; its
// pixels decode on two worker threads and upload on the frame's thread a few at a time (pump(),
// each frame). A picture drawn or read before its turn waits for its own pixels (decoding them
// itself when no worker has started them, or when the one at it lags): it is always right the
// first time it is drawn. A loaded picture's pixels are due a few frames after its load
// (engine/background.h): pump() waits for them then, and a choice of it (Sprite::set_texture_soon)
// shows it by then on the fixed step whatever the workers did, so a run is the same on a busy
// machine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/background.h"
#include "engine/types.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Where a picture is fully opaque, for the renderer: a picture drawn opaque hides what is under
// it, so what changes there need not be drawn again, and a picture with no transparent pixel may
// be drawn without blending. Kept in blocks of kBlock x kBlock texels. An SDL texture made from a
// picture has it as its user data (nullptr: no block is opaque); its Texture keeps it alive.
struct OpaqueBlocks {
    static constexpr int kBlock = 16;
    bool all = false;  // not a single transparent texel
    int w = 0, h = 0;  // texels
    int bw = 0, bh = 0;
    // Blocks that are not fully opaque above and left of each corner: (bw + 1) x (bh + 1).
    std::vector<uint32_t> sat;
    // Whether texels [x0, x1] x [y0, y1] (clamped to the picture) are all fully opaque.
    bool opaque(int x0, int y0, int x1, int y1) const {
        if (all) return true;
        x0 = x0 < 0 ? 0 : x0, y0 = y0 < 0 ? 0 : y0;
        x1 = x1 >= w ? w - 1 : x1, y1 = y1 >= h ? h - 1 : y1;
        if (x1 < x0 || y1 < y0 || sat.empty()) return false;
        const int bx0 = x0 / kBlock, by0 = y0 / kBlock, bx1 = x1 / kBlock + 1, by1 = y1 / kBlock + 1;
        const auto at = [this](int x, int y) {
            return sat[static_cast<size_t>(y) * static_cast<size_t>(bw + 1) + static_cast<size_t>(x)];
        };
        return at(bx1, by1) - at(bx0, by1) - at(bx1, by0) + at(bx0, by0) == 0;
    }
};

struct PictureDecode;

class Texture {
  public:
    // A picture known by file name; pixels are uploaded on demand.
    Texture(std::string name, int width, int height);
    // Wraps a texture made elsewhere (render targets). With owns = true it is destroyed with
    // this object.
    Texture(SDL_Texture* tex, int width, int height, std::string name, bool owns);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The GPU texture, uploading it first when needed; nullptr without a renderer or when the
    // picture cannot be read.
    SDL_Texture* sdl();
    // Already uploaded texture or nullptr, without trying to upload.
    SDL_Texture* sdl_if_loaded() const { return tex_; }
    // Bytes of decoded pixels held on the GPU side, counted from the moment the picture is on its
    // way there (its decode queued), so the figure does not depend on how far the workers got.
    uint64_t bytes() const { return tex_ || pending_ ? static_cast<uint64_t>(width_) * height_ * 4 : 0; }
    // Whether the pixels are still being made ready (decoding or waiting for their upload).
    bool is_pending() const { return pending_ != nullptr; }
    // When the pixels of a loaded picture are due (see TextureCache::kDueFrames).
    const background::Due& due() const { return due_; }
    // Whether a choice of this picture may show it at once (Sprite::set_texture_soon): on the
    // fixed step from its due frame on, whatever the workers did meanwhile; in a window once its
    // pixels are uploaded.
    bool ready() const;
    // Whether a choice that waited for this picture shows it from this frame: on the fixed step
    // from the frame after its due frame, in a window from the frame after its upload (pump()
    // uploads it in its due frame at the latest).
    bool shows_now() const;
    // The part of the picture that is not fully transparent, in texels (origin top-left) and
    // grown by a margin for filtering; the whole picture until uploaded, or for render targets.
    const Rect& visible() const { return visible_; }
    // The visible part without its clear blocks, for pictures of an uneven shape (a hairstyle, a
    // frame with a window): rectangles of whole 16-texel blocks that have something to see within
    // a margin for filtering, in texels, not overlapping; empty when they would save little.
    const std::vector<Rect>& shape() const { return shape_; }
    // The colour of every texel when they are all the same (a dimming picture): it is drawn as a
    // colour, without reading the picture.
    const std::optional<Color4B>& uniform() const { return uniform_; }

  private:
    friend class TextureCache;
    std::string name_;
    int width_ = 0, height_ = 0;
    SDL_Texture* tex_ = nullptr;
    bool owns_ = true;
    bool upload_failed_ = false;
    SDL_Renderer* renderer_ = nullptr;  // renderer tex_ belongs to
    Rect visible_;
    std::vector<Rect> shape_;
    std::optional<Color4B> uniform_;
    std::shared_ptr<const OpaqueBlocks> opaque_;  // the user data of tex_
    std::shared_ptr<PictureDecode> pending_;      // pixels on their way (see TextureCache)
    background::Due due_;                         // default: due at once
    uint64_t uploaded_frame_ = 0;                 // Director frame of the upload
};
using TexturePtr = std::shared_ptr<Texture>;

class TextureCache {
  public:
    static TextureCache& get();

    // The picture `name` from the asset folder, decoded once and shared; nullptr (logged once)
    // when the file is missing or unreadable.
    TexturePtr load(std::string_view name);
    // The picture's size in pixels without keeping its pixels; nothing for a missing picture.
    // Cheap after the first call for a name.
    std::optional<Size> picture_size(std::string_view name);
    // Drops the cache's hold on pictures that no node uses.
    void release_unused();
    // The same, spread over the next frames: the pictures no node uses now are dropped by pump()
    // from its second call on, within its budget (freeing a scene's pictures at once makes the
    // frame that changes scene long), each only if still unused then. What a prefetch
    // asked for and no scene took is dropped at once, as by release_unused(). Without a
    // renderer everything goes at once.
    void retire_unused();
    // Pictures retire_unused() marked that pump() has not dropped yet.
    size_t retiring_count() const { return retiring_.size(); }
    // Drops now, whatever it costs, what is marked and still unused: for checks that must not
    // depend on how fast the frames before them ran (pump() drops within a time budget).
    void finish_retiring();
    // Within a scene the cache keeps pictures no node uses any more (a dress taken off may be
    // put on again) up to this many bytes; beyond it pump() drops those loaded longest ago, a
    // few a frame (a child trying every dress would otherwise hold them all until the scene
    // ends, the memory's peak).
    static constexpr uint64_t kKeepUnusedBytes = 6ull << 20;
    // Drops everything the cache holds (textures still used by nodes stay alive with them).
    void clear();
    // Starts decoding these pictures on the workers, so that their decoding overlaps what the
    // caller does next (launch: opening the render view; the activity selection: the second
    // before an activity opens). pump() uploads them as they are ready; a later load() of one of
    // them takes its pixels (waiting for them when a worker is still at it). What no load() took
    // is dropped at the next release_unused() or clear(). A name already loaded or prefetched, or
    // not in the asset folder, changes nothing. Works before the renderer exists (launch).
    void prefetch(std::vector<std::string> names);
    // Frames after its load() by which a picture's pixels are due: a choice shows it in the
    // frame after (Sprite::set_texture_soon), soon enough after the tap to seem at once
    // (BM_TapToShown in bench/scenes).
    static constexpr int kDueFrames = 4;
    // Uploads the pictures whose pixels are due, waiting for them (the frame waits), then those
    // the workers finished, oldest first, until `budget_ms` of the caller's time is spent (the
    // Director calls it once a frame), then drops retiring pictures with what is left of it (on
    // the fixed step a few a frame, whatever the time: which pictures the cache still holds
    // decides what a later load() finds ready) and, twice a second, marks those beyond
    // kKeepUnusedBytes. Returns how many it uploaded.
    int pump(double budget_ms);
    // Pictures loaded or prefetched whose pixels are not uploaded yet.
    size_t pending_count() const;
    // Waits for every picture on its way and uploads it (tests; a frame that must show them all).
    void finish_pending();

    // The renderer textures are created on; nullptr for none. Textures of a previous renderer are
    // destroyed (they reload on the next draw).
    void set_renderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return renderer_; }

    // Pictures held by the cache (and their names, sorted), bytes of uploaded pixels of every
    // live texture, and how many times a picture file was decoded (for tests and the statistics
    // display).
    size_t cached_count() const { return cache_.size(); }
    std::vector<std::string> cached_names() const;
    uint64_t texture_bytes() const;
    uint64_t decode_count() const { return decodes_; }

  private:
    TextureCache() = default;
    friend class Texture;
    bool upload(Texture& t);
    // The queued decode's pixels as a texture of t (waiting for or doing the decode).
    void take_pending(Texture& t);
    // The same for pixels that are due, the time it waited reported (engine/background.h).
    void take_due(Texture& t);
    // Retiring pictures pump() drops a frame on the fixed step.
    static constexpr int kFixedStepDrops = 2;
    // The GPU copy of a finished decode (kept in it); false when it cannot be made.
    bool upload_decode(PictureDecode& d);
    // t takes a finished decode's GPU copy, uploading it first when needed.
    void adopt(Texture& t, PictureDecode& d);
    struct Workers;
    std::shared_ptr<PictureDecode> queue_decode(const std::string& name, const std::string& path);
    std::shared_ptr<Workers> workers_;
    // Prefetched pictures no load() has taken yet, in the order asked.
    std::vector<std::shared_ptr<PictureDecode>> prefetched_;
    // Loaded pictures whose pixels are on their way, oldest first (pump() uploads them).
    std::vector<std::weak_ptr<Texture>> loading_;
    std::unordered_map<std::string, TexturePtr> cache_;
    std::vector<std::string> retiring_;  // names retire_unused() marked, dropped from the back
    int retire_wait_ = 0;                // pump() calls before the first is dropped
    std::unordered_map<std::string, uint64_t> loaded_at_;  // load() count at a name's last load
    uint64_t loads_ = 0;
    static constexpr int kUnusedCheckFrames = 30;
    int unused_check_in_ = 0;  // pump() calls until the unused pictures are weighed again
    void keep_unused_within(uint64_t bytes);
    std::unordered_map<std::string, std::optional<Size>> sizes_;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t decodes_ = 0;
};

}  // namespace engine
