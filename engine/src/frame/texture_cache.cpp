#include "engine/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/png_read.h"
#include "engine/renderer.h"
#include "grid_runs.h"

namespace engine {

namespace {
// Every Texture object alive, so a renderer change can drop their GPU copies.
std::unordered_set<Texture*>& live_textures() {
    static auto* s = new std::unordered_set<Texture*>();
    return *s;
}

// The parts of `visible` worth drawing, as rectangles of whole blocks (cut to `visible`): the runs
// of blocks that have something to see (`need`, which counts what filtering reads around an
// edge) in each band of blocks, joined with the run above when they line up. The rectangles do
// not overlap, so a picture drawn as them blends every pixel once. Empty when they would save
// little (under a tenth of `visible`) or be too many.
std::vector<Rect> picture_shape(const std::vector<uint8_t>& need, int bw, int bh, const Rect& visible) {
    constexpr int kB = OpaqueBlocks::kBlock;
    constexpr size_t kMaxRects = 192;
    if (visible.size.width < 4 * kB || visible.size.height < 4 * kB) return {};
    const std::vector<SDL_Rect> runs = marked_runs(need.data(), bw, bh);
    if (runs.size() > kMaxRects) return {};
    std::vector<Rect> rects;
    double area = 0;
    for (const SDL_Rect& r : runs) {
        const float x0 = std::max(visible.min_x(), static_cast<float>(r.x * kB));
        const float x1 = std::min(visible.max_x(), static_cast<float>((r.x + r.w) * kB));
        const float y0 = std::max(visible.min_y(), static_cast<float>(r.y * kB));
        const float y1 = std::min(visible.max_y(), static_cast<float>((r.y + r.h) * kB));
        if (x1 <= x0 || y1 <= y0) continue;
        rects.emplace_back(x0, y0, x1 - x0, y1 - y0);
        area += static_cast<double>(x1 - x0) * (y1 - y0);
    }
    if (area > 0.9 * static_cast<double>(visible.size.width) * visible.size.height) return {};
    return rects;
}

// What the renderer may skip of a picture: whether every pixel is fully opaque, and the box
// around the pixels that are not fully transparent (grown by two texels, which covers what
// filtering reads around an edge).
struct Coverage {
    bool opaque = false;
    Rect visible;
    std::vector<Rect> shape;                     // see Texture::shape
    std::optional<Color4B> uniform;              // see Texture::uniform
    std::shared_ptr<const OpaqueBlocks> blocks;  // nullptr: not one opaque block
};

Coverage coverage(SDL_Surface* s) {
    Coverage c;
    c.visible = Rect(0, 0, static_cast<float>(s->w), static_cast<float>(s->h));
    const SDL_PixelFormat* f = s->format;
    auto blocks = std::make_shared<OpaqueBlocks>();
    blocks->w = s->w;
    blocks->h = s->h;
    if (f->Amask == 0) {
        c.opaque = f->palette == nullptr;
        blocks->all = c.opaque;
        if (c.opaque) c.blocks = std::move(blocks);
        return c;
    }
    if (f->BytesPerPixel != 4 || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) return c;
    constexpr int kB = OpaqueBlocks::kBlock;
    blocks->bw = (s->w + kB - 1) / kB;
    blocks->bh = (s->h + kB - 1) / kB;
    std::vector<uint8_t> clear(static_cast<size_t>(blocks->bw) * static_cast<size_t>(blocks->bh), 0);
    // Blocks with a texel that is not fully transparent within kMargin texels around them.
    constexpr int kMargin = 2;
    std::vector<uint8_t> need(clear.size(), 0);
    const int bw = blocks->bw, bh = blocks->bh;
    bool opaque = true;
    bool same = s->w > 0 && s->h > 0;
    const Uint32 first = same ? *static_cast<const Uint32*>(s->pixels) : 0;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        uint8_t* block_row = &clear[static_cast<size_t>(y / kB) * static_cast<size_t>(blocks->bw)];
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = row[x] & f->Amask;
            same = same && row[x] == first;
            if (a != f->Amask) opaque = false, block_row[x / kB] = 1;
            if (a != 0) {
                const int bx = x / kB, by = y / kB, ox = x % kB, oy = y % kB;
                const int lx = ox < kMargin && bx > 0 ? bx - 1 : bx;
                const int hx = ox >= kB - kMargin && bx + 1 < bw ? bx + 1 : bx;
                const int ly = oy < kMargin && by > 0 ? by - 1 : by;
                const int hy = oy >= kB - kMargin && by + 1 < bh ? by + 1 : by;
                for (int j = ly; j <= hy; ++j)
                    for (int i = lx; i <= hx; ++i)
                        need[static_cast<size_t>(j) * static_cast<size_t>(bw) + static_cast<size_t>(i)] = 1;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (same) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(first, f, &r, &g, &b, &a);
        c.uniform = Color4B(r, g, b, a);
    }
    c.opaque = opaque;
    blocks->all = opaque;
    if (!opaque) {
        const size_t bw = static_cast<size_t>(blocks->bw), bh = static_cast<size_t>(blocks->bh);
        blocks->sat.assign((bw + 1) * (bh + 1), 0);
        for (size_t y = 0; y < bh; ++y)
            for (size_t x = 0; x < bw; ++x)
                blocks->sat[(y + 1) * (bw + 1) + x + 1] =
                    clear[y * bw + x] + blocks->sat[y * (bw + 1) + x + 1] +
                    blocks->sat[(y + 1) * (bw + 1) + x] - blocks->sat[y * (bw + 1) + x];
    }
    if (opaque || std::find(clear.begin(), clear.end(), 0) != clear.end()) c.blocks = std::move(blocks);
    if (x1 < 0) {
        c.visible = Rect(0, 0, 0, 0);  // nothing to see at all
    } else {
        x0 = std::max(0, x0 - kMargin);
        y0 = std::max(0, y0 - kMargin);
        x1 = std::min(s->w, x1 + 1 + kMargin);
        y1 = std::min(s->h, y1 + 1 + kMargin);
        c.visible = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                         static_cast<float>(y1 - y0));
        c.shape = picture_shape(need, bw, bh, c.visible);
    }
    return c;
}

SDL_Surface* with_alpha(SDL_Surface* s);

// The picture file's pixels: a PNG of the asset pack's kinds by the quick reader, anything else
// (and whatever it leaves) by SDL_image. A PNG the quick reader finds damaged goes no further
// (SDL_image would never come back from some), whatever its name says it is (SDL_image goes by
// the content); the error says why.
SDL_Surface* read_picture(const std::string& path) {
    std::string damage;
    if (SDL_Surface* s = read_png(path, &damage)) return s;
    if (!damage.empty()) {
        SDL_SetError("damaged PNG: %s", damage.c_str());
        return nullptr;
    }
    return with_alpha(IMG_Load(path.c_str()));
}

SDL_Surface* decode_path(const std::string& name, const std::string& path) {
    SDL_Surface* s = read_picture(path);
    if (!s) log_once("picture:" + name, "cannot load picture %s: %s", name.c_str(), IMG_GetError());
    return s;
}

SDL_Surface* decode_file(const std::string& name) {
    auto path = paths::asset_path(name);
    if (!path) return nullptr;
    return decode_path(name, *path);
}

SDL_Surface* with_alpha(SDL_Surface* s) {
    if (!s) return nullptr;
    // A picture without alpha becomes a texture without alpha, which draws into a render texture
    // as fully transparent (an opaque backdrop vanished from the photo capture): give it an
    // opaque alpha channel.
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0)) {
            SDL_FreeSurface(s);
            s = rgba;
        }
    }
    return s;
}

