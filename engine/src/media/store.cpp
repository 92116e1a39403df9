// Key-value store file handling. The file is a short text file:
//
//     glimmer-store 1
//     i 1 temp
//     b 1 boydress[4]
//     end 2 1a2b3c4d
//
// one line per key ("i" integer or "b" bool, the value, then the key with \\, \n and \r escaped),
// closed by a line with the number of entries and an FNV-1a checksum of the lines above it. A file
// that does not parse exactly is treated as damaged rather than half-trusted.
#include "engine/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/trace.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// load() compares the whole first line with this text, so changing it makes every store file
// written before read as damaged.
constexpr const char* kHeader = "glimmer-store 1";

// The running hash can be passed in, so a sum can be continued: load() feeds it one line at a
// time, flush() the whole text at once, and both reach the same number. The loop variable is
// unsigned char so that bytes above 127 are not sign-extended into the upper bits.
uint32_t fnv1a(std::string_view s, uint32_t h = 2166136261u) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Lines are split at newlines, so a raw newline in a key would break the file apart. The backslash
// is doubled so that unescape_key() can tell it from the start of an escape. Spaces stay as they
// are, since the key is last on its line: key "a b" with value 3 becomes "i 3 a b".
std::string escape_key(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reverses escape_key() and returns false for a sequence that it never writes. On false, out may
// hold part of the key.
bool unescape_key(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++i >= in.size()) return false;
        if (in[i] == '\\')
            out += '\\';
        else if (in[i] == 'n')
            out += '\n';
        else if (in[i] == 'r')
            out += '\r';
        else
            return false;
    }
    return true;
}

// Takes the whole string or fails, and leaves out untouched on failure. The longest 64-bit number,
// -9223372036854775808, has 20 characters.
bool parse_int(std::string_view s, long long& out) {
    if (s.empty() || s.size() > 20) return false;
    // strtoll needs a terminating null, which a string_view does not promise.
    std::string tmp(s);
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would look like a new one.
    errno = 0;
    long long v = std::strtoll(tmp.c_str(), &end, 10);
    if (errno != 0 || end != tmp.c_str() + tmp.size()) return false;
    out = v;
    return true;
}

// A single write may take fewer bytes than asked for, so the loop goes on from what is done. On
// false, errno is still that of the failed write, for flush() to report.
bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// UTC with fixed-width fields, so sorting the text sorts by time and a clock change for summer
// time does not upset the order.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// "YYYYmmdd-HHMMSS" or "YYYYmmdd-HHMMSS-N" (two in one second): the order the copies were made.
std::optional<std::pair<std::string, long long>> damaged_stamp(std::string_view suffix) {
    // Eight digits, a dash and six digits make 15 characters, with the dash at index 8.
    if (suffix.size() < 15 || suffix[8] != '-') return std::nullopt;
    for (size_t i = 0; i < 15; ++i)
        if (i != 8 && (suffix[i] < '0' || suffix[i] > '9')) return std::nullopt;
    long long n = 0;
    // A stamp without a number keeps n = 0 and so sorts before "-1" of the same second. Numbers
    // are compared as numbers, which puts "-10" after "-9".
    if (suffix.size() > 15 && (suffix[15] != '-' || !parse_int(suffix.substr(16), n) || n < 1))
        return std::nullopt;
    return std::make_pair(std::string(suffix.substr(0, 15)), n);
}

using DamagedCopy = std::pair<std::pair<std::string, long long>, fs::path>;

