/*
 * Clears and logs the exception a host method left pending; builds without JNI compile nothing
 * from it.
 */
#include "platform/JniStaticCall.h"

#if FROST_HAS_JNI
#include "platform/HostLog.h"

namespace nsJniCall {

void clearException(JNIEnv* env, const char* method) {
    if (!env || !env->ExceptionCheck()) return;
    env->ExceptionClear();
    nsHostLog::debug("host method %s threw; the exception is cleared", method ? method : "");
}

}  // namespace nsJniCall
#endif
