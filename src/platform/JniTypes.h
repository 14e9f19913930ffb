#pragma once
// The JNI types and export markers the native callbacks are declared with.
// With a jni.h (JDK or NDK) they are the real ones; without one, plain
// stand-ins of the same sizes, so the callbacks still build and export.
#include "frost/jni/JniHelper.h"

#if !FROST_HAS_JNI
#include <cstdint>
using jint = int32_t;
using jlong = int64_t;
using jboolean = uint8_t;
using jfloat = float;
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL
#endif