// What a picture file's header says of its size, without decoding it.
enum class Header { Size, Broken, Other };
struct HeaderSize {
    Header kind = Header::Other;
    int width = 0, height = 0;
};

uint32_t be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// PNG: the first chunk is IHDR with the width and height. JPEG: the first start-of-frame marker
// holds them. Anything else (or a JPEG whose frame comes too late) is Other and decodes whole.
HeaderSize header_size(const std::string& path) {
    HeaderSize h;
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) {
        h.kind = Header::Broken;
        return h;
    }
    unsigned char b[4096];
    const size_t n = SDL_RWread(f, b, 1, sizeof b);
    SDL_RWclose(f);
    auto valid = [&h](uint32_t w, uint32_t hh) {
        constexpr uint32_t kMax = 1u << 15;  // beyond any texture a renderer takes
        if (w == 0 || hh == 0 || w > kMax || hh > kMax) {
            h.kind = Header::Broken;
            return h;
        }
        h.kind = Header::Size;
        h.width = static_cast<int>(w);
        h.height = static_cast<int>(hh);
        return h;
    };
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n >= 8 && std::equal(kPng, kPng + 8, b)) {
        if (n < 24 || be32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) {
            h.kind = Header::Broken;
            return h;
        }
        return valid(be32(b + 16), be32(b + 20));
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        while (i + 4 <= n) {
            if (b[i] != 0xFF) return h;  // not where a marker should be: let the decoder judge
            const unsigned char m = b[i + 1];
            if (m == 0xFF) {
                ++i;  // fill byte
                continue;
            }
            if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
                i += 2;
                continue;
            }
            const size_t len = (size_t{b[i + 2]} << 8) | b[i + 3];
            const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
            if (frame) {
                if (i + 9 > n) return h;
                return valid((uint32_t{b[i + 7]} << 8) | b[i + 8], (uint32_t{b[i + 5]} << 8) | b[i + 6]);
            }
            if (m == 0xD9 || m == 0xDA || len < 2) return h;  // image data before any frame
            i += 2 + len;
        }
    }
    return h;
}

