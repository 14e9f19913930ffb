#pragma once
// What every JNI host call shares: look the static method up, make the
// call, delete the class reference and the Java strings made for it, and
// clear an exception the Java method left behind (a pending exception would
// make the next JNI call on this thread undefined). Internal to the
// platform room.
#include "frost/jni/JniHelper.h"

#if FROST_HAS_JNI
#include <vector>

namespace nsJniCall {

// Java strings made for one call; deleted when the call is over. A null
// text becomes "" so the Java side never sees null.
class LocalStrings {
public:
    explicit LocalStrings(JNIEnv* env) : env_(env) {}
    LocalStrings(const LocalStrings&) = delete;
    LocalStrings& operator=(const LocalStrings&) = delete;
    ~LocalStrings() {
        for (jstring text : made_)
            if (text) env_->DeleteLocalRef(text);
    }
    jstring make(const char* text) {
        jstring made = env_->NewStringUTF(text ? text : "");
        made_.push_back(made);
        return made;
    }

private:
    JNIEnv* env_;
    std::vector<jstring> made_;
};

// Clears and reports an exception the call left pending.
void clearException(JNIEnv* env, const char* method);

// Calls `call(env, classId, methodId, strings)` when the method is found;
// false (nothing called) when it is not.
template <typename Call>
bool callStatic(const char* classPath, const char* method, const char* signature, Call&& call) {
    frost::jni::MethodInfo info;
    if (!classPath || !method || !signature) return false;
    if (!frost::jni::findStaticMethod(info, classPath, method, signature)) return false;
    {
        LocalStrings strings(info.env);
        call(info.env, info.classId, info.methodId, strings);
    }
    clearException(info.env, method);
    info.env->DeleteLocalRef(info.classId);
    return true;
}

}  // namespace nsJniCall

#endif
