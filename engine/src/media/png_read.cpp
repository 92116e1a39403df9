#include "engine/png_read.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Pictures larger than this are left to SDL_image (none of ours comes near it).
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The whole file when it starts as a PNG does (`png` set; anything else is not read further).
// Empty when it cannot be read whole.
std::vector<uint8_t> read_file(const std::string& path, bool& png) {
    std::vector<uint8_t> bytes;
    png = false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t head[8] = {};
    png = std::fread(head, 1, 8, f) == 8 && std::memcmp(head, kSignature, 8) == 0;
    if (png && std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(size));
            if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
        }
    }
    std::fclose(f);
    return bytes;
}

// The predictor of PNG's filter 4: of a (left), b (above), c (above left), the one closest to
// a + b - c, ties going to a, then b. Written without branches, which the pixels of a photo or a
// gradient would make unpredictable.
uint8_t paeth(int a, int b, int c) {
    int pa = std::abs(b - c);
    const int pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    int pred = a;
    pred = pb < pa ? b : pred;
    pa = pb < pa ? pb : pa;
    pred = pc < pa ? c : pred;
    return static_cast<uint8_t>(pred);
}

// One row unfiltered from src into dst (they may be the same row, or dst may lie before src in
// one buffer: every byte is read before anything is written over it). prev: the row above,
// unfiltered (zeros for the first row). n is a whole number of pixels of Bpp bytes. False for a
// filter type PNG does not have. The bytes to the left are carried in registers, one chain per
// channel, rather than read back from the row just written.
template <int Bpp>
bool unfilter(uint8_t type, uint8_t* dst, const uint8_t* src, const uint8_t* prev, size_t n) {
    uint8_t left[Bpp] = {}, up_left[Bpp] = {};
    switch (type) {
        case 0:
            std::memmove(dst, src, n);
            return true;
        case 1:
            for (size_t x = 0; x < n; x += Bpp)
                for (int k = 0; k < Bpp; ++k)
                    dst[x + k] = left[k] = static_cast<uint8_t>(src[x + k] + left[k]);
            return true;
        case 2:
            for (size_t x = 0; x < n; ++x) dst[x] = static_cast<uint8_t>(src[x] + prev[x]);
            return true;
        case 3:
            for (size_t x = 0; x < n; x += Bpp)
                for (int k = 0; k < Bpp; ++k)
                    dst[x + k] = left[k] = static_cast<uint8_t>(src[x + k] + ((left[k] + prev[x + k]) >> 1));
            return true;
        case 4:
            for (size_t x = 0; x < n; x += Bpp)
                for (int k = 0; k < Bpp; ++k) {
                    const uint8_t up = prev[x + k];
                    dst[x + k] = left[k] = static_cast<uint8_t>(src[x + k] + paeth(left[k], up, up_left[k]));
                    up_left[k] = up;
                }
            return true;
        default:
            return false;
    }
}

struct Freer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

