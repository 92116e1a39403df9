// The facility's front: signature checks, the trace of every exchange, the desktop registry and
// the main-thread helpers. The Java backend lives in java.cpp.
#include "engine/jni.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/trace.h"
#include "internal.h"

namespace engine::jni {

namespace {

// Handlers used when there is no Java VM. The mutex guards `methods`; handlers are copied out
// under it and run after it is released.
struct Registry {
    std::mutex mutex;
    // class path, name, signature -> handler
    std::map<std::tuple<std::string, std::string, std::string>, Handler, std::less<>> methods;
};
// A function-local static is built on first use, so a static initialiser in another source file
// can register a handler before this file's globals are set up.
Registry& registry() {
    static Registry r;
    return r;
}

std::mutex g_main_mutex;
std::thread::id g_main_thread = std::this_thread::get_id();  // the thread that loaded us

// Which Value alternative a signature letter takes; -1 for kinds we cannot pass.
int value_index(char letter) {
    // The numbers are the positions of the alternatives in Value, so they must change together
    // with it and with the switches in trace_value and to_string. Array and object letters, and B,
    // C and S, give -1.
    switch (letter) {
        case 'V':
            return 0;
        case 'Z':
            return 1;
        case 'I':
            return 2;
        case 'J':
            return 3;
        case 'F':
            return 4;
        case 'D':
            return 5;
        default:
            return -1;
    }
}

// Besides being the answer when a call fails, the zero carries the expected alternative: call()
// compares its index with that of a handler's answer.
Value zero_of(char letter) {
    switch (letter) {
        case 'Z':
            return false;
        case 'I':
            return int32_t{0};
        case 'J':
            return int64_t{0};
        case 'F':
            return 0.0f;
        case 'D':
            return 0.0;
        default:
            return std::monostate{};
    }
}

std::string args_text(const std::vector<Value>& args) {
    std::string s = "[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += to_string(args[i]);
    }
    return s + "]";
}

TraceValue trace_value(const Value& v) {
    switch (v.index()) {
        case 1:
            return TraceValue(std::get<bool>(v));
        case 2:
            return TraceValue(std::get<int32_t>(v));
        case 3:
            return TraceValue(static_cast<long long>(std::get<int64_t>(v)));
        case 4:
            return TraceValue(std::get<float>(v));
        case 5:
            return TraceValue(std::get<double>(v));
        default:
            return TraceValue();
    }
}

// A failed lookup passes null `args`, traced as empty text, whereas a call without arguments is
// traced as "[]".
void trace_exchange(std::string_view cls, std::string_view name, std::string_view sig,
                    const std::vector<Value>* args, bool found, const Value* ret, bool raised) {
    Trace& t = Trace::get();
    if (!t.active()) return;
    std::vector<TraceField> f{{"class", TraceValue(cls)},
                              {"method", TraceValue(name)},
                              {"sig", TraceValue(sig)},
                              {"args", TraceValue(args ? args_text(*args) : std::string())},
                              {"found", TraceValue(found)}};
    // Index 0 is the empty alternative, so a void call leaves no `ret` field.
    if (ret && ret->index() != 0) f.push_back({"ret", trace_value(*ret)});
    if (raised) f.push_back({"raised", TraceValue(true)});
    t.emit("host", std::move(f));
}

}  // namespace

// Floating values go through %g, which keeps six significant digits: 1234567.0 reads 1.23457e+06,
// so the text cannot be read back exactly.
std::string to_string(const Value& v) {
    char buf[64];
    switch (v.index()) {
        case 1:
            return std::get<bool>(v) ? "true" : "false";
        case 2:
            return std::to_string(std::get<int32_t>(v));
        case 3:
            return std::to_string(std::get<int64_t>(v));
        case 4:
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::get<float>(v)));
            return buf;
        case 5:
            std::snprintf(buf, sizeof buf, "%g", std::get<double>(v));
            return buf;
        default:
            return "";
    }
}