// The GPU copy of a decoded picture; nullptr (logged) when the renderer refuses it.
SDL_Texture* make_texture(SDL_Renderer* renderer, SDL_Surface* s, const Coverage& cover,
                          const std::string& name) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
    if (!tex) {
        log_once("texture:" + name, "cannot create texture for %s: %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureUserData(tex, const_cast<OpaqueBlocks*>(cover.blocks.get()));
    return tex;
}
}  // namespace

// One picture's pixels on their way to the GPU. The workers fill in `surface` and `cover`; only
// the frame's thread uploads. `state` and the results are guarded by the workers' mutex.
struct PictureDecode {
    enum State { Queued, Decoding, Decoded, Cancelled };
    std::string name, path;
    int width = 0, height = 0;  // from the header
    State state = Queued;
    SDL_Surface* surface = nullptr;  // nullptr once decoded: unreadable
    std::string error;               // why, logged on the frame's thread
    Coverage cover;
    // Uploaded before any load() took it (a prefetched picture), on the frame's thread only.
    SDL_Texture* tex = nullptr;
    SDL_Renderer* tex_renderer = nullptr;
    ~PictureDecode() {
        if (surface) SDL_FreeSurface(surface);
        if (tex) SDL_DestroyTexture(tex);
    }
};

// Two decoding threads (the machines we aim at have two cores; the frame's thread decodes too
// when it must wait). SDL threads, not std::threads: SDL frees what it keeps per thread (its error
// text) only for threads it made.
struct TextureCache::Workers {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::shared_ptr<PictureDecode>> queue;
    std::vector<SDL_Thread*> threads;
    bool stop = false;

    // Made ready as a picture decoded on the frame's thread (a photo backdrop is a JPEG).
    static void run(PictureDecode& d) {
        SDL_Surface* s = read_picture(d.path);
        if (!s) d.error = IMG_GetError();
        d.surface = s;
        d.cover = s ? coverage(s) : Coverage{};
    }

    Workers() {
        for (int i = 0; i < 2; ++i) {
            SDL_Thread* t = SDL_CreateThread(
                [](void* data) -> int {
                    auto* w = static_cast<Workers*>(data);
                    // Frames come first: on a busy machine the decoding takes what they leave.
                    background::lower_this_thread();
                    std::unique_lock lock(w->m);
                    for (;;) {
                        w->cv.wait(lock, [w] { return w->stop || !w->queue.empty(); });
                        if (w->stop) return 0;
                        std::shared_ptr<PictureDecode> d = std::move(w->queue.front());
                        w->queue.pop_front();
                        d->state = PictureDecode::Decoding;
                        lock.unlock();
                        PictureDecode result;
                        result.name = d->name;
                        result.path = d->path;
                        run(result);
                        lock.lock();
                        if (d->state == PictureDecode::Decoded) continue;  // the frame's thread was first
                        d->surface = std::exchange(result.surface, nullptr);
                        d->error = std::move(result.error);
                        d->cover = result.cover;
                        d->state = PictureDecode::Decoded;
                        w->cv.notify_all();
                    }
                },
                "picture decode", this);
            if (t) threads.push_back(t);
        }
    }
    ~Workers() {
        {
            std::lock_guard lock(m);
            stop = true;
            for (auto& d : queue) d->state = PictureDecode::Cancelled;
            queue.clear();
            cv.notify_all();
        }
        for (SDL_Thread* t : threads) SDL_WaitThread(t, nullptr);
    }

