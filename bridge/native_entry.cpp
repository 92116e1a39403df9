#include "bridge/native_entry.h"

#include "app/game_state.h"
#include "engine/jni.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace {

#define GP_STR_(x) #x
#define GP_STR(x) GP_STR_(x)

// The JNI rule, at compile time: the prefix the build gave must be the one the class path makes,
// or the host would never find the entry points.
constexpr bool jni_prefix_matches(std::string_view class_path, std::string_view prefix) {
    constexpr std::string_view java = "Java_";
    if (prefix.substr(0, java.size()) != java) return false;
    prefix.remove_prefix(java.size());
    size_t j = 0;
    for (char c : class_path) {
        std::string_view want = c == '/' ? "_" : c == '_' ? "_1" : std::string_view(&c, 1);
        if (prefix.substr(j, want.size()) != want) return false;
        j += want.size();
    }
    return j == prefix.size();
}
// Letters, digits and "_" in "/"-separated parts: anything else would need JNI's _0xxxx escapes.
constexpr bool plain_class_path(std::string_view class_path) {
    if (class_path.empty() || class_path.front() == '/' || class_path.back() == '/') return false;
    for (char c : class_path)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '/'))
            return false;
    return class_path.find("//") == std::string_view::npos;
}
static_assert(plain_class_path(GP_HOST_ACTIVITY_CLASS),
              "GP_HOST_ACTIVITY_CLASS must be a plain JNI class path such as com/example/AppActivity");
static_assert(jni_prefix_matches(GP_HOST_ACTIVITY_CLASS, GP_STR(GP_HOST_ACTIVITY_JNI)),
              "GP_HOST_ACTIVITY_JNI does not follow the JNI rule for GP_HOST_ACTIVITY_CLASS");

// Runs the entry point's effect on the main thread and records that it arrived.
template <class F>
void deliver(const char* method, F effect) {
    engine::jni::run_on_main([method, effect] {
        engine::trace("host_callback", {{"method", method}});
        effect();
    });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL GP_JNI_ENTRY(TimerStart)(JNIEnv*, jobject) {
    deliver("TimerStart", [] {});
}

JNIEXPORT void JNICALL GP_JNI_ENTRY(AppRated)(JNIEnv*, jobject) {
    deliver("AppRated", [] { Is_App_Rated = true; });
}

JNIEXPORT void JNICALL GP_JNI_ENTRY(KeybackCalled)(JNIEnv*, jobject) {
    deliver("KeybackCalled", [] { Is_keyBackClicked = true; });
}

JNIEXPORT void JNICALL GP_JNI_ENTRY(LevelScreenCalled)(JNIEnv*, jobject) {
    deliver("LevelScreenCalled", [] { Is_LevelClicked = true; });
}

JNIEXPORT void JNICALL GP_JNI_ENTRY(NextLevelCalled)(JNIEnv*, jobject) {
    deliver("NextLevelCalled", [] { Is_LevelNextClicked = true; });
}

// The reward of a rewarded video: unlocks the locked boy outfit the video was asked for, but only
// once a video was asked for. Not the outfit last tapped: a child who tapped another outfit before
// the video ended would watch it for nothing. Flushed at once, so a kill right after keeps it.
JNIEXPORT void JNICALL GP_JNI_ENTRY(callCppMethod)(JNIEnv*, jobject) {
    deliver("callCppMethod", [] {
        if (getfree_Boy_dress_var != 1) return;
        engine::Store& store = engine::Store::get();
        store.set_bool(boydress_key(boy_dress_video_outfit), true);
        store.flush();
    });
}

}  // extern "C"

bool call_native_entry(std::string_view method) {
    using Entry = void (*)(JNIEnv*, jobject);
    static constexpr Entry kEntries[] = {
        GP_JNI_ENTRY(TimerStart),        GP_JNI_ENTRY(AppRated),        GP_JNI_ENTRY(KeybackCalled),
        GP_JNI_ENTRY(LevelScreenCalled), GP_JNI_ENTRY(NextLevelCalled), GP_JNI_ENTRY(callCppMethod),
    };
    for (size_t i = 0; i < std::size(kNativeEntryNames); ++i) {
        if (kNativeEntryNames[i] == method) {
            kEntries[i](nullptr, nullptr);
            return true;
        }
    }
    return false;
}
