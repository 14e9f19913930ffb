#pragma once
// The bridge to the Java host: static-method lookups and string copies.
//
// The library load hook (JNI_OnLoad, defined beside these functions so it is
// linked whenever they are) keeps the Java VM and the class loader of the
// thread that loaded the library, so the host's own classes are found from
// any thread, also from threads the VM did not start.
//
// Without a Java VM (desktop builds, tests) every lookup returns false, so
// every host call becomes a no-op. Built against the JDK's or the NDK's
// jni.h; where there is none, the handful of JNI types the game passes
// around are declared here as opaque pointers and the lookups still answer
// false.
//
// Callable from any thread: a thread that is not attached to the VM is
// attached on its first lookup and detached again when it ends.
#include <string>

#if __has_include(<jni.h>)
#include <jni.h>
#define FROST_HAS_JNI 1
#else
#define FROST_HAS_JNI 0
// No jni.h on this build: opaque stand-ins, enough to pass the types around.
struct _JNIEnv;
struct _JavaVM;
struct _jobject;
struct _jmethodID;
using JNIEnv = _JNIEnv;
using JavaVM = _JavaVM;
using jobject = _jobject*;
using jclass = jobject;
using jstring = jobject;
using jmethodID = _jmethodID*;
#endif

namespace frost::jni {

// What findStaticMethod fills; the caller calls
// env->CallStatic...Method(classId, methodId, ...) and then deletes the
// local reference classId (and the Java strings it made) with DeleteLocalRef.
struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

// Keeps the VM (and, when the calling thread is attached to it, that
// thread's context class loader). JNI_OnLoad calls it; a host that embeds
// the VM may call it itself. Null forgets the VM.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment, attaching the thread when needed; null
// without a VM.
JNIEnv* currentEnv();

// classPath uses "/" separators ("org/example/Host"). Fills env, a local
// reference to the class and the static method's id. Any Java exception the
// lookup raises (no such class or method) is cleared and false is returned;
// nothing is left to delete then. Always false without a VM.
bool findStaticMethod(MethodInfo& info, const char* classPath, const char* method, const char* signature);

// UTF-8 copy of a Java string (characters outside the 16-bit range
// included); "" for a null string or without an environment.
std::string toStdString(JNIEnv* env, jstring text);

}  // namespace frost::jni