    void add(std::shared_ptr<PictureDecode> d) {
        if (threads.empty()) return;  // no thread: the picture decodes when it is first needed
        std::lock_guard lock(m);
        queue.push_back(std::move(d));
        cv.notify_one();
    }
    // The decode's results, made here when no worker has started it, else waited for. Without
    // workers (gone with clear()) whatever was not decoded is decoded here.
    static void finish(Workers* w, PictureDecode& d) {
        if (!w) {
            if (d.state != PictureDecode::Decoded) run(d);
            d.state = PictureDecode::Decoded;
            return;
        }
        w->finish(d);
    }
    void finish(PictureDecode& d) {
        std::unique_lock lock(m);
        if (d.state == PictureDecode::Queued || d.state == PictureDecode::Cancelled) {
            std::erase_if(queue, [&d](const auto& q) { return q.get() == &d; });
            d.state = PictureDecode::Decoding;
            lock.unlock();
            run(d);
            lock.lock();
            d.state = PictureDecode::Decoded;
            return;
        }
        // A worker has it. It is given a little longer; past that (a worker starved by a busy
        // machine) the pixels are decoded here as well, and the first result is taken.
        if (cv.wait_for(lock, kWorkerGrace, [&d] { return d.state == PictureDecode::Decoded; })) return;
        lock.unlock();
        PictureDecode result;
        result.name = d.name;
        result.path = d.path;
        run(result);
        lock.lock();
        if (d.state == PictureDecode::Decoded) return;  // the worker was first after all
        d.surface = std::exchange(result.surface, nullptr);
        d.error = std::move(result.error);
        d.cover = result.cover;
        d.state = PictureDecode::Decoded;
    }
    static constexpr std::chrono::milliseconds kWorkerGrace{3};
    bool is_decoded(const PictureDecode& d) {
        std::lock_guard lock(m);
        return d.state == PictureDecode::Decoded;
    }
    void cancel(const std::shared_ptr<PictureDecode>& d) {
        std::lock_guard lock(m);
        if (d->state != PictureDecode::Queued) return;  // a worker has it; it frees it when done
        d->state = PictureDecode::Cancelled;
        std::erase(queue, d);
    }
};

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      visible_(0, 0, static_cast<float>(width), static_cast<float>(height)) {
    live_textures().insert(this);
}

Texture::Texture(SDL_Texture* tex, int width, int height, std::string name, bool owns)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      tex_(tex),
      owns_(owns),
      visible_(0, 0, static_cast<float>(width), static_cast<float>(height)) {
    renderer_ = TextureCache::get().renderer();
    live_textures().insert(this);
}

Texture::~Texture() {
    live_textures().erase(this);
    if (pending_ && TextureCache::get().workers_) TextureCache::get().workers_->cancel(pending_);
    if (tex_ && owns_) {
        Renderer::texture_destroyed(tex_);
        SDL_DestroyTexture(tex_);
    }
}

SDL_Texture* Texture::sdl() {
    if (!tex_ && !upload_failed_ && !name_.empty() && owns_ && TextureCache::get().renderer()) {
        if (pending_)
            TextureCache::get().take_pending(*this);
        else
            TextureCache::get().upload(*this);
    }
    return tex_;
}

bool Texture::ready() const {
    if (background::fixed_step()) return Director::get().frames() >= due_.frame;
    return pending_ == nullptr;
}

bool Texture::shows_now() const {
    if (background::fixed_step()) return Director::get().frames() > due_.frame;
    return pending_ == nullptr && uploaded_frame_ < Director::get().frames();
}

TextureCache& TextureCache::get() {
    static auto* c = new TextureCache();  // never destroyed: sprites may outlive static destruction
    return *c;
}

std::shared_ptr<PictureDecode> TextureCache::queue_decode(const std::string& name, const std::string& path) {
    if (!workers_) {
        // The decoders start up here, on this thread, not racing the workers' first pictures.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        workers_ = std::make_shared<Workers>();
    }
    auto d = std::make_shared<PictureDecode>();
    d->name = name;
    d->path = path;
    workers_->add(d);
    return d;
}

