#pragma once
// Writing a picture as a PNG file without ever losing the old one: the picture is encoded in
// memory, written beside the target as "<path>.part", checked (every write, the sync, the close
// and the file's size on disk) and only then renamed over the target. On a full disk or any other
// failure the old file stays as it was, the part file is removed and the call reports false.
// Only a regular file (or nothing) at the path is replaced: a device, FIFO, socket or folder there
// stays as it is and the call reports false.
//
//     std::string why;
//     if (!engine::write_png_file(surface, "/data/Image_Save.png", &why)) log_warn("%s", why.c_str());
//
// Keeps no state of its own, so any thread may call it; two saves of the same path must not
// overlap (they share the part file).
#include <string>

struct SDL_Surface;

namespace engine {

// True once `path` holds the whole picture; false with the reason in `error` otherwise.
bool write_png_file(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);

}  // namespace engine
