#pragma once
// Calls from the game to static methods of its host (the app's Java activity), and the few helpers
// the host's calls back into the game need.
//
//     engine::jni::StaticMethod m = engine::jni::find_static_method(cls, "Submit_Score", "(J)V");
//     if (!m) return;               // the host has no such method: skip the call
//     m.call({int64_t{1234}});
//     m.release();                  // the local class reference
//
// Two backends behind this one interface:
// - Java: a real VM, given with set_java_vm() (on a phone SDL provides it; tests create one). The
//   calling thread is attached on first use (and detached when it ends); classes are resolved
//   through the app's class loader when one is known (set explicitly, or taken from the first
//   class found on the main thread, since threads attached from native code only see the system
//   loader), with FindClass as the fallback. Every Java exception raised by a lookup or a call is
//   logged and cleared, so none is ever left pending.
// - Registry: C++ handlers registered under class path, name and signature (the desktop host).
//   It is used while no VM is set. A method nobody registered fails the lookup, exactly as a
//   method missing from a Java class does.
// Every lookup that fails, and every call, is traced as
//     "host" {"class", "method", "sig", "args": "[1234]", "found": bool[, "ret": value]
//             [, "raised": true when the host method failed]}
// so headless runs record each exchange with the host.
//
// Nothing is cached between calls: each call looks its method up again.
#include <jni.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::jni {

// One argument or result, by its signature letter: Z bool, I int32_t, J int64_t, F float,
// D double; "V" (no value) is std::monostate. Only these kinds can be passed or returned.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double>;

// Text of a value as traced ("1234", "0.9", "true").
std::string to_string(const Value& v);

// A host method body on the desktop: receives the arguments (already checked against the
// signature) and returns the result (std::monostate for "V").
using Handler = std::function<Value(const std::vector<Value>& args)>;

// A static method found by find_static_method(). Use it on the thread that looked it up, for the
// call at hand; release() (or the destructor) deletes the local class reference.
class StaticMethod {
  public:
    StaticMethod() = default;
    StaticMethod(StaticMethod&& o) noexcept;
    StaticMethod& operator=(StaticMethod&& o) noexcept;
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;
    ~StaticMethod() { release(); }

    bool found() const { return found_; }
    explicit operator bool() const { return found_; }
    const std::string& class_path() const { return class_path_; }
    const std::string& name() const { return name_; }
    const std::string& signature() const { return sig_; }

    // Calls the method. The arguments must match the signature in number and kind; otherwise
    // nothing is called (logged). Returns the result, or the zero of the return kind when the
    // method was not called or raised an exception (cleared and logged).
    Value call(std::initializer_list<Value> args = {});
    void call_void(std::initializer_list<Value> args = {}) { call(args); }
    float call_float(std::initializer_list<Value> args = {});
    // Whether the last call reached the method and returned without an exception.
    bool last_call_ok() const { return last_ok_; }

    // Deletes the local reference to the class (Java backend). Safe to call twice.
    void release();

    // Java backend: the raw handles (valid until release()).
    JNIEnv* env() const { return env_; }
    jclass java_class() const { return class_; }
    jmethodID method_id() const { return method_; }

  private:
    friend StaticMethod find_static_method(std::string_view, std::string_view, std::string_view);
    bool found_ = false;
    bool last_ok_ = false;
    std::string class_path_, name_, sig_;
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    Handler handler_;  // registry backend: a copy, so unregistering during a call is safe
};

// Looks up a static method by JNI class path ("com/example/Activity"), name and JNI signature
// ("(J)V"). A failed lookup is logged once per method and traced; the result is then false.
StaticMethod find_static_method(std::string_view class_path, std::string_view name,
                                std::string_view signature);

// Parameter letters and return letter of a JNI method signature, or false when it is malformed.
// Object and array types appear as 'L' and '['.
bool parse_signature(std::string_view signature, std::string& params, char& ret);

// ---- Java backend ----
// The VM to call; nullptr returns to the registry backend. Forgets the cached class loader.
void set_java_vm(JavaVM* vm);
JavaVM* java_vm();
// The calling thread's environment, attaching the thread when needed; nullptr without a VM.
JNIEnv* env();
// The class loader used to find host classes (a global reference is kept); nullptr forgets it.
void set_class_loader(JNIEnv* env, jobject loader);
bool has_class_loader();
// A local reference to the class, or nullptr (logged) with no exception left pending.
jclass find_class(JNIEnv* env, std::string_view class_path);
// When an exception is pending: logs its text with `context`, clears it and returns true.
bool clear_exception(JNIEnv* env, std::string_view context);

// ---- registry backend (desktop host) ----
void register_method(std::string_view class_path, std::string_view name, std::string_view signature,
                     Handler handler);
// Removes every signature of `name` on `class_path`; returns how many were removed.
size_t unregister_method(std::string_view class_path, std::string_view name);
bool is_registered(std::string_view class_path, std::string_view name, std::string_view signature);
void clear_registry();

// ---- the engine's main thread ----
// Host callbacks must run on the thread that runs the game. By default that is the thread that
// loaded the engine (the process's first thread for an executable); the launch code calls
// set_main_thread() from the frame loop's thread, because on a phone the library is loaded by
// the Java UI thread while the game runs on a thread of its own.
void set_main_thread();
bool is_main_thread();
// Runs `fn` now on the main thread, or queues it with engine::post_to_main from any other.
void run_on_main(std::function<void()> fn);

}  // namespace engine::jni
