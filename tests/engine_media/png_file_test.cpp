// Saving a picture file: it replaces only a regular file or nothing. A FIFO, a socket or a folder
// at the path (a device the same: none is made here) stays as it is, and the save reports why.
#include "engine/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "test_util.h"

namespace {

namespace fs = std::filesystem;
using media_test::TempDir;

// A unix socket bound at `path` (the socket itself is closed again; its node stays).
bool make_socket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// The kind of what is at `path`, without following a link.
fs::file_type kind(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type();
}

}  // namespace

TEST(PngFile, ReplacesOnlyARegularFileOrNothing) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 10, 200, 30, 255));
    struct Case {
        const char* what;
        std::function<bool(const TempDir&, const std::string&)> make;  // puts it at the path
        bool replaced;
        const char* named;  // in the reason when refused
    };
    const Case cases[] = {
        {"nothing", [](const TempDir&, const std::string&) { return true; }, true, ""},
        {"an old picture",
         [](const TempDir&, const std::string& p) {
             media_test::write_file(p, "old");
             return true;
         },
         true, ""},
        {"a link to a file",
         [](const TempDir& d, const std::string& p) {
             media_test::write_file(d.file("real.png"), "old");
             return ::symlink(d.file("real.png").c_str(), p.c_str()) == 0;
         },
         true, ""},
        {"a FIFO", [](const TempDir&, const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, false,
         "a FIFO"},
        {"a socket", [](const TempDir&, const std::string& p) { return make_socket(p); }, false, "a socket"},
        {"a folder",
         [](const TempDir&, const std::string& p) {
             fs::create_directory(p);
             media_test::write_file(p + "/inside", "x");
             return true;
         },
         false, "a folder"},
        {"a link to a FIFO",
         [](const TempDir& d, const std::string& p) {
             return ::mkfifo(d.file("fifo").c_str(), 0644) == 0 &&
                    ::symlink(d.file("fifo").c_str(), p.c_str()) == 0;
         },
         false, "a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        const std::string path = d.file("Image_Save.png");
        ASSERT_TRUE(c.make(d, path));
        const fs::file_type before = kind(path);
        std::string why;
        EXPECT_EQ(engine::write_png_file(picture, path, &why), c.replaced) << why;
        EXPECT_FALSE(fs::exists(path + ".part"));
        if (c.replaced) {
            SDL_Surface* back = IMG_Load(path.c_str());
            ASSERT_NE(back, nullptr) << IMG_GetError();
            EXPECT_EQ(back->w, 8);
            SDL_FreeSurface(back);
        } else {
            EXPECT_EQ(kind(path), before) << "left as it was";
            EXPECT_NE(why.find(path), std::string::npos) << why;
            EXPECT_NE(why.find(c.named), std::string::npos) << why;
        }
    }
    SDL_FreeSurface(picture);
}
