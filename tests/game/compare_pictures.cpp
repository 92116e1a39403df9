// Compares the pictures of two folders, file by file (the PNGs of the first; each must be in the
// second too): exit 0 when every channel of every pixel is within TOLERANCE steps, 1 otherwise,
// with the worst difference of each file that is not.
//     compare_pictures DIR_A DIR_B [TOLERANCE]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Whatever format the PNG has, the result holds four bytes a pixel in R, G, B, A order, so two
// pictures can be compared byte by byte. Null when the load or the conversion fails; otherwise the
// caller frees it.
SDL_Surface* load_rgba(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_pictures DIR_A DIR_B [TOLERANCE]\n");
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 0;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(argv[1]))
        if (e.path().extension() == ".png") files.push_back(e.path());
    // directory_iterator promises no order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    // An empty first folder is a failure, or a run that produced no pictures would pass.
    if (files.empty()) {
        std::fprintf(stderr, "compare_pictures: no pictures in %s\n", argv[1]);
        return 1;
    }
    int bad = 0, within = 0, exact = 0;
    for (const fs::path& a : files) {
        const fs::path b = fs::path(argv[2]) / a.filename();
        SDL_Surface* sa = load_rgba(a);
        SDL_Surface* sb = load_rgba(b);
        // Sizes must match before the loops below, which walk both surfaces by the width and
        // height of sa.
        if (!sa || !sb || sa->w != sb->w || sa->h != sb->h) {
            std::printf("%s: missing, unreadable or of another size\n", a.filename().c_str());
            ++bad;
        } else {
            int worst = 0, worst_x = 0, worst_y = 0;
            for (int y = 0; y < sa->h; ++y) {
                // Rows start pitch bytes apart, which can be more than w * 4.
                const auto* pa = static_cast<const uint8_t*>(sa->pixels) + y * sa->pitch;
                const auto* pb = static_cast<const uint8_t*>(sb->pixels) + y * sb->pitch;
                // x counts bytes, not pixels: byte 10 of a row is the blue of pixel 2 (10 / 4).
                for (int x = 0; x < sa->w * 4; ++x) {
                    const int d = std::abs(pa[x] - pb[x]);
                    if (d > worst) worst = d, worst_x = x / 4, worst_y = y;
                }
            }
            if (worst > tolerance) {
                std::printf("%s: differs by %d at pixel (%d, %d)\n", a.filename().c_str(), worst, worst_x,
                            worst_y);
                ++bad;
            } else {
                // With a tolerance of 2, a worst of 0 is exact, 1 or 2 is within, and 3 is bad.
                ++(worst == 0 ? exact : within);
            }
        }
        // Either can be null after a failed load; SDL_FreeSurface ignores null.
        SDL_FreeSurface(sa);
        SDL_FreeSurface(sb);
    }
    std::printf("%zu pictures: %d the same, %d within %d steps, %d not\n", files.size(), exact, within,
                tolerance, bad);
    return bad ? 1 : 0;
}
