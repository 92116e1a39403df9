#pragma once
// Key-value store: the few integers and flags the game keeps across runs (first-run marker,
// unlocked outfits, chosen language). Values live in memory; flush() writes them to one file in the
// writable folder so that a flushed value survives the process being killed at any moment.
//
//     engine::Store::get().set_bool("boydress[4]", true);
//     engine::Store::get().flush();
//
// Keys are any text (brackets, spaces and the like work as they stand). A key that was never set
// reads as the default given to the getter. A damaged store file is logged, kept aside next to
// the store as "<file>.damaged-<timestamp>" (only the newest kDamagedCopiesKept of them stay) and
// the store starts empty; nothing crashes.
// Main thread only.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Store {
  public:
    // The game's store: "store.txt" in the writable folder (engine::paths::data_dir()), read on
    // first use. If the writable folder is changed later, the next call binds to the new folder.
    static Store& get();
    static constexpr const char* kFileName = "store.txt";
    static constexpr size_t kDamagedCopiesKept = 3;

    // A store bound to a file of its own (tests, tools). Reads the file at once.
    explicit Store(std::string path);
    ~Store();  // flushes what was set and not flushed yet
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int get_int(std::string_view key, int def = 0) const;
    bool get_bool(std::string_view key, bool def = false) const;
    bool has(std::string_view key) const;
    void set_int(std::string_view key, int value);
    void set_bool(std::string_view key, bool value);

    // Writes everything to disk crash-safely (new file, sync, rename over the old one, sync the
    // folder). True when the values are on disk; false (logged) when they could not be written,
    // or when something other than a file (a device, FIFO, socket, folder) is at the path.
    bool flush();

    const std::string& path() const { return path_; }
    // Path the damaged file was moved to when this store was opened, if it was damaged.
    const std::optional<std::string>& damaged_copy() const { return damaged_copy_; }

  private:
    struct Value {
        bool is_bool = false;
        int v = 0;
    };
    void load();
    void set(std::string_view key, Value v);

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::string> damaged_copy_;
    bool dirty_ = false;
    mutable std::mutex mutex_;
};

}  // namespace engine
