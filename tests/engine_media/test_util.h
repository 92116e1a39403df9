#pragma once
// Helpers shared by the media tests: a scratch folder removed afterwards, small file helpers.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace media_test {

// A fresh folder under the system temp folder, deleted with everything in it on destruction.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "gp-media-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? made : tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline void write_file(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace media_test

#include <cmath>
#include <cstdint>
#include <vector>

namespace media_test {

// A 16-bit stereo 44.1 kHz sine tone as a WAV file.
inline void write_tone_wav(const std::string& path, double seconds, double hz = 440.0) {
    const uint32_t rate = 44100, frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> pcm(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(8000 * std::sin(6.283185307 * hz * i / rate));
    const uint32_t data_bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + data_bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out += "data";
    u32(data_bytes);
    out.append(reinterpret_cast<const char*>(pcm.data()), data_bytes);
    write_file(path, out);
}

}  // namespace media_test

#include <SDL.h>
#include <SDL_image.h>

namespace media_test {

// A PNG of w x h pixels; `pixel(x, y)` (y from the top) gives RGBA as 0xRRGGBBAA.
template <class F>
inline bool write_png(const std::string& path, int w, int h, F pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = pixel(x, y);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(c >> 24);
            p[1] = static_cast<uint8_t>(c >> 16);
            p[2] = static_cast<uint8_t>(c >> 8);
            p[3] = static_cast<uint8_t>(c);
        }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace media_test

#include <dlfcn.h>

#include "engine/director.h"
#include "engine/renderer.h"

namespace media_test {

// SDL unloads the GL libraries when video shuts down, and Mesa leaves a few allocations behind;
// unloaded, their stacks cannot be named and so cannot be told apart from our own leaks. Keeping
// them loaded for the whole process lets the leak suppressions name and ignore exactly those.
inline void pin_gl_libraries() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* lib :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libGLX.so.0", "libGL.so.1",
          "libGLdispatch.so.0", "libgbm.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}

// Opens a headless view on `renderer` ("opengles2", or "software" forced) for a test that runs on
// each renderer. Returns the renderer SDL gave: another where that one cannot start here (the
// test skips then).
inline std::string open_headless_view(const std::string& renderer) {
    pin_gl_libraries();
    engine::ViewOptions o;
    o.headless = true;
    o.force_software = renderer == "software";
    if (!engine::Director::get().create_view(o) || !engine::Director::get().renderer()) return "";
    return engine::Director::get().renderer()->backend();
}

}  // namespace media_test
