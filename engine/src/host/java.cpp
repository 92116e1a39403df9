// The facility's Java backend: a real VM, threads attached on demand, host classes found through
// the app's class loader, and no exception ever left pending.
#include <mutex>
#include <string>

#include "engine/jni.h"
#include "engine/log.h"
#include "internal.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace engine::jni {

namespace {

std::mutex g_mutex;
JavaVM* g_vm = nullptr;
jobject g_loader = nullptr;        // global reference
jmethodID g_load_class = nullptr;  // ClassLoader.loadClass(String)

// Detaches a thread that we attached, when the thread ends, so the VM does not keep a dead
// thread registered.
struct Detacher {
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Detacher t_detacher;

std::string exception_text(JNIEnv* env, jthrowable t) {
    std::string text = "(no description)";
    jclass cls = env->GetObjectClass(t);
    jmethodID to_string = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    if (to_string) {
        auto s = static_cast<jstring>(env->CallObjectMethod(t, to_string));
        if (!env->ExceptionCheck() && s) {
            if (const char* c = env->GetStringUTFChars(s, nullptr)) {
                text = c;
                env->ReleaseStringUTFChars(s, c);
            }
        }
        if (s) env->DeleteLocalRef(s);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();  // describing failed; keep the fallback text
    if (cls) env->DeleteLocalRef(cls);
    return text;
}

// Keeps the loader of `cls` so that threads attached later find the app's classes too.
void cache_loader_of(JNIEnv* env, jclass cls) {
    jclass class_class = env->GetObjectClass(cls);
    jmethodID get_loader = env->GetMethodID(class_class, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = get_loader ? env->CallObjectMethod(cls, get_loader) : nullptr;
    clear_exception(env, "reading the host class loader");
    env->DeleteLocalRef(class_class);
    if (loader) {  // null for classes of the boot loader: nothing to keep
        set_class_loader(env, loader);
        env->DeleteLocalRef(loader);
    }
}

}  // namespace

void set_java_vm(JavaVM* vm) {
    JNIEnv* e = nullptr;
    if (vm != g_vm && g_loader) e = env();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (vm == g_vm) return;
    if (e && g_loader) e->DeleteGlobalRef(g_loader);
    g_loader = nullptr;
    g_load_class = nullptr;
    g_vm = vm;
}

JavaVM* java_vm() {
    std::lock_guard<std::mutex> lock(g_mutex);
#ifdef __ANDROID__
    // On a phone the game runs inside SDL's activity, whose VM SDL already holds.
    if (!g_vm)
        if (auto* e = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) e->GetJavaVM(&g_vm);
#endif
    return g_vm;
}

JNIEnv* env() {
    JavaVM* vm = java_vm();
    if (!vm) return nullptr;
    JNIEnv* e = nullptr;
    jint r = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (r == JNI_OK) return e;
    if (r == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK || !e) {
            log_warn("jni: could not attach this thread to the Java VM");
            return nullptr;
        }
        t_detacher.vm = vm;
        return e;
    }
    log_warn("jni: the Java VM does not offer JNI 1.6 (GetEnv returned %d)", static_cast<int>(r));
    return nullptr;
}

void set_class_loader(JNIEnv* e, jobject loader) {
    jobject global = nullptr;
    jmethodID load = nullptr;
    if (e && loader) {
        jclass loader_class = e->FindClass("java/lang/ClassLoader");
        if (loader_class) {
            load = e->GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            e->DeleteLocalRef(loader_class);
        }
        if (clear_exception(e, "finding ClassLoader.loadClass") || !load) return;
        global = e->NewGlobalRef(loader);
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_loader && e) e->DeleteGlobalRef(g_loader);
    g_loader = global;
    g_load_class = load;
}

bool has_class_loader() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_loader != nullptr;
}

bool clear_exception(JNIEnv* e, std::string_view context) {
    if (!e || !e->ExceptionCheck()) return false;
    jthrowable t = e->ExceptionOccurred();
    e->ExceptionClear();
    std::string text = t ? exception_text(e, t) : "(unknown)";
    if (t) e->DeleteLocalRef(t);
    log_warn("jni: %.*s: %s", static_cast<int>(context.size()), context.data(), text.c_str());
    return true;
}

jclass find_class(JNIEnv* e, std::string_view class_path) {
    if (!e) return nullptr;
    std::string path(class_path);
    jobject loader = nullptr;
    jmethodID load = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        loader = g_loader;
        load = g_load_class;
    }
    if (loader && load) {
        std::string dotted = path;
        for (char& c : dotted)
            if (c == '/') c = '.';
        jstring name = e->NewStringUTF(dotted.c_str());
        jclass cls = name ? static_cast<jclass>(e->CallObjectMethod(loader, load, name)) : nullptr;
        if (name) e->DeleteLocalRef(name);
        if (e->ExceptionCheck()) {
            e->ExceptionClear();  // ClassNotFoundException: FindClass below has the last word
            if (cls) e->DeleteLocalRef(cls);
            cls = nullptr;
        }
        if (cls) return cls;
    }
    jclass cls = e->FindClass(path.c_str());
    if (!cls) {
        // NoClassDefFoundError is pending. Said once: the scenes ask every frame.
        if (e->ExceptionCheck()) e->ExceptionClear();
        log_once("jni-class:" + path, "jni: host class %s not found; its calls are skipped", path.c_str());
        return nullptr;
    }
    if (!loader && is_main_thread()) cache_loader_of(e, cls);
    return cls;
}

