#pragma once
// Where the game reads its assets and writes its own files. A file name handed to these functions
// never leaves its folder: absolute names and names with a ".." part are refused with a log line.
#include <optional>
#include <string>
#include <string_view>

namespace engine::paths {

// The program's name, which the runner sets from RunOptions::app_name: the default writable
// folder is named after it, and so are the HTTP user agent, the window's title and the runner's
// messages. Default: "engine".
void set_app_name(const std::string& name);
const std::string& app_name();

// The asset folder (--assets); default: the "assets" folder next to the executable.
void set_asset_dir(const std::string& dir);
const std::string& asset_dir();
// The writable folder (--data-dir); default: $XDG_DATA_HOME/APP_NAME (or
// ~/.local/share/APP_NAME). Created when missing.
void set_data_dir(const std::string& dir);
const std::string& data_dir();

// True when `name` is a safe relative name (no absolute path, no ".." part, not empty).
bool is_safe_name(std::string_view name);
// Full path of an asset / a writable file, or nothing (logged) for an unsafe name.
std::optional<std::string> asset_path(std::string_view name);
std::optional<std::string> data_path(std::string_view name);

std::string default_asset_dir();
std::string default_data_dir();
// Creates a folder and its parents; true when it exists afterwards.
bool make_dirs(const std::string& dir);

// Whether a save (written beside its target, then renamed over it) may put its file at `path`:
// when nothing is there or a regular file is (a link to one counts). A folder, a device, a FIFO or
// a socket must stay as it is: false, with what is in the way in `why` ("a device is in its
// place").
bool may_replace(const std::string& path, std::string* why = nullptr);

}  // namespace engine::paths
