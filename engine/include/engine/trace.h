#pragma once
// Run trace: one JSON object per line, {"t": seconds since launch, "ev": name, ...fields}.
// Adding an event anywhere is one call:
//     engine::trace("sound", {{"file", name}, {"loop", loop}, {"id", id}});
// Tests read the same events back in structured form through Trace::events().
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class TraceValue {
  public:
    using Storage = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;
    TraceValue() : v_(nullptr) {}
    TraceValue(std::nullptr_t) : v_(nullptr) {}
    TraceValue(bool b) : v_(b) {}
    TraceValue(int i) : v_(static_cast<int64_t>(i)) {}
    TraceValue(unsigned int i) : v_(static_cast<int64_t>(i)) {}
    TraceValue(long i) : v_(static_cast<int64_t>(i)) {}
    TraceValue(long long i) : v_(static_cast<int64_t>(i)) {}
    TraceValue(unsigned long i) : v_(static_cast<int64_t>(i)) {}
    TraceValue(unsigned long long i) : v_(static_cast<int64_t>(i)) {}
    TraceValue(float d) : v_(static_cast<double>(d)) {}
    TraceValue(double d) : v_(d) {}
    TraceValue(const char* s) : v_(std::string(s ? s : "")) {}
    TraceValue(std::string s) : v_(std::move(s)) {}
    TraceValue(std::string_view s) : v_(std::string(s)) {}

    bool is_null() const { return std::holds_alternative<std::nullptr_t>(v_); }
    bool is_bool() const { return std::holds_alternative<bool>(v_); }
    bool is_int() const { return std::holds_alternative<int64_t>(v_); }
    bool is_number() const { return is_int() || std::holds_alternative<double>(v_); }
    bool is_string() const { return std::holds_alternative<std::string>(v_); }
    bool as_bool() const { return is_bool() ? std::get<bool>(v_) : false; }
    int64_t as_int() const;
    double as_double() const;
    const std::string& as_string() const;
    // JSON text of the value.
    void write_json(std::string& out) const;
    bool operator==(const TraceValue& o) const { return v_ == o.v_; }

  private:
    Storage v_;
};

struct TraceField {
    std::string key;
    TraceValue value;
};

struct TraceEvent {
    double t = 0;
    std::string ev;
    std::vector<TraceField> fields;
    // The field's value, or a null value when the event has no such field.
    const TraceValue& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    std::string json() const;
};

class Trace {
  public:
    static Trace& get();

    // Write lines to a file ("-" = standard output). Returns false when the file cannot be opened.
    bool open(const std::string& path);
    void close();
    // Hands what is written so far to the file; false, with the reason in `error`, when it cannot
    // take it (a full disk, a device such as /dev/full).
    bool flush(std::string* error = nullptr);
    // Keep every event in memory (tests). Off by default.
    void set_capture(bool on) { capture_ = on; }
    const std::vector<TraceEvent>& events() const { return events_; }
    // Events with the given name, in order.
    std::vector<TraceEvent> events(std::string_view ev) const;
    void clear() { events_.clear(); }

    // Seconds since launch; the frame loop keeps this current.
    void set_time(double seconds) { now_ = seconds; }
    double time() const { return now_; }

    bool active() const { return out_ != nullptr || capture_ || !listeners_.empty(); }
    void emit(std::string_view ev, std::initializer_list<TraceField> fields = {});
    void emit(std::string_view ev, std::vector<TraceField> fields);

    // Extra observers (the harness uses this); returns an id for remove_listener.
    int add_listener(std::function<void(const TraceEvent&)> fn);
    void remove_listener(int id);

  private:
    Trace() = default;
    ~Trace();
    FILE* out_ = nullptr;
    bool owns_out_ = false;
    bool capture_ = false;
    double now_ = 0;
    std::vector<TraceEvent> events_;
    std::vector<std::pair<int, std::function<void(const TraceEvent&)>>> listeners_;
    int next_listener_ = 1;
};

inline void trace(std::string_view ev, std::initializer_list<TraceField> fields = {}) {
    Trace& t = Trace::get();
    if (t.active()) t.emit(ev, fields);
}

}  // namespace engine
