// The quick PNG reader: the kinds it reads come out as SDL_image reads them, every filter type
// and a stream split over several chunks included; whatever it leaves (other kinds, damaged
// files) gives nullptr, so that the caller hands the file to SDL_image, except a file whose chunks
// cannot be walked to their end, which it names as damaged.
#include "engine/png_read.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Appends the value with its highest byte first, as PNG stores its numbers: 13 becomes 0, 0, 0,
// 13.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, so a chunk takes 12 bytes more than its data. The offsets used in the
// damage cases rely on this.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// The defaults describe a file the reader accepts; a test changes one or two fields to get a kind
// it must leave. idat_pieces must be at least 1, as make_png divides by it.
struct Options {
    int channels = 4;      // 3: RGB, 4: RGBA
    int colour_type = -1;  // what IHDR says (-1: as channels say)
    int interlace = 0;
    int idat_pieces = 3;
    int bad_filter_row = -1;  // a row whose filter byte is 7
    bool trns = false;
};

// A picture of w x h whose rows use the five filter types in turn, filtered as an encoder would.
std::vector<uint8_t> make_png(int w, int h, const Options& o) {
    const int bpp = o.channels;
    const size_t stride = static_cast<size_t>(w) * bpp;
    std::vector<uint8_t> px(stride * h);
    // Noise in some rows, gradients in others (where the filters' ties between neighbours are
    // common).
    for (size_t i = 0; i < px.size(); ++i) {
        const size_t y = i / stride, x = i % stride;
        // Content repeats every 3 rows and filters every 5, so within 15 rows each filter type
        // meets both noise and gradient.
        px[i] = static_cast<uint8_t>(y % 3 != 2 ? (i * 2654435761u) >> 13 : x * 3 + y * 5 + (x % bpp) * 17);
    }
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        // PNG defines types 0 to 4. A row marked 7 gets no prediction and is stored as it is, so
        // its type byte is the one thing wrong with it.
        const int type = y == o.bad_filter_row ? 7 : y % 5;
        raw.push_back(static_cast<uint8_t>(type));
        const uint8_t* row = &px[y * stride];
        const uint8_t* up = y ? row - stride : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // Left, above and above-left come from the unfiltered pixels and count as 0 outside
            // the picture. Left means the same channel one pixel back, hence the step of bpp.
            const int a = x >= static_cast<size_t>(bpp) ? row[x - bpp] : 0, b = up ? up[x] : 0,
                      c = up && x >= static_cast<size_t>(bpp) ? up[x - bpp] : 0;
            int pred = 0;
            if (type == 1) pred = a;
            if (type == 2) pred = b;
            if (type == 3) pred = (a + b) / 2;
            if (type == 4) {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // The order of the tests settles ties: left, then above, then above-left. With a =
                // 22, b = 16, c = 20, p is 18 and the distances are 4, 2, 2, so b wins over c. A
                // reader that breaks ties otherwise gets different pixels.
                pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            // The difference wraps to a byte: 3 minus 5 is stored as 254, and adding 5 back modulo
            // 256 gives 3.
            raw.push_back(static_cast<uint8_t>(row[x] - pred));
        }
    }
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(zlen);
    // zlen goes in as the buffer's size and comes out as the size used, so the buffer is trimmed
    // afterwards.
    compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6);
    z.resize(zlen);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(w));
    put32(ihdr, static_cast<uint32_t>(h));
    // Type 6 is RGBA and 2 is RGB. A forced type changes the header alone; the rows still follow
    // the channel count.
    const int colour = o.colour_type >= 0 ? o.colour_type : o.channels == 4 ? 6 : 2;
    ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(colour), 0, 0, static_cast<uint8_t>(o.interlace)});
    chunk(out, "IHDR", ihdr);
    // An optional chunk the reader has to step over. Its 18 bytes are part of the offset of the
    // first IDAT.
    chunk(out, "bKGD", {0, 255, 0, 255, 0, 255});
    if (o.trns) chunk(out, "tRNS", {0, 1, 0, 2, 0, 3});
    // Rounded up, so the last piece takes what is left: 100 bytes in 3 pieces gives 34, 34 and 32.
    const size_t piece = (z.size() + o.idat_pieces - 1) / o.idat_pieces;
    for (size_t at = 0; at < z.size(); at += piece)
        chunk(out, "IDAT", std::vector<uint8_t>(z.begin() + at, z.begin() + std::min(z.size(), at + piece)));
    chunk(out, "IEND", {});
    return out;
}