// The damaged copies of `store_path` beside it, oldest first.
std::vector<DamagedCopy> damaged_copies(const std::string& store_path) {
    const fs::path store(store_path);
    const std::string prefix = store.filename().string() + ".damaged-";
    std::vector<DamagedCopy> copies;
    // A bare file name has an empty parent path, which means the current folder.
    const fs::path dir = store.parent_path().empty() ? fs::path(".") : store.parent_path();
    std::error_code ec;
    // The error_code forms keep a folder that cannot be read from throwing: the loop ends and what
    // was found so far is returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // A name with the prefix but no valid stamp is left out, so pruning does not touch it.
        if (auto stamp = damaged_stamp(std::string_view(name).substr(prefix.size())))
            copies.emplace_back(*stamp, it->path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Removes all but the newest `keep` damaged copies (never `latest`, the one just made), so a store
// that keeps getting damaged does not fill the disk with old copies.
void prune_damaged_copies(const std::string& store_path, const std::string& latest, size_t keep) {
    std::vector<DamagedCopy> copies = damaged_copies(store_path);
    // The latest copy leaves the list but still counts as one of those kept, hence the "- 1" in
    // the loop below.
    std::erase_if(copies, [&](const DamagedCopy& c) { return c.second == fs::path(latest); });
    std::error_code ec;
    // With keep = 3 and five older copies, i + 2 < 5 removes indexes 0 to 2; the two newest stay
    // beside the latest. With keep = 0 nothing is removed.
    for (size_t i = 0; keep > 0 && i + keep - 1 < copies.size(); ++i) {
        // load() also moves aside things that are not files, so a copy may be a whole folder.
        fs::remove_all(copies[i].second, ec);
        if (ec)
            log_warn("cannot remove the old damaged store copy %s (%s)", copies[i].second.c_str(),
                     ec.message().c_str());
    }
}

}  // namespace

// The path is worked out again on each call, so a changed data folder switches to another store.
// That destroys the old one, and references from earlier calls must not be used afterwards.
Store& Store::get() {
    static std::unique_ptr<Store> instance;
    std::string path = paths::data_path(kFileName).value_or(kFileName);
    if (!instance || instance->path() != path) {
        instance.reset();  // flushes what the old folder's store still held
        instance = std::make_unique<Store>(path);
    }
    return *instance;
}

Store::Store(std::string path) : path_(std::move(path)) { load(); }

Store::~Store() {
    if (dirty_) flush();
}

// Parses into a local map that replaces values_ only when no problem was found, so a damaged file
// leaves the store empty rather than half filled. It runs from the constructor, before another
// thread can have the object, and takes no lock.
void Store::load() {
    std::error_code ec;
    // The link itself is looked at, not its target, so a symlink here counts as not a regular
    // file.
    fs::file_status st = fs::symlink_status(path_, ec);
    if (ec || st.type() == fs::file_type::not_found) return;  // first run: nothing stored yet

    std::string problem;
    std::map<std::string, Value, std::less<>> read;
    if (st.type() != fs::file_type::regular) {
        problem = "not a regular file";
    } else {
        std::ifstream in(path_, std::ios::binary);
        if (!in) {
            problem = std::string("cannot be read: ") + std::strerror(errno);
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            std::string text = ss.str();
            if (in.bad()) problem = "read error";
            // Parse strictly: header, entries, end line with count and checksum, nothing after.
            size_t pos = 0;
            // Hands out a view into text without the newline and moves pos past it, so text must
            // not change while parsing.
            auto next_line = [&](std::string_view& line) {
                if (pos >= text.size()) return false;
                size_t nl = text.find('\n', pos);
                if (nl == std::string::npos) return false;  // every line ends with a newline
                line = std::string_view(text).substr(pos, nl - pos);
                pos = nl + 1;
                return true;
            };
            std::string_view line;
            uint32_t sum = 2166136261u;
            // An empty file ends up here too, since it has no first line.
            if (problem.empty() && (!next_line(line) || line != kHeader)) problem = "bad header";
            // The newline goes back in because flush() hashes its text with the newlines.
            if (problem.empty()) sum = fnv1a(std::string(line) + "\n", sum);
            bool ended = false;
            while (problem.empty() && !ended) {
                if (!next_line(line)) {
                    problem = "truncated";
                    break;
                }
                if (line.starts_with("end ")) {
                    std::string_view rest = line.substr(4);
                    size_t sp = rest.find(' ');
                    long long count = -1;
                    // The count is checked against distinct keys, so a file that repeats a key and
                    // counts both lines is refused.
                    if (sp == std::string_view::npos || !parse_int(rest.substr(0, sp), count) ||
                        count != static_cast<long long>(read.size())) {
                        problem = "entry count does not match";
                        break;
                    }
                    char want[16];
                    // Must match the format in flush(), leading zeros included, because the sums
                    // are compared as text.
                    std::snprintf(want, sizeof want, "%08x", sum);
                    if (rest.substr(sp + 1) != want)
                        problem = "checksum does not match";
                    else if (pos != text.size())
                        problem = "data after the end line";
                    ended = true;
                    break;
                }
                sum = fnv1a(std::string(line) + "\n", sum);
                // "<t> <value> <key>"
                if (line.size() < 5 || (line[0] != 'i' && line[0] != 'b') || line[1] != ' ') {
                    problem = "bad entry";
                    break;
                }
                // For "i 1 temp" the search from index 2 finds the space at 3: the value is "1"
                // and the key starts at 4. Later spaces belong to the key.
                size_t sp = line.find(' ', 2);
                long long v = 0;
                std::string key;
                if (sp == std::string_view::npos || !parse_int(line.substr(2, sp - 2), v) || v < INT32_MIN ||
                    v > INT32_MAX || !unescape_key(line.substr(sp + 1), key) || key.empty() ||
                    (line[0] == 'b' && v != 0 && v != 1)) {
                    problem = "bad entry";
                    break;
                }
                read[key] = Value{line[0] == 'b', static_cast<int>(v)};
            }
        }
    }
    if (problem.empty()) {
        values_ = std::move(read);
        return;
    }

    // Keep the damaged file for inspection and start from defaults. A second copy within the same
    // second is numbered after the highest number there, so the newest always sorts last.
    const std::string stamp = timestamp();
    // -1 means no copy from this second, 0 one without a number. If the stamp and its "-1" exist,
    // n is 1 and the new name ends in "-2"; should that be taken, the loop goes on from "-3".
    long long n = -1;
    for (const DamagedCopy& c : damaged_copies(path_))
        if (c.first.first == stamp) n = std::max(n, c.first.second);
    std::string aside = path_ + ".damaged-" + stamp + (n < 0 ? "" : "-" + std::to_string(n + 1));
    for (long long k = n + 2; fs::exists(fs::symlink_status(aside, ec)); ++k)
        aside = path_ + ".damaged-" + stamp + "-" + std::to_string(k);
    // rename() would silently replace an existing file, which is why a free name was looked for
    // first.
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
        damaged_copy_ = aside;
        prune_damaged_copies(path_, aside, kDamagedCopiesKept);
        log_warn("store file %s is damaged (%s); kept as %s, starting from defaults", path_.c_str(),
                 problem.c_str(), aside.c_str());
    } else {
        log_warn("store file %s is damaged (%s) and cannot be moved aside (%s); starting from defaults",
                 path_.c_str(), problem.c_str(), std::strerror(errno));
    }
}