namespace detail {

bool java_lookup(JNIEnv*& e, jclass& cls, jmethodID& id, std::string_view class_path, std::string_view name,
                 std::string_view sig) {
    e = env();
    cls = nullptr;
    id = nullptr;
    if (!e) return false;
    // A caller that left an exception pending would make every JNI call below undefined.
    clear_exception(e, "exception pending before a host call");
    cls = find_class(e, class_path);
    if (!cls) return false;
    std::string n(name), s(sig);
    id = e->GetStaticMethodID(cls, n.c_str(), s.c_str());
    if (!id) {
        // NoSuchMethodError is pending: the host simply lacks this method.
        if (e->ExceptionCheck()) e->ExceptionClear();
        log_once("jni-miss:" + std::string(class_path) + "." + n + s,
                 "host has no method %.*s.%s%s; the call is skipped", static_cast<int>(class_path.size()),
                 class_path.data(), n.c_str(), s.c_str());
        e->DeleteLocalRef(cls);
        cls = nullptr;
        return false;
    }
    return true;
}

Value java_call(JNIEnv* e, jclass cls, jmethodID id, char ret, const std::vector<jvalue>& args,
                std::string_view what, bool& ok) {
    const jvalue* a = args.empty() ? nullptr : args.data();
    Value v;
    switch (ret) {
        case 'V':
            e->CallStaticVoidMethodA(cls, id, a);
            v = std::monostate{};
            break;
        case 'Z':
            v = e->CallStaticBooleanMethodA(cls, id, a) == JNI_TRUE;
            break;
        case 'I':
            v = static_cast<int32_t>(e->CallStaticIntMethodA(cls, id, a));
            break;
        case 'J':
            v = static_cast<int64_t>(e->CallStaticLongMethodA(cls, id, a));
            break;
        case 'F':
            v = static_cast<float>(e->CallStaticFloatMethodA(cls, id, a));
            break;
        case 'D':
            v = static_cast<double>(e->CallStaticDoubleMethodA(cls, id, a));
            break;
        default:
            v = std::monostate{};
            break;
    }
    ok = !clear_exception(e, "host method " + std::string(what) + " raised");
    if (!ok) {
        // The value of a call that threw is meaningless: answer the zero of its kind.
        switch (ret) {
            case 'Z':
                v = false;
                break;
            case 'I':
                v = int32_t{0};
                break;
            case 'J':
                v = int64_t{0};
                break;
            case 'F':
                v = 0.0f;
                break;
            case 'D':
                v = 0.0;
                break;
            default:
                break;
        }
    }
    return v;
}

}  // namespace detail

}  // namespace engine::jni
