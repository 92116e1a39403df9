/*
 * Saves an SDL surface as a PNG so that a failed save leaves the earlier picture at the path in
 * place. The surface is first encoded wholly into memory through a custom SDL stream, then the
 * bytes go to a sibling ".part" file, which is synced, closed and measured. Only after that does a
 * rename put it at the final path. Each step reports failure as false plus a reason in a shared
 * string, which the public function turns into one message.
 */
#include "engine/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/paths.h"

namespace engine {

namespace {

// An SDL stream that appends to a byte buffer, so the encoder's output can be checked and
// written with calls whose every result is seen.
struct Buffer {
    std::vector<uint8_t> bytes;
    // May lie beyond the end of bytes after a seek; the next write then fills the gap with zeros.
    size_t pos = 0;
};

Sint64 buffer_size(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Buffer*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 buffer_seek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* b = static_cast<Buffer*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(b->pos)
                                          : static_cast<Sint64>(b->bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    b->pos = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(b->pos);
}

size_t buffer_read(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Returns whole items, not bytes, as SDL expects. Writing overwrites from pos and grows the buffer
// only as needed: with 10 bytes held and pos 4, writing 8 gives 12 bytes, the first 4 unchanged.
size_t buffer_write(SDL_RWops* rw, const void* data, size_t size, size_t num) {
    auto* b = static_cast<Buffer*>(rw->hidden.unknown.data1);
    // The zero test also keeps the division valid; the other stops size * num from wrapping round.
    if (size == 0 || num > SIZE_MAX / size) return 0;
    const size_t n = size * num;
    if (b->bytes.size() < b->pos + n) b->bytes.resize(b->pos + n);
    std::memcpy(b->bytes.data() + b->pos, data, n);
    b->pos += n;
    return num;
}

int buffer_close(SDL_RWops*) { return 0; }

bool encode(SDL_Surface* surface, std::vector<uint8_t>& out, std::string& why) {
    Buffer buf;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = buffer_size;
    rw->seek = buffer_seek;
    rw->read = buffer_read;
    rw->write = buffer_write;
    rw->close = buffer_close;
    rw->hidden.unknown.data1 = &buf;
    // The 0 leaves the stream open for SDL_FreeRW, which must run while rw still exists; buf
    // outlives both.
    const bool ok = IMG_SavePNG_RW(surface, rw, 0) == 0;
    SDL_FreeRW(rw);
    if (!ok)
        why = std::string("cannot encode: ") + IMG_GetError();
    else if (buf.bytes.empty())
        why = "the encoder wrote nothing";
    out = std::move(buf.bytes);
    return ok && !out.empty();
}

// Reads errno as it is now, so call it before any cleanup such as close or unlink can change it.
std::string errno_text(const char* what) {
    return std::string(what) + ": " + std::generic_category().message(errno);
}

bool write_checked(const std::string& file, const std::vector<uint8_t>& bytes, std::string& why) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno_text("cannot create");
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 6 of 10 bytes go out, the next round offers the last 4.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? errno_text("cannot write") : "cannot write: nothing written";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Errors of delayed writes show only here.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        why = errno_text("cannot sync");
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        why = errno_text("cannot close");
        return false;
    }
    // Measured by name after closing, so the check covers what the path now leads to.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        why = errno_text("cannot check");
        return false;
    }
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) != bytes.size()) {
        why = "the written file has " + std::to_string(st.st_size) + " bytes of " +
              std::to_string(bytes.size());
        return false;
    }
    return true;
}

}  // namespace

bool write_png_file(SDL_Surface* surface, const std::string& path, std::string* error) {
    std::string why;
    // Captures why by reference, so set the reason before calling.
    auto fail = [&] {
        if (error) *error = "cannot save " + path + " (" + why + ")";
        return false;
    };
    if (!surface) {
        why = "no picture";
        return fail();
    }
    // Only a file is replaced: a device, FIFO, socket or folder at the path stays as it is.
    if (!paths::may_replace(path, &why)) return fail();
    std::vector<uint8_t> bytes;
    if (!encode(surface, bytes, why)) return fail();
    // Same folder, hence normally the same filesystem, which rename needs to swap the file in one
    // step.
    const std::string part = path + ".part";
    if (!write_checked(part, bytes, why)) {
        ::unlink(part.c_str());
        return fail();
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        why = errno_text("cannot rename");
        ::unlink(part.c_str());
        return fail();
    }
    // The rename itself reaches the disk with the folder.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare name such as "a.png" has an empty parent, meaning the current folder. Failure to open
    // or sync it doesn't change the result, as the picture is already in place.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
