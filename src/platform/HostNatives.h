#pragma once
// Every native the library exports to the host's Java classes, with the JNI
// signature of its C function (worked out from the function's own type, so
// it cannot drift from it), and their binding to the Java declarations.
//
// A native found only by its exported name is bound whatever its Java
// declaration's parameters are: a Java side that passes a long where the
// function takes an int would run and read garbage. Binding them all at
// launch (RegisterNatives) makes the VM compare each signature with the
// Java declaration, so a disagreement is a clear failure at start.
#include <string>
#include <vector>

struct stHostNative {
    const char* classPath;  // "org/flurrio/runner/GameActivity"
    const char* name;       // "nativePushItem"
    std::string signature;  // "(IIIII)V"
    void* function;
};

// Empty without a jni.h.
const std::vector<stHostNative>& hostNatives();

// Binds every native to its Java declaration. False, with a log line naming
// each one that does not bind (no such class or method, another signature),
// and without a Java host.
bool bindHostNatives();
