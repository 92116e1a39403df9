/*
 * Decides where assets and data live and turns names into paths inside those folders. Each folder
 * is file-level state with a flag: the first lookup fills in a default unless a setter has already
 * run. The default data folder contains the app name, so the name must be set before the first
 * data lookup. asset_path and data_path share one name check and give nullopt for a refused name.
 */
#include "engine/paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace engine::paths {

namespace {
std::string g_app_name = "engine";
std::string g_asset_dir;
std::string g_data_dir;
bool g_asset_set = false;
bool g_data_set = false;

std::string exe_dir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    // With no readable link the result is the working directory, so the default assets become
    // "./assets".
    if (ec) return ".";
    return p.parent_path().string();
}
}  // namespace

void set_app_name(const std::string& name) {
    if (!name.empty()) g_app_name = name;
}
const std::string& app_name() { return g_app_name; }

std::string default_asset_dir() { return (fs::path(exe_dir()) / "assets").string(); }

std::string default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over. With HOME=/home/u and the name "engine" the result
    // is /home/u/.local/share/engine.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / g_app_name).string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local/share" / g_app_name).string();
    return (fs::temp_directory_path() / g_app_name).string();
}

bool make_dirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The answer comes from this last look, so a folder that already existed counts as success.
    return fs::is_directory(dir, ec);
}

bool may_replace(const std::string& path, std::string* why) {
    struct stat st {};
    // stat follows links, so a link to a regular file may be replaced; a failure other than ENOENT
    // counts as no.
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // nothing there (or a link to nothing, which goes)
        if (why) *why = std::string("cannot check what is there: ") + std::strerror(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    const char* kind = S_ISDIR(st.st_mode)                          ? "a folder"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                       : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                                    : "something other than a file";
    if (why) *why = std::string(kind) + " is in its place";
    return false;
}

void set_asset_dir(const std::string& dir) {
    g_asset_dir = dir;
    g_asset_set = true;
}

const std::string& asset_dir() {
    if (!g_asset_set) set_asset_dir(default_asset_dir());
    return g_asset_dir;
}

void set_data_dir(const std::string& dir) {
    g_data_dir = dir;
    g_data_set = true;
    if (!make_dirs(dir)) log_warn("cannot create the data folder %s", dir.c_str());
}

const std::string& data_dir() {
    if (!g_data_set) set_data_dir(default_data_dir());
    return g_data_dir;
}

bool is_safe_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    fs::path p{std::string(name)};
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

namespace {
std::optional<std::string> join(const std::string& dir, std::string_view name, const char* what) {
    if (!is_safe_name(name)) {
        log_warn("refused %s file name \"%.*s\": it would leave its folder", what,
                 static_cast<int>(name.size()), name.data());
        return std::nullopt;
    }
    return (fs::path(dir) / std::string(name)).string();
}
}  // namespace

std::optional<std::string> asset_path(std::string_view name) { return join(asset_dir(), name, "asset"); }
std::optional<std::string> data_path(std::string_view name) { return join(data_dir(), name, "data"); }

}  // namespace engine::paths