// Reduces a JNI signature to one letter per parameter plus the return letter:
// "(I[FLjava/lang/String;)V" gives params "I[L" and ret 'V'. On false, `params` may hold the
// letters read so far and must not be used.
bool parse_signature(std::string_view sig, std::string& params, char& ret) {
    params.clear();
    if (sig.size() < 3 || sig[0] != '(') return false;
    size_t i = 1;
    // One type starting at i; advances i past it. `allow_void` only for the return type.
    auto one_type = [&](bool allow_void, char& letter) -> bool {
        size_t start = i;
        while (i < sig.size() && sig[i] == '[') ++i;
        if (i >= sig.size()) return false;
        char c = sig[i];
        if (c == 'L') {
            size_t end = sig.find(';', i);
            // A class name needs its ';' and at least one character before it, so "L;" is refused.
            if (end == std::string_view::npos || end == i + 1) return false;
            i = end + 1;
        } else if (std::string_view("ZBCSIJFD").find(c) != std::string_view::npos ||
                   (c == 'V' && allow_void && start == i)) {
            // `start == i` means that no '[' came before, so V passes as a return type but [V does
            // not.
            ++i;
        } else {
            return false;
        }
        // An array of whatever depth or element type shrinks to '['. A class type also spans
        // several characters but starts with 'L', hence the second test.
        letter = i - start > 1 && sig[start] == '[' ? '[' : sig[start];
        return true;
    };
    while (i < sig.size() && sig[i] != ')') {
        char letter = 0;
        if (!one_type(false, letter)) return false;
        params += letter;
    }
    if (i >= sig.size()) return false;
    ++i;  // ')'
    if (!one_type(true, ret)) return false;
    // Leftover text after the return type makes the signature invalid, as in "()VI".
    return i == sig.size();
}

// ---- StaticMethod ----

StaticMethod::StaticMethod(StaticMethod&& o) noexcept { *this = std::move(o); }

StaticMethod& StaticMethod::operator=(StaticMethod&& o) noexcept {
    if (this == &o) return *this;
    // The reference held so far must be deleted before class_ is overwritten, because nothing else
    // remembers it.
    release();
    found_ = std::exchange(o.found_, false);
    last_ok_ = o.last_ok_;
    class_path_ = std::move(o.class_path_);
    name_ = std::move(o.name_);
    sig_ = std::move(o.sig_);
    // Exchanging leaves the source without a class reference, so just one of the two objects
    // deletes it.
    env_ = std::exchange(o.env_, nullptr);
    class_ = std::exchange(o.class_, nullptr);
    method_ = std::exchange(o.method_, nullptr);
    handler_ = std::move(o.handler_);
    // A moved-from std::function is in an unspecified state; this makes it reliably empty.
    o.handler_ = nullptr;
    return *this;
}

// class_ is a JNI local reference, valid just on the thread whose env_ created it, so a handle
// found through the VM must be called and destroyed on the thread that looked it up.
void StaticMethod::release() {
    if (class_ && env_) env_->DeleteLocalRef(class_);
    class_ = nullptr;
    method_ = nullptr;
}

Value StaticMethod::call(std::initializer_list<Value> args_in) {
    std::string params;
    char ret = 'V';
    if (!parse_signature(sig_, params, ret)) return std::monostate{};
    std::vector<Value> args(args_in);
    last_ok_ = false;
    // Not traced here: find_static_method has already recorded the miss.
    if (!found_) return zero_of(ret);
    std::string what = class_path_ + "." + name_ + sig_;

    // The arguments must be exactly what the signature says: a wrong kind would be read as
    // garbage by the VM.
    bool match = args.size() == params.size() && value_index(ret) >= 0;
    // For "(IF)V", the arguments int32 3 and double 0.5 fail at the second: 'F' wants index 4, a
    // double has 5. There is no numeric conversion.
    for (size_t i = 0; match && i < args.size(); ++i)
        match = value_index(params[i]) == static_cast<int>(args[i].index()) && args[i].index() != 0;
    if (!match) {
        log_warn("host call %s: arguments %s do not fit the signature; not called", what.c_str(),
                 args_text(args).c_str());
        return zero_of(ret);
    }

    // Stays the answer unless the handler or the VM delivers a proper one.
    Value result = zero_of(ret);
    if (handler_) {
        try {
            Value r = handler_(args);
            // A void method must answer the empty alternative. A double 0.5 from an 'F' method has
            // index 5 against 4, so the caller gets 0.0f and last_ok_ stays false.
            if (r.index() == result.index()) {
                result = r;
                last_ok_ = true;
            } else
                log_once("jni-ret:" + what, "host method %s answered the wrong kind of value", what.c_str());
        } catch (const std::exception& e) {
            // Handler exceptions stop here, so the caller sees the same as after a Java exception:
            // a zero result and last_ok_ false.
            log_warn("host method %s raised: %s", what.c_str(), e.what());
        } catch (...) {
            log_warn("host method %s raised an exception", what.c_str());
        }
    } else if (env_ && class_ && method_) {
        std::vector<jvalue> jargs(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            // jvalue is a union, so the member written must be the one the VM reads for the
            // signature letter; the match check above ensures that.
            jvalue& j = jargs[i];
            switch (args[i].index()) {
                case 1:
                    j.z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
                    break;
                case 2:
                    j.i = std::get<int32_t>(args[i]);
                    break;
                case 3:
                    j.j = std::get<int64_t>(args[i]);
                    break;
                case 4:
                    j.f = std::get<float>(args[i]);
                    break;
                case 5:
                    j.d = std::get<double>(args[i]);
                    break;
                default:
                    break;
            }
        }
        bool ok = true;
        result = detail::java_call(env_, class_, method_, ret, jargs, what, ok);
        last_ok_ = ok;
    }
    // `raised` is simply the opposite of last_ok_, so an answer of the wrong kind is traced as
    // raised too.
    trace_exchange(class_path_, name_, sig_, &args, true, &result, !last_ok_);
    return result;
}

