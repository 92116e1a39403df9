#pragma once
// Engine log: plain lines on standard error. The game itself logs nothing; the engine says what it
// could not load or do.
#include <string>

namespace engine {

void log_info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void log_warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Logs the line only the first time `key` is seen (missing pictures, sounds and the like).
void log_once(const std::string& key, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Silence info lines (tests); warnings still print.
void set_log_quiet(bool quiet);
// Silence warnings too (long runs such as the soak, which would print the same few lines a
// hundred thousand times).
void set_log_warnings_quiet(bool quiet);

}  // namespace engine