SDL_Surface* read_png(const std::string& path, std::string* damage) {
    bool png = false;
    const std::vector<uint8_t> file = read_file(path, png);
    auto damaged = [&](const char* why) -> SDL_Surface* {
        if (damage) *damage = why;
        return nullptr;
    };
    if (!png) return nullptr;
    if (file.empty()) return damaged("the file cannot be read whole");

    // The chunks: IHDR first, the IDATs, IEND; every checksum must match. Every chunk is walked
    // to IEND even once the file is known to be of a kind left to SDL_image, so that a file whose
    // chunks cannot be walked is never handed on.
    uint32_t width = 0, height = 0;
    int channels = 0;
    bool ours = true;                             // of the kinds read here, checksums matching
    std::vector<std::pair<size_t, size_t>> idat;  // offset, length
    size_t zsize = 0;
    bool ended = false;
    for (size_t at = 8; at + 12 <= file.size() && !ended;) {
        const uint32_t len = be32(&file[at]);
        if (len > file.size() - at - 12) return damaged("a chunk runs past the end of the file");
        const uint8_t* type = &file[at + 4];
        const uint8_t* data = type + 4;
        if (libdeflate_crc32(0, type, len + 4) != be32(data + len)) ours = false;
        const bool first = at == 8;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (!first || len != 13) {
                ours = false;
            } else {
                width = be32(data);
                height = be32(data + 4);
                const uint8_t depth = data[8], colour = data[9], compression = data[10], filter = data[11],
                              interlace = data[12];
                if (depth != 8 || (colour != 2 && colour != 6) || compression != 0 || filter != 0 ||
                    interlace != 0)
                    ours = false;
                channels = colour == 6 ? 4 : 3;
            }
        } else if (first) {
            ours = false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            idat.emplace_back(at + 8, len);
            zsize += len;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (!(type[0] & 0x20) || std::memcmp(type, "tRNS", 4) == 0) {
            // A critical chunk this reader does not know, or transparency by colour key.
            ours = false;
        }
        at += 12 + static_cast<size_t>(len);
    }
    if (!ended) return damaged("the file ends before its end chunk");
    if (!ours || idat.empty() || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        uint64_t{width} * height > kMaxPixels)
        return nullptr;

    // The zlib stream in one piece.
    std::vector<uint8_t> joined;
    const uint8_t* z = &file[idat[0].first];
    if (idat.size() > 1) {
        joined.reserve(zsize);
        for (const auto& [off, len] : idat) joined.insert(joined.end(), &file[off], &file[off] + len);
        z = joined.data();
    }

    const size_t stride = size_t{width} * static_cast<size_t>(channels);
    const size_t raw_size = (stride + 1) * height;
    const size_t out_pitch = size_t{width} * 4;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return nullptr;

    const std::vector<uint8_t> zeros(stride, 0);
    if (channels == 4) {
        // Inflated into the pixel buffer itself, each row then unfiltered into its place a few
        // bytes further up (row y moves up y + 1 bytes, its filter bytes left out).
        auto* pixels = static_cast<uint8_t*>(SDL_malloc(raw_size));
        if (!pixels) return nullptr;
        size_t got = 0;
        if (libdeflate_zlib_decompress(inflater.get(), z, zsize, pixels, raw_size, &got) !=
                LIBDEFLATE_SUCCESS ||
            got != raw_size) {
            SDL_free(pixels);
            return nullptr;
        }
        for (size_t y = 0; y < height; ++y) {
            uint8_t* dst = pixels + y * out_pitch;
            const uint8_t* src = pixels + y * (stride + 1);
            const uint8_t* prev = y ? dst - out_pitch : zeros.data();
            if (!unfilter<4>(src[0], dst, src + 1, prev, stride)) {
                SDL_free(pixels);
                return nullptr;
            }
        }
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, static_cast<int>(width), static_cast<int>(height), 32,
                                               static_cast<int>(out_pitch), SDL_PIXELFORMAT_ABGR8888);
        if (!s) {
            SDL_free(pixels);
            return nullptr;
        }
        // The surface owns the buffer from now on: SDL frees the pixels of a surface that is not
        // marked as using memory of someone else's, with SDL_free.
        s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
        return s;
    }

    // RGB: unfiltered in place, then given an opaque alpha on the way into the surface.
    std::vector<uint8_t> raw(raw_size);
    size_t got = 0;
    if (libdeflate_zlib_decompress(inflater.get(), z, zsize, raw.data(), raw_size, &got) !=
            LIBDEFLATE_SUCCESS ||
        got != raw_size)
        return nullptr;
    std::unique_ptr<SDL_Surface, Freer> s(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_ABGR8888));
    if (!s) return nullptr;
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = raw.data() + y * (stride + 1) + 1;
        const uint8_t* prev = y ? row - (stride + 1) : zeros.data();
        if (!unfilter<3>(row[-1], row, row, prev, stride)) return nullptr;
        uint8_t* out = static_cast<uint8_t*>(s->pixels) + y * static_cast<size_t>(s->pitch);
        for (size_t x = 0; x < width; ++x) {
            out[4 * x] = row[3 * x];
            out[4 * x + 1] = row[3 * x + 1];
            out[4 * x + 2] = row[3 * x + 2];
            out[4 * x + 3] = 255;
        }
    }
    return s.release();
}

}  // namespace engine