class PngRead : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("gp_png_read_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to a reader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(PngRead, GivesSdlImagesPixelsForEveryFilterRgbAndRgba) {
    for (int channels : {3, 4}) {
        Options o;
        o.channels = channels;
        const std::string path = write("pic" + std::to_string(channels) + ".png", make_png(128, 96, o));
        SDL_Surface* quick = engine::read_png(path);
        ASSERT_NE(quick, nullptr) << channels << " channels";
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // SDL_image picks its own format for the file, so its surface is converted to the one
        // read_png returns before bytes are compared.
        SDL_Surface* slow = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(quick->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888));
        ASSERT_EQ(quick->w, 128);
        ASSERT_EQ(quick->h, 96);
        // Compared row by row because the two surfaces may pad their rows differently; just the
        // 512 bytes of pixels in each row count.
        for (int y = 0; y < quick->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(quick->pixels) + y * quick->pitch,
                                  static_cast<uint8_t*>(slow->pixels) + y * slow->pitch, 128 * 4),
                      0)
                << channels << " channels, row " << y << " (filter " << y % 5 << ")";
        SDL_FreeSurface(quick);
        SDL_FreeSurface(slow);
    }
}

TEST_F(PngRead, LeavesOtherKindsAndDamagedFilesToSdlImage) {
    auto with = [](std::function<void(Options&)> f) {
        Options o;
        f(o);
        return make_png(16, 9, o);
    };
    const std::vector<uint8_t> good = make_png(16, 9, Options{});
    // Byte offsets in `good`: signature 8, IHDR 25, bKGD 18, then the first IDAT's length.
    constexpr size_t kFirstIdat = 8 + 25 + 18;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool damaged = false;  // to be given to no other reader
    };
    std::vector<Case> cases = {
        {"palette", with([](Options& o) { o.colour_type = 3; })},
        {"grey with alpha", with([](Options& o) { o.colour_type = 4, o.channels = 2; })},
        {"interlaced", with([](Options& o) { o.interlace = 1; })},
        {"transparent colour", with([](Options& o) { o.channels = 3, o.trns = true; })},
        {"a filter type PNG does not have", with([](Options& o) { o.bad_filter_row = 4; })},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), true},
        {"no end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12), true},
        {"only the signature", std::vector<uint8_t>(good.begin(), good.begin() + 8), true},
        {"not a PNG", std::vector<uint8_t>(200, 'x')},
        {"empty", {}},
    };
    // One flipped bit in a chunk's length: the chunk runs past the end of the file. In the
    // ancillary chunk after the header, and in one of a palette picture (a kind left to SDL_image,
    // so the chunks are walked all the same).
    for (const bool palette : {false, true}) {
        std::vector<uint8_t> b = palette ? with([](Options& o) { o.colour_type = 3; }) : good;
        ASSERT_EQ(std::memcmp(&b[37], "bKGD", 4), 0);
        b[34] ^= 0x40;
        cases.push_back(
            {palette ? "a chunk of a palette picture past the end" : "a chunk past the end", b, true});
    }
    {
        std::vector<uint8_t> b = good;
        b[kFirstIdat + 8 + 5] ^= 0x40;  // an IDAT byte, its checksum left as it was
        cases.push_back({"a checksum that does not match", b});
    }
    {
        // A damaged stream under a checksum that matches: the inflater finds it out.
        std::vector<uint8_t> b = good;
        const uint32_t len = (uint32_t{b[kFirstIdat]} << 24) | (b[kFirstIdat + 1] << 16) |
                             (b[kFirstIdat + 2] << 8) | b[kFirstIdat + 3];
        for (size_t i = 2; i < len; ++i) b[kFirstIdat + 8 + i] = 0xff;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &b[kFirstIdat + 4], len + 4));
        for (int k = 0; k < 4; ++k) b[kFirstIdat + 8 + len + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
        cases.push_back({"a damaged stream", b});
    }
    {
        // A header that claims a picture of ten billion pixels: refused before any allocation.
        std::vector<uint8_t> b = good;
        for (size_t at : {size_t{16}, size_t{20}})
            b[at] = 0, b[at + 1] = 1, b[at + 2] = 0x86, b[at + 3] = 0xa0;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &b[12], 17));
        for (int k = 0; k < 4; ++k) b[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
        cases.push_back({"a huge size", b});
    }
    SDL_Surface* unspoilt = engine::read_png(write("good.png", good));
    ASSERT_NE(unspoilt, nullptr) << "the unspoilt file reads";
    SDL_FreeSurface(unspoilt);
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string damage;
        SDL_Surface* s =
            engine::read_png(write("case" + std::to_string(i) + ".png", cases[i].bytes), &damage);
        EXPECT_EQ(s, nullptr) << cases[i].what;
        EXPECT_EQ(!damage.empty(), cases[i].damaged) << cases[i].what << ": " << damage;
        if (s) SDL_FreeSurface(s);
    }
    std::string damage;
    EXPECT_EQ(engine::read_png((dir_ / "missing.png").string(), &damage), nullptr);
    EXPECT_EQ(damage, "");
}

}  // namespace