void TextureCache::take_pending(Texture& t) {
    std::shared_ptr<PictureDecode> d = std::move(t.pending_);
    t.pending_.reset();
    Workers::finish(workers_.get(), *d);
    adopt(t, *d);
}

void TextureCache::take_due(Texture& t) {
    const bool waits = workers_ && !workers_->is_decoded(*t.pending_);
    const uint64_t start = waits ? SDL_GetPerformanceCounter() : 0;
    take_pending(t);
    if (waits)
        background::add_waited_ms(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
}

bool TextureCache::upload_decode(PictureDecode& d) {
    if (d.tex) return true;
    if (!d.surface) {
        log_once("picture:" + d.name, "cannot load picture %s: %s", d.name.c_str(), d.error.c_str());
        return false;
    }
    if (!renderer_) return false;
    if (d.width && (d.surface->w != d.width || d.surface->h != d.height))
        log_once("picture-size:" + d.name, "picture %s is %dx%d, its header said %dx%d", d.name.c_str(),
                 d.surface->w, d.surface->h, d.width, d.height);
    d.tex = make_texture(renderer_, d.surface, d.cover, d.name);
    if (!d.tex) return false;
    d.tex_renderer = renderer_;
    SDL_FreeSurface(std::exchange(d.surface, nullptr));
    return true;
}

void TextureCache::adopt(Texture& t, PictureDecode& d) {
    if (!upload_decode(d)) {
        t.upload_failed_ = true;
        return;
    }
    t.tex_ = std::exchange(d.tex, nullptr);
    t.renderer_ = d.tex_renderer;
    t.uploaded_frame_ = Director::get().frames();
    t.visible_ = d.cover.visible;
    t.shape_ = d.cover.shape;
    t.uniform_ = d.cover.uniform;
    t.opaque_ = d.cover.blocks;
}

void TextureCache::prefetch(std::vector<std::string> names) {
    for (const std::string& n : names) {
        if (n.empty() || cache_.count(n)) continue;  // already decoded: nobody would take it
        if (std::any_of(prefetched_.begin(), prefetched_.end(), [&n](const auto& d) { return d->name == n; }))
            continue;
        auto path = paths::asset_path(n);
        if (!path) continue;
        const HeaderSize h = header_size(*path);
        if (h.kind != Header::Size) continue;  // decoded as usual when loaded
        auto d = queue_decode(n, *path);
        d->width = h.width;
        d->height = h.height;
        prefetched_.push_back(std::move(d));
    }
}

bool TextureCache::upload(Texture& t) {
    if (!renderer_) return false;
    SDL_Surface* s = decode_file(t.name_);
    ++decodes_;
    if (!s) {
        t.upload_failed_ = true;
        return false;
    }
    const Coverage cover = coverage(s);
    t.tex_ = make_texture(renderer_, s, cover, t.name_);
    t.visible_ = cover.visible;
    t.shape_ = cover.shape;
    t.uniform_ = cover.uniform;
    t.opaque_ = cover.blocks;
    SDL_FreeSurface(s);
    if (!t.tex_) {
        t.upload_failed_ = true;
        return false;
    }
    t.renderer_ = renderer_;
    t.uploaded_frame_ = Director::get().frames();
    return true;
}

TexturePtr TextureCache::load(std::string_view name) {
    std::string key(name);
    loaded_at_[key] = ++loads_;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (auto it = sizes_.find(key); it != sizes_.end() && !it->second) return nullptr;  // known missing
    if (key.empty()) return nullptr;
    ++decodes_;
    auto missing = [&] {
        sizes_[key] = std::nullopt;
        return nullptr;
    };
    // A prefetched picture: its size is known and its pixels are on their way.
    if (auto it = std::find_if(prefetched_.begin(), prefetched_.end(),
                               [&key](const auto& d) { return d->name == key; });
        it != prefetched_.end()) {
        std::shared_ptr<PictureDecode> d = std::move(*it);
        prefetched_.erase(it);
        auto tex = std::make_shared<Texture>(key, d->width, d->height);
        // Due as any load, however far the workers got with it meanwhile.
        tex->due_ = background::after(kDueFrames);
        if (d->tex && d->tex_renderer == renderer_) {
            adopt(*tex, *d);  // uploaded while it waited
        } else {
            tex->pending_ = std::move(d);
            loading_.push_back(tex);
        }
        sizes_[key] = tex->size();
        cache_.emplace(std::move(key), tex);
        return tex;
    }
    auto path = paths::asset_path(key);
    if (!path) return missing();
    const HeaderSize h = header_size(*path);
    if (h.kind == Header::Broken) {
        log_once("picture:" + key, "cannot load picture %s: missing, unreadable or not a picture",
                 key.c_str());
        return missing();
    }
    if (h.kind == Header::Size) {
        auto tex = std::make_shared<Texture>(key, h.width, h.height);
        sizes_[key] = tex->size();
        // Without a renderer only the size is wanted; the pixels come when one appears.
        if (renderer_) {
            tex->pending_ = queue_decode(key, *path);
            tex->due_ = background::after(kDueFrames);
            loading_.push_back(tex);
        }
        cache_.emplace(std::move(key), tex);
        return tex;
    }
    // A format whose header we do not read: decoded here and now.
    SDL_Surface* s = decode_path(key, *path);
    if (!s) return missing();
    auto tex = std::make_shared<Texture>(key, s->w, s->h);
    sizes_[key] = tex->size();
    if (renderer_) {
        const Coverage cover = coverage(s);
        tex->tex_ = make_texture(renderer_, s, cover, key);
        tex->visible_ = cover.visible;
        tex->shape_ = cover.shape;
        tex->uniform_ = cover.uniform;
        tex->opaque_ = cover.blocks;
        if (tex->tex_)
            tex->renderer_ = renderer_;
        else
            tex->upload_failed_ = true;
    }
    SDL_FreeSurface(s);
    cache_.emplace(std::move(key), tex);
    return tex;
}

void TextureCache::finish_retiring() {
    for (const std::string& name : retiring_)
        if (auto it = cache_.find(name); it != cache_.end() && it->second.use_count() == 1) cache_.erase(it);
    retiring_.clear();
}

int TextureCache::pump(double budget_ms) {
    if (!renderer_ || !workers_) {
        finish_retiring();  // nothing on a GPU to free: what was retiring goes at once
        return 0;
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    const auto budget =
        static_cast<uint64_t>(budget_ms * static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0);
    int uploaded = 0;
    std::erase_if(loading_, [](const auto& w) {
        auto t = w.lock();
        return !t || !t->pending_;
    });
    // What is due now, whatever it costs: the frame waits for it.
    for (const auto& w : loading_) {
        TexturePtr t = w.lock();
        if (!t || !t->pending_ || !background::is_due(t->due_)) continue;
        take_due(*t);
        ++uploaded;
    }
    for (const auto& w : loading_) {
        if (uploaded > 0 && SDL_GetPerformanceCounter() - start >= budget) break;
        TexturePtr t = w.lock();
        if (!t || !t->pending_ || !workers_->is_decoded(*t->pending_)) continue;
        take_pending(*t);
        ++uploaded;
    }
    // Then what a prefetch asked for, so the scene that takes it finds it uploaded.
    for (const auto& d : prefetched_) {
        if (uploaded > 0 && SDL_GetPerformanceCounter() - start >= budget) break;
        if (d->tex || !workers_->is_decoded(*d) || !d->surface) continue;
        upload_decode(*d);
        ++uploaded;
    }
    if (retiring_.empty() && --unused_check_in_ <= 0) {
        unused_check_in_ = kUnusedCheckFrames;
        keep_unused_within(kKeepUnusedBytes);
    }
    if (!retiring_.empty() && retire_wait_-- <= 0) {
        int dropped = 0;
        const bool fixed = background::fixed_step();
        while (!retiring_.empty()) {
            if (fixed ? dropped >= kFixedStepDrops
                      : (uploaded > 0 || dropped > 0) && SDL_GetPerformanceCounter() - start >= budget)
                break;
            auto it = cache_.find(retiring_.back());
            retiring_.pop_back();
            if (it == cache_.end() || it->second.use_count() != 1) continue;
            cache_.erase(it);
            ++dropped;
        }
    }
    return uploaded;
}

size_t TextureCache::pending_count() const {
    size_t n = static_cast<size_t>(
        std::count_if(prefetched_.begin(), prefetched_.end(), [](const auto& d) { return !d->tex; }));
    for (const auto& w : loading_)
        if (auto t = w.lock(); t && t->pending_) ++n;
    return n;
}

void TextureCache::finish_pending() {
    for (const auto& w : std::vector<std::weak_ptr<Texture>>(loading_))
        if (TexturePtr t = w.lock(); t && t->pending_ && renderer_) t->sdl();
    loading_.clear();
    if (!renderer_) return;
    for (const auto& d : prefetched_) {
        Workers::finish(workers_.get(), *d);
        upload_decode(*d);
    }
}

std::optional<Size> TextureCache::picture_size(std::string_view name) {
    std::string key(name);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second->size();
    ++decodes_;
    auto path = key.empty() ? std::nullopt : paths::asset_path(key);
    if (!path) {
        sizes_[key] = std::nullopt;
        return std::nullopt;
    }
    const HeaderSize h = header_size(*path);
    if (h.kind == Header::Size)
        return sizes_[key] = Size(static_cast<float>(h.width), static_cast<float>(h.height));
    SDL_Surface* s = h.kind == Header::Other ? decode_path(key, *path) : nullptr;
    if (!s) {
        sizes_[key] = std::nullopt;
        return std::nullopt;
    }
    Size sz(static_cast<float>(s->w), static_cast<float>(s->h));
    SDL_FreeSurface(s);
    sizes_[key] = sz;
    return sz;
}

void TextureCache::release_unused() {
    // What the new scene did not take of a prefetch is not wanted any more.
    for (const auto& d : prefetched_)
        if (workers_) workers_->cancel(d);
    prefetched_.clear();
    retiring_.clear();
    std::erase_if(cache_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::retire_unused() {
    if (!renderer_ || !workers_) {
        release_unused();
        return;
    }
    for (const auto& d : prefetched_) workers_->cancel(d);
    prefetched_.clear();
    // The biggest go first (pump() takes from the back), so the memory goes down soonest.
    std::vector<std::pair<uint64_t, const std::string*>> unused;
    for (const auto& [name, tex] : cache_)
        if (tex.use_count() == 1) unused.emplace_back(tex->bytes(), &name);
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : *a.second < *b.second;
    });
    for (const auto& [bytes, name] : unused) retiring_.push_back(*name);
    // Not in the frame of the change itself, which builds and lays out the new scene.
    retire_wait_ = 1;
}

void TextureCache::keep_unused_within(uint64_t bytes) {
    std::vector<std::pair<uint64_t, const std::string*>> unused;  // (last load, name)
    uint64_t total = 0;
    for (const auto& [name, tex] : cache_) {
        if (tex.use_count() != 1) continue;
        total += tex->bytes();
        auto at = loaded_at_.find(name);
        unused.emplace_back(at != loaded_at_.end() ? at->second : 0, &name);
    }
    if (total <= bytes) return;
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : *a.second < *b.second;
    });
    std::vector<std::string> go;
    for (const auto& [at, name] : unused) {
        if (total <= bytes) break;
        total -= cache_.at(*name)->bytes();
        go.push_back(*name);
    }
    // The one loaded longest ago goes first (pump() takes from the back).
    retiring_.assign(go.rbegin(), go.rend());
    retire_wait_ = 0;
}

void TextureCache::clear() {
    release_unused();
    cache_.clear();
    loaded_at_.clear();
    sizes_.clear();
    loading_.clear();
    // Textures still held by nodes keep their pending decodes; they decode on this thread.
    workers_.reset();
}

void TextureCache::set_renderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    // Prefetched pictures uploaded to the old renderer go with it.
    std::erase_if(prefetched_, [](const auto& d) { return d->tex != nullptr; });
    // GPU copies belong to the old renderer: destroy them while it still exists.
    for (Texture* t : live_textures()) {
        if (t->tex_ && t->renderer_ == renderer_) {
            if (t->owns_) {
                Renderer::texture_destroyed(t->tex_);
                SDL_DestroyTexture(t->tex_);
            }
            t->tex_ = nullptr;
        }
        t->upload_failed_ = false;
    }
    renderer_ = renderer;
}

std::vector<std::string> TextureCache::cached_names() const {
    std::vector<std::string> names;
    for (const auto& [name, tex] : cache_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

uint64_t TextureCache::texture_bytes() const {
    uint64_t b = 0;
    for (const Texture* t : live_textures()) b += t->bytes();
    return b;
}

}  // namespace engine