bool Store::has(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.find(key) != values_.end();
}

// The stored type is not checked: a bool reads as 0 or 1 here, and get_bool() takes any integer
// but 0 as true.
int Store::get_int(std::string_view key, int def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second.v;
}

bool Store::get_bool(std::string_view key, bool def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second.v != 0;
}

// An existing key takes over the new type along with the value. The trace goes out after the lock
// is released, so other threads do not wait for it.
void Store::set(std::string_view key, Value v) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), v);
        else
            it->second = v;
        dirty_ = true;
    }
    if (v.is_bool)
        trace("store", {{"key", key}, {"value", v.v != 0}});
    else
        trace("store", {{"key", key}, {"value", v.v}});
}

// load() treats an entry with an empty key as damage, so storing one would cost the whole file at
// the next start.
void Store::set_int(std::string_view key, int value) {
    if (key.empty()) {
        log_warn("store: refused an empty key");
        return;
    }
    set(key, Value{false, value});
}

void Store::set_bool(std::string_view key, bool value) {
    if (key.empty()) {
        log_warn("store: refused an empty key");
        return;
    }
    set(key, Value{true, value ? 1 : 0});
}

// Copies the values to text and clears dirty_ under one lock, then does the slow disk work without
// it. A set() meanwhile marks the store dirty again. The text goes to a temporary file that is
// renamed over the old one, so the path holds either the old or the new content in full.
bool Store::flush() {
    trace("flush");
    std::string text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        text = std::string(kHeader) + "\n";
        for (const auto& [key, v] : values_) {
            text += v.is_bool ? "b " : "i ";
            text += std::to_string(v.v);
            text += ' ';
            text += escape_key(key);
            text += '\n';
        }
        char end[48];
        // The sum is taken before the end line is appended, so it covers only the lines above it.
        std::snprintf(end, sizeof end, "end %zu %08x\n", values_.size(), fnv1a(text));
        text += end;
        dirty_ = false;
    }

    fs::path target(path_);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    paths::make_dirs(dir.string());
    // In the same folder, since rename() cannot cross file systems.
    std::string tmp = path_ + ".tmp";
    // Reads errno first, so the callers below save it around their cleanup. It takes the mutex and
    // must be called without it held.
    auto fail = [&](const char* step) {
        log_warn("store: cannot write %s (%s: %s)", path_.c_str(), step, std::strerror(errno));
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_ = true;
        return false;
    };
    // Only a file is replaced: a device, FIFO, socket or folder put in its place stays as it is.
    if (std::string why; !paths::may_replace(path_, &why)) {
        log_warn("store: cannot write %s (%s)", path_.c_str(), why.c_str());
        std::lock_guard<std::mutex> lock(mutex_);
        dirty_ = true;
        return false;
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    if (!write_all(fd, text) || ::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = e;
        return fail("write");
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        return fail("rename");
    }
    // The rename itself must reach the disk too, or a power cut could bring back the old file.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a folder that cannot be opened does not make the flush
    // fail.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
