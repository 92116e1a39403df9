/*
 * Records events, each a time, a name and typed fields, and passes them on as JSON lines, to
 * listeners and to a list in memory. emit() works in that order: it writes a line if an output is
 * open, calls the listeners, then keeps the event if capture is on. open() picks the output, a
 * file or standard output for '-', after closing the one before. Reading a missing field gives a
 * null value, which in turn reads as zero or an empty string.
 */
#include "engine/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// This and kEmpty are shared results for failed lookups: the accessors return references, so they
// need objects that outlive the call.
const TraceValue kNull;
const std::string kEmpty;

void write_json_string(std::string& out, std::string_view s) {
    out += '"';
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, fail the test against 0x20 below
    // and pass through as they are.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void write_number(std::string& out, double d) {
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    // Short, round-trippable enough for positions and scales.
    std::snprintf(buf, sizeof buf, "%.6g", d);
    // Six significant digits are kept, so 1234567.0 is written as 1.23457e+06.
    out += buf;
}
}  // namespace

// A double is cut towards zero, so -1.7 gives -1; text and null give 0.
int64_t TraceValue::as_int() const {
    if (auto p = std::get_if<int64_t>(&v_)) return *p;
    if (auto p = std::get_if<double>(&v_)) return static_cast<int64_t>(*p);
    if (auto p = std::get_if<bool>(&v_)) return *p ? 1 : 0;
    return 0;
}

// Unlike in as_int(), a bool gives 0 here.
double TraceValue::as_double() const {
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<int64_t>(&v_)) return static_cast<double>(*p);
    return 0;
}

const std::string& TraceValue::as_string() const {
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    return kEmpty;
}

void TraceValue::write_json(std::string& out) const {
    std::visit(
        [&](auto&& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                out += "null";
            else if constexpr (std::is_same_v<T, bool>)
                out += x ? "true" : "false";
            else if constexpr (std::is_same_v<T, int64_t>)
                out += std::to_string(x);
            else if constexpr (std::is_same_v<T, double>)
                write_number(out, x);
            else
                write_json_string(out, x);
        },
        v_);
}

// If a key occurs twice the first one wins, though json() writes both.
const TraceValue& TraceEvent::operator[](std::string_view key) const {
    for (const auto& f : fields)
        if (f.key == key) return f.value;
    return kNull;
}

bool TraceEvent::has(std::string_view key) const {
    for (const auto& f : fields)
        if (f.key == key) return true;
    return false;
}

std::string TraceEvent::json() const {
    std::string out;
    out.reserve(64 + fields.size() * 16);
    char buf[48];
    std::snprintf(buf, sizeof buf, "{\"t\":%.3f,\"ev\":", t);
    out += buf;
    write_json_string(out, ev);
    for (const auto& f : fields) {
        out += ',';
        write_json_string(out, f.key);
        out += ':';
        f.value.write_json(out);
    }
    out += '}';
    return out;
}

Trace& Trace::get() {
    static Trace* instance = new Trace();  // lives for the process; never torn down mid-exit
    return *instance;
}

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path) {
    close();
    if (path == "-") {
        out_ = stdout;
        owns_out_ = false;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    // This stays false for stdout, so close() flushes that stream but leaves it open for the rest
    // of the process.
    owns_out_ = out_ != nullptr;
    return out_ != nullptr;
}

bool Trace::flush(std::string* error) {
    if (!out_) return true;
    // The stream's error mark outlasts the write that set it, so an earlier lost line is reported
    // even when this flush succeeds.
    if (std::fflush(out_) == 0 && !std::ferror(out_)) return true;
    if (error) *error = std::strerror(errno);
    return false;
}

void Trace::close() {
    if (out_) {
        std::fflush(out_);
        if (owns_out_) std::fclose(out_);
    }
    out_ = nullptr;
    owns_out_ = false;
}

std::vector<TraceEvent> Trace::events(std::string_view ev) const {
    std::vector<TraceEvent> r;
    for (const auto& e : events_)
        if (e.ev == ev) r.push_back(e);
    return r;
}

void Trace::emit(std::string_view ev, std::initializer_list<TraceField> fields) {
    emit(ev, std::vector<TraceField>(fields));
}

void Trace::emit(std::string_view ev, std::vector<TraceField> fields) {
    if (!active()) return;
    TraceEvent e;
    // With the time rounded to milliseconds here, listeners and captured events see the same value
    // that json() prints.
    e.t = std::round(now_ * 1000.0) / 1000.0;
    e.ev = std::string(ev);
    e.fields = std::move(fields);
    if (out_) {
        std::string line = e.json();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out_);
        // Lines to stdout appear at once; lines to a file may wait in the buffer until flush() or
        // close().
        if (out_ == stdout) std::fflush(out_);
    }
    for (auto& [id, fn] : listeners_) fn(e);
    // This comes last because the move empties e, which the listeners still read.
    if (capture_) events_.push_back(std::move(e));
}

int Trace::add_listener(std::function<void(const TraceEvent&)> fn) {
    // Ids count up, so that of a removed listener is not given out again.
    int id = next_listener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Trace::remove_listener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
