#include "frame_report.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/audio.h"
#include "engine/background.h"
#include "engine/director.h"
#include "engine/recorder.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

double mib(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Resident bytes of the mapped files, grouped: the program itself, the graphics driver (Mesa,
// LLVM, EGL/GL), and every other library.
struct Mapped {
    uint64_t code = 0, driver = 0, libraries = 0;
};

bool is_driver(const std::string& path) {
    for (const char* k : {"mesa", "dri", "gallium", "LLVM", "libGL", "libEGL", "libgbm", "glapi", "libGLES",
                          "libdrm", "libvulkan", "libxcb", "libX11", "libwayland"})
        if (path.find(k) != std::string::npos) return true;
    return false;
}

Mapped mapped_files() {
    Mapped m;
    char exe[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::string self = n > 0 ? std::string(exe, static_cast<size_t>(n)) : "";
    std::ifstream in("/proc/self/smaps");
    std::string line, path;
    while (std::getline(in, line)) {
        if (!line.empty() &&
            (std::isdigit(static_cast<unsigned char>(line[0])) || (line[0] >= 'a' && line[0] <= 'f')) &&
            line.find('-') < 17) {
            // "start-end perms offset dev inode   path"
            std::istringstream s(line);
            std::string range, perms, off, dev, inode;
            s >> range >> perms >> off >> dev >> inode;
            std::getline(s, path);
            path.erase(0, path.find_first_not_of(' '));
            continue;
        }
        if (line.rfind("Rss:", 0) != 0 || path.empty() || path[0] != '/') continue;
        const uint64_t kb = std::stoull(line.substr(4));
        if (path == self)
            m.code += kb * 1024;
        else if (is_driver(path))
            m.driver += kb * 1024;
        else
            m.libraries += kb * 1024;
    }
    return m;
}

// Waits for the drawing to finish, so a frame's time counts the rasteriser too.
void finish_drawing() {
    Renderer* r = Director::get().renderer();
    if (!r || !r->sdl()) return;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r->sdl(), &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}

}  // namespace

void FrameReport::start() { started_ = Clock::now(); }

void FrameReport::frame_begin() { frame_started_ = frame_stepped_ = Clock::now(); }

void FrameReport::frame_stepped() { frame_stepped_ = Clock::now(); }

bool FrameReport::open_log(const std::string& path) {
    if (log_) std::fclose(log_);
    log_ = std::fopen(path.c_str(), "w");
    if (!log_) return false;
    std::fprintf(log_,
                 "frame\tscene\tms\tstep_ms\tdraws\tpasses\tredrawn_px\tstill_draws\trss_mib\tshaded_px\n");
    // A file that takes nothing (a full disk, /dev/full) is found out now, not after the run.
    if (std::fflush(log_) != 0) {
        const int e = errno;
        std::fclose(log_);
        log_ = nullptr;
        errno = e;
        return false;
    }
    return true;
}

FrameReport::~FrameReport() {
    if (log_) std::fclose(log_);
}

void FrameReport::frame_end(const std::string& scene) {
    finish_drawing();
    const auto now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - frame_started_).count();
    // On the fixed step the frames come faster than any worker, and a frame that reaches the due
    // frame of a background result waits for it: that wait is the clock's, not the frame's work.
    const double waited = background::take_waited_ms();
    if (background::fixed_step() && waited > 0) {
        ms = std::max(0.0, ms - waited);
        waited_ms_ += waited;
        ++waited_frames_;
    }
    if (ms_.empty() || scene != last_scene_) {
        // The moment a scene is first on screen, counted from the start of the run.
        std::fprintf(stderr, "frame-times: %s %s drawn at %.1f ms\n", ms_.empty() ? "first frame" : "scene",
                     scene.c_str(), std::chrono::duration<double, std::milli>(now - started_).count());
        std::fflush(stderr);
        last_scene_ = scene;
    }
    if (scenes_.empty() || scenes_.back() != scene) scenes_.push_back(scene);
    scene_of_.push_back(static_cast<uint32_t>(scenes_.size() - 1));
    ms_.push_back(ms);
    if (log_) {
        const Renderer* r = Director::get().renderer();
        // Without the redraw machinery a frame is one pass over every pixel.
        const Recorder* rec = r ? r->recorder() : nullptr;
        const int64_t whole = r ? static_cast<int64_t>(r->target_width()) * r->target_height() : 0;
        // Resident memory now, to tell which moment makes the peak.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            long size = 0;
            if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2) pages = 0;
            std::fclose(statm);
        }
        std::fprintf(
            log_, "%zu\t%s\t%.3f\t%.3f\t%d\t%d\t%lld\t%d\t%.1f\t%lld\n", ms_.size(), scene.c_str(), ms,
            std::chrono::duration<double, std::milli>(frame_stepped_ - frame_started_).count(),
            r ? r->batches() : 0, rec ? rec->passes() : 1,
            static_cast<long long>(rec ? rec->redrawn_pixels() : whole), rec ? rec->still_draws() : 0,
            static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0),
            static_cast<long long>(r ? r->shaded_pixels() : 0));
    }
    if (ms > worst_ms_) {
        worst_ms_ = ms;
        worst_frame_ = ms_.size();
        worst_scene_ = scene;
    }
    peak_texture_bytes_ = std::max(peak_texture_bytes_, TextureCache::get().texture_bytes());
    peak_sound_bytes_ = std::max(peak_sound_bytes_, Audio::get().decoded_bytes());
}