float StaticMethod::call_float(std::initializer_list<Value> args) {
    Value v = call(args);
    return v.index() == 4 ? std::get<float>(v) : 0.0f;
}

StaticMethod find_static_method(std::string_view class_path, std::string_view name, std::string_view sig) {
    StaticMethod m;
    m.class_path_ = std::string(class_path);
    m.name_ = std::string(name);
    m.sig_ = std::string(sig);
    std::string what = m.class_path_ + "." + m.name_ + m.sig_;

    std::string params;
    char ret = 0;
    if (class_path.empty() || name.empty() || !parse_signature(sig, params, ret)) {
        log_once("jni-bad:" + what, "host method %s: not a valid class, name or signature", what.c_str());
    } else if (java_vm()) {
        // With a VM present the registry is not consulted, even when Java lacks the method. The
        // lookup logs its own misses.
        m.found_ = detail::java_lookup(m.env_, m.class_, m.method_, class_path, name, sig);
    } else {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.methods.find(std::make_tuple(m.class_path_, m.name_, m.sig_));
        if (it != r.methods.end()) {
            // Copied, so this handle keeps its handler even after that is replaced or
            // unregistered, and call() can run it without holding the registry lock.
            m.handler_ = it->second;
            m.found_ = true;
        } else {
            log_once("jni-miss:" + what, "host has no method %s; the call is skipped", what.c_str());
        }
    }
    // Just failures are traced at lookup; a found method is traced by call(), with its arguments
    // and result.
    if (!m.found_) trace_exchange(class_path, name, sig, nullptr, false, nullptr, false);
    return m;
}

// ---- registry ----

void register_method(std::string_view class_path, std::string_view name, std::string_view sig,
                     Handler handler) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Registering the same class, name and signature again replaces the handler; handles found
    // earlier keep their copy.
    r.methods[std::make_tuple(std::string(class_path), std::string(name), std::string(sig))] =
        std::move(handler);
}

size_t unregister_method(std::string_view class_path, std::string_view name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    size_t n = 0;
    for (auto it = r.methods.begin(); it != r.methods.end();) {
        // The signature is ignored, so overloads go together: with (I)V and (F)V registered under
        // one name, the result is 2.
        if (std::get<0>(it->first) == class_path && std::get<1>(it->first) == name) {
            it = r.methods.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

bool is_registered(std::string_view class_path, std::string_view name, std::string_view sig) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.methods.count(std::make_tuple(std::string(class_path), std::string(name), std::string(sig))) > 0;
}

void clear_registry() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.methods.clear();
}

// ---- main thread ----

void set_main_thread() {
    // The id is read from other threads through is_main_thread(), so both sides take the lock.
    std::lock_guard<std::mutex> lock(g_main_mutex);
    g_main_thread = std::this_thread::get_id();
}

bool is_main_thread() {
    std::lock_guard<std::mutex> lock(g_main_mutex);
    return g_main_thread == std::this_thread::get_id();
}

// On the main thread `fn` runs before this returns, ahead of work already queued; elsewhere it
// waits for drain_main_queue(). Empty functions are dropped here because the drain calls its
// entries unchecked, and calling an empty std::function throws.
void run_on_main(std::function<void()> fn) {
    if (!fn) return;
    if (is_main_thread())
        fn();
    else
        post_to_main(std::move(fn));
}

}  // namespace engine::jni
