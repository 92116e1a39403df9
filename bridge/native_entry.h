#pragma once
// The six native entry points the host activity calls. Their exported names follow the JNI rule
// for native methods of the host activity class: GP_HOST_ACTIVITY_JNI is "Java_" and the class
// path with "_" written "_1" and "/" written "_" (the build derives it from
// GP_HOST_ACTIVITY_CLASS), followed by "_" and the method name.
//
// Each one is delivered on the engine's main thread: called from another thread, its effect is
// queued with engine::post_to_main and happens at the start of the next frame.
#include <jni.h>

#include <string_view>

#ifndef GP_HOST_ACTIVITY_JNI
#error "GP_HOST_ACTIVITY_JNI (the JNI name prefix of the host activity) must be set by the build"
#endif

#define GP_JNI_PASTE_(prefix, method) prefix##_##method
#define GP_JNI_PASTE(prefix, method) GP_JNI_PASTE_(prefix, method)
// The exported name of the host activity's native method `method`.
#define GP_JNI_ENTRY(method) GP_JNI_PASTE(GP_HOST_ACTIVITY_JNI, method)

extern "C" {
JNIEXPORT void JNICALL GP_JNI_ENTRY(TimerStart)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL GP_JNI_ENTRY(AppRated)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL GP_JNI_ENTRY(KeybackCalled)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL GP_JNI_ENTRY(LevelScreenCalled)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL GP_JNI_ENTRY(NextLevelCalled)(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL GP_JNI_ENTRY(callCppMethod)(JNIEnv* env, jobject caller);
}

// The entry points' method names, in the order above.
inline constexpr std::string_view kNativeEntryNames[] = {
    "TimerStart", "AppRated", "KeybackCalled", "LevelScreenCalled", "NextLevelCalled", "callCppMethod",
};

// Calls the entry point `method` as the host would (the desktop host's `call NAME`). False, and
// nothing called, for a name that is not one of the six.
bool call_native_entry(std::string_view method);
