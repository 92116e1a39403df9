#pragma once
// Shared between the facility's front (jni.cpp) and its Java backend (java.cpp).
#include <string>
#include <string_view>
#include <vector>

#include "engine/jni.h"

namespace engine::jni::detail {

// Java backend: the class and method handles, or false (logged, nothing pending).
bool java_lookup(JNIEnv*& env, jclass& cls, jmethodID& id, std::string_view class_path, std::string_view name,
                 std::string_view sig);
// Java backend: calls a looked-up method; `ok` is false when it raised an exception.
Value java_call(JNIEnv* env, jclass cls, jmethodID id, char ret, const std::vector<jvalue>& args,
                std::string_view what, bool& ok);

}  // namespace engine::jni::detail