void FrameReport::print() const {
    if (ms_.empty()) return;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
    };
    std::fprintf(stderr,
                 "frame-times: frames %zu, worst %.2f ms (frame %llu, %s), p99 %.2f ms, median %.2f ms\n",
                 ms_.size(), worst_ms_, static_cast<unsigned long long>(worst_frame_), worst_scene_.c_str(),
                 at(0.99), at(0.5));
    // How many frames missed the 8 ms budget (two cores' headroom) and a 60 Hz display's 16.7 ms.
    const auto over = [&](double limit) {
        return static_cast<size_t>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), limit));
    };
    std::fprintf(stderr, "frame-times: frames over 8 ms %zu, over 16.7 ms %zu\n", over(8.0),
                 over(1000.0 / 60));
    if (waited_frames_ > 0)
        std::fprintf(
            stderr,
            "frame-times: waited for due background results %.1f ms in %zu frames (not counted above)\n",
            waited_ms_, waited_frames_);
    // Frames that build or first draw a scene (the frame before a change and the frame of it)
    // decode its pictures; every other frame is play.
    double steady = 0, change_worst = 0;
    size_t steady_at = 0, change_at = 0;
    for (size_t i = 0; i < ms_.size(); ++i) {
        const bool change = (i > 0 && scene_of_[i] != scene_of_[i - 1]) ||
                            (i + 1 < ms_.size() && scene_of_[i + 1] != scene_of_[i]) || i == 0;
        if (!change && ms_[i] > steady) {
            steady = ms_[i];
            steady_at = i;
        }
        if (change && ms_[i] > change_worst) {
            change_worst = ms_[i];
            change_at = i;
        }
    }
    std::fprintf(stderr, "frame-times: worst frame outside scene changes %.2f ms (frame %zu, %s)\n", steady,
                 steady_at + 1, ms_.empty() ? "" : scenes_[scene_of_[steady_at]].c_str());
    std::fprintf(stderr, "frame-times: worst frame at scene changes %.2f ms (frame %zu, %s)\n", change_worst,
                 change_at + 1, scenes_[scene_of_[change_at]].c_str());
    // The ten worst, to tell one slow moment from a slow scene.
    std::vector<size_t> order(ms_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const size_t shown = std::min<size_t>(10, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [this](size_t a, size_t b) { return ms_[a] > ms_[b]; });
    std::string worst;
    for (size_t k = 0; k < shown; ++k) {
        char item[160];
        std::snprintf(item, sizeof item, "%s%.1f ms (frame %zu, %s)", k ? ", " : "", ms_[order[k]],
                      order[k] + 1, scenes_[scene_of_[order[k]]].c_str());
        worst += item;
    }
    std::fprintf(stderr, "frame-times: the worst frames: %s\n", worst.c_str());
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const uint64_t peak = static_cast<uint64_t>(ru.ru_maxrss) * 1024;
    const Mapped m = mapped_files();
    const uint64_t known = m.code + m.driver + m.libraries + peak_texture_bytes_ + peak_sound_bytes_;
    std::fprintf(
        stderr,
        "frame-times: memory peak %.1f MiB: textures %.1f, sounds %.1f, code %.1f, driver code %.1f, "
        "other libraries %.1f, the rest (heap: driver buffers, nodes, decoders) %.1f\n",
        mib(peak), mib(peak_texture_bytes_), mib(peak_sound_bytes_), mib(m.code), mib(m.driver),
        mib(m.libraries), mib(peak > known ? peak - known : 0));
    std::fflush(stderr);
}

}  // namespace engine
