/*
 * Prints printf-style messages to standard error as "[level] text" lines. The public functions
 * check their quiet switch, then hand their arguments to one writer that holds a mutex, so lines
 * from different threads do not mix.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace engine {

namespace {
bool g_quiet = false;
bool g_warnings_quiet = false;
std::mutex g_mutex;  // the HTTP worker may log too

void vlog(const char* level, const char* fmt, va_list ap) {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::fprintf(stderr, "[%s] ", level);
    std::vfprintf(stderr, fmt, ap);
    std::fputc('\n', stderr);
}
}  // namespace

void set_log_quiet(bool quiet) { g_quiet = quiet; }
void set_log_warnings_quiet(bool quiet) { g_warnings_quiet = quiet; }

void log_info(const char* fmt, ...) {
    if (g_quiet) return;
    va_list ap;
    va_start(ap, fmt);
    vlog("info", fmt, ap);
    va_end(ap);
}

void log_warn(const char* fmt, ...) {
    if (g_warnings_quiet) return;
    va_list ap;
    va_start(ap, fmt);
    vlog("warn", fmt, ap);
    va_end(ap);
}

// Prints as a warning, once per key. While warnings are quiet the key is not recorded, so its
// first message can still appear later.
void log_once(const std::string& key, const char* fmt, ...) {
    if (g_warnings_quiet) return;
    {
        // This block ends before vlog(), which locks the same mutex and would otherwise deadlock.
        static std::unordered_set<std::string> seen;
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!seen.insert(key).second) return;
    }
    va_list ap;
    va_start(ap, fmt);
    vlog("warn", fmt, ap);
    va_end(ap);
}

}  // namespace engine
