#pragma once
// Reading a PNG picture quickly: the kinds the asset pack is made of (8-bit RGB or RGBA, not
// interlaced) are inflated in one go (libdeflate) and unfiltered straight into the surface, two
// (RGB) to four (RGBA) times as fast as SDL_image, which inflates row by row (BM_ReadPicture).
// The pixels are SDL_image's to the byte, as an ABGR8888 surface (RGB gets an opaque alpha),
// which is what the texture cache makes of every picture anyway.
//
//     if (SDL_Surface* s = engine::read_png(path)) ... else s = IMG_Load(path.c_str());
//
// Anything else (palette, grey, 16 bits a channel, interlaced, transparency chunks, a damaged
// stream, a checksum that does not match) gives nullptr, and the caller hands the file to
// SDL_image, which reads every kind and says what is wrong with a broken one. Except a PNG whose
// chunks cannot be walked to its end chunk (a length running past the end of the file, one
// flipped bit does it; a file cut short): that one is damaged, and must go to no other reader,
// because SDL_image does not check its reads and libpng then reads the same chunk for ever.
//
//     std::string damage;
//     SDL_Surface* s = engine::read_png(path, &damage);
//     if (!s && damage.empty()) s = IMG_Load(path.c_str());
//
// Keeps no state: any thread may call it.
#include <string>

struct SDL_Surface;

namespace engine {

// The picture at `path` as a new ABGR8888 surface (the caller frees it), or nullptr when it is
// not a PNG of the kinds above or cannot be read whole. For a damaged PNG as above, `damage` (when
// given) is set to what is wrong with it; otherwise it is left as it was.
SDL_Surface* read_png(const std::string& path, std::string* damage = nullptr);

}  // namespace engine
