#include "engine/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <unordered_set>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/renderer.h"

namespace engine {

namespace {
// Every Texture object alive, so a renderer change can drop their GPU copies.
std::unordered_set<Texture*>& live_textures() {
    static auto* s = new std::unordered_set<Texture*>();
    return *s;
}

// What the renderer may skip of a picture: whether every pixel is fully opaque, and the box
// around the pixels that are not fully transparent (grown by two texels, which covers what
// filtering reads around an edge).
struct Coverage {
    bool opaque = false;
    Rect visible;
};

Coverage coverage(SDL_Surface* s) {
    Coverage c;
    c.visible = Rect(0, 0, static_cast<float>(s->w), static_cast<float>(s->h));
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0) {
        c.opaque = f->palette == nullptr;
        return c;
    }
    if (f->BytesPerPixel != 4 || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) return c;
    bool opaque = true;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = row[x] & f->Amask;
            if (a != f->Amask) opaque = false;
            if (a != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    c.opaque = opaque;
    if (x1 < 0) {
        c.visible = Rect(0, 0, 0, 0);  // nothing to see at all
    } else {
        constexpr int kMargin = 2;
        x0 = std::max(0, x0 - kMargin);
        y0 = std::max(0, y0 - kMargin);
        x1 = std::min(s->w, x1 + 1 + kMargin);
        y1 = std::min(s->h, y1 + 1 + kMargin);
        c.visible = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                         static_cast<float>(y1 - y0));
    }
    return c;
}

SDL_Surface* with_alpha(SDL_Surface* s);

SDL_Surface* decode_file(const std::string& name) {
    auto path = paths::asset_path(name);
    if (!path) return nullptr;
    SDL_Surface* s = IMG_Load(path->c_str());
    if (!s) {
        log_once("picture:" + name, "cannot load picture %s: %s", name.c_str(), IMG_GetError());
        return nullptr;
    }
    return with_alpha(s);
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
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height),
      visible_(0, 0, static_cast<float>(width), static_cast<float>(height)) {
    live_textures().insert(this);
}

Texture::Texture(SDL_Texture* tex, int width, int height, std::string name, bool owns)
    : name_(std::move(name)), width_(width), height_(height), tex_(tex), owns_(owns),
      visible_(0, 0, static_cast<float>(width), static_cast<float>(height)) {
    renderer_ = TextureCache::get().renderer();
    live_textures().insert(this);
}

Texture::~Texture() {
    live_textures().erase(this);
    if (tex_ && owns_) {
        Renderer::texture_destroyed(tex_);
        SDL_DestroyTexture(tex_);
    }
}

SDL_Texture* Texture::sdl() {
    if (!tex_ && !upload_failed_ && !name_.empty() && owns_ && TextureCache::get().renderer())
        TextureCache::get().upload(*this);
    return tex_;
}

// The worker's pictures: `names` still to be taken, in order; `done` holds each one decoded
// (nullptr: unreadable) until decode() takes it.
struct TextureCache::Prefetch {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> names;
    std::unordered_map<std::string, SDL_Surface*> done;
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) only
    // for threads it made.
    SDL_Thread* worker = nullptr;
    std::vector<std::string> paths;
    bool stop = false;
    bool finished = false;

    // The decoded pixels of `name` if it is one of the worker's (waits for them), else false.
    bool take(const std::string& name, SDL_Surface*& out) {
        std::unique_lock lock(m);
        auto n = std::find(names.begin(), names.end(), name);
        if (n == names.end()) return false;
        cv.wait(lock, [&] { return done.count(name) || finished; });
        auto it = done.find(name);
        if (it == done.end()) return false;
        out = it->second;
        done.erase(it);
        names.erase(std::find(names.begin(), names.end(), name));
        return true;
    }
    bool all_taken() {
        std::lock_guard lock(m);
        return names.empty();
    }
    bool is_finished() {
        std::lock_guard lock(m);
        return finished;
    }
    ~Prefetch() {
        {
            std::lock_guard lock(m);
            stop = true;
        }
        if (worker) SDL_WaitThread(worker, nullptr);
        for (auto& [name, s] : done)
            if (s) SDL_FreeSurface(s);
    }
};

SDL_Surface* TextureCache::decode(const std::string& name) {
    SDL_Surface* s = nullptr;
    if (prefetch_ && prefetch_->take(name, s)) {
        if (!s) log_once("picture:" + name, "cannot load picture %s", name.c_str());
        if (prefetch_->all_taken()) prefetch_.reset();  // joins the finished worker
        return s;
    }
    return decode_file(name);
}

void TextureCache::prefetch(std::vector<std::string> names) {
    if (prefetch_ || names.empty()) return;
    // The decoders start up here, on this thread, not racing the worker's first picture.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<std::string> paths;
    std::erase_if(names, [this, &paths](const std::string& n) {
        if (cache_.count(n)) return true;  // already decoded: nobody would take it
        auto p = paths::asset_path(n);
        if (p) paths.push_back(*p);
        return !p;
    });
    if (names.empty()) return;
    auto p = std::make_shared<Prefetch>();
    p->names = names;
    p->paths = std::move(paths);
    // The worker reads only `paths` and its own copy of the names; it is waited for before its
    // Prefetch goes.
    struct Job {
        Prefetch* p;
        std::vector<std::string> names;
    };
    auto* job = new Job{p.get(), std::move(names)};
    p->worker = SDL_CreateThread(
        [](void* data) -> int {
            std::unique_ptr<Job> j(static_cast<Job*>(data));
            Prefetch* raw = j->p;
            for (size_t i = 0; i < j->names.size(); ++i) {
                {
                    std::lock_guard lock(raw->m);
                    if (raw->stop) break;
                }
                // Made ready as a picture decoded on the frame's thread (a photo backdrop is a JPEG).
                SDL_Surface* s = with_alpha(IMG_Load(raw->paths[i].c_str()));
                std::lock_guard lock(raw->m);
                raw->done.emplace(j->names[i], s);
                raw->cv.notify_all();
            }
            std::lock_guard lock(raw->m);
            raw->finished = true;
            raw->cv.notify_all();
            return 0;
        },
        "prefetch", job);
    if (!p->worker) {
        delete job;
        return;  // no thread: every picture decodes as usual
    }
    prefetch_ = std::move(p);
}

TextureCache& TextureCache::get() {
    static auto* c = new TextureCache();  // never destroyed: sprites may outlive static destruction
    return *c;
}

bool TextureCache::upload(Texture& t) {
    if (!renderer_) return false;
    SDL_Surface* s = decode_file(t.name_);
    ++decodes_;
    if (!s) {
        t.upload_failed_ = true;
        return false;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    const Coverage cover = coverage(s);
    SDL_FreeSurface(s);
    if (!tex) {
        log_once("texture:" + t.name_, "cannot create texture for %s: %s", t.name_.c_str(), SDL_GetError());
        t.upload_failed_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureUserData(tex, cover.opaque ? kOpaquePicture : nullptr);
    t.visible_ = cover.visible;
    t.tex_ = tex;
    t.renderer_ = renderer_;
    return true;
}

TexturePtr TextureCache::load(std::string_view name) {
    std::string key(name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (auto it = sizes_.find(key); it != sizes_.end() && !it->second) return nullptr;  // known missing
    if (key.empty()) return nullptr;
    SDL_Surface* s = decode(key);
    ++decodes_;
    if (!s) {
        sizes_[key] = std::nullopt;
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(key, s->w, s->h);
    sizes_[key] = tex->size();
    if (renderer_) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            const Coverage cover = coverage(s);
            SDL_SetTextureUserData(t, cover.opaque ? kOpaquePicture : nullptr);
            tex->visible_ = cover.visible;
            tex->tex_ = t;
            tex->renderer_ = renderer_;
        } else {
            log_once("texture:" + key, "cannot create texture for %s: %s", key.c_str(), SDL_GetError());
            tex->upload_failed_ = true;
        }
    }
    SDL_FreeSurface(s);
    cache_.emplace(std::move(key), tex);
    return tex;
}

std::optional<Size> TextureCache::picture_size(std::string_view name) {
    std::string key(name);
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second->size();
    SDL_Surface* s = key.empty() ? nullptr : decode_file(key);
    ++decodes_;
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
    // What the new scene did not take of a finished prefetch decodes as usual.
    if (prefetch_ && prefetch_->is_finished()) prefetch_.reset();
    std::erase_if(cache_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::clear() {
    prefetch_.reset();
    cache_.clear();
    sizes_.clear();
}

void TextureCache::set_renderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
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

uint64_t TextureCache::texture_bytes() const {
    uint64_t b = 0;
    for (const Texture* t : live_textures()) b += t->bytes();
    return b;
}

}  // namespace engine
