/*
 * Formats a printf-style line into a fixed stack buffer and sends it to the Android log or,
 * elsewhere, to the engine log.
 */
#include "platform/HostLog.h"

#include <cstdarg>
#include <cstdio>

#include "frost/base/Log.h"
#include "platform/HostClasses.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace nsHostLog {

namespace {
constexpr std::size_t LINE_BUFFER = 256;  // bytes, terminator included
}

void debug(const char* format, ...) {
    if (!format) return;
    char message[LINE_BUFFER];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts to the buffer and still terminates it: 300 characters leave 255.
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, nsHostClass::LOG_TAG, "%s", message);
#else
    frost::log("%s :: %s", nsHostClass::LOG_TAG, message);
#endif
}

}  // namespace nsHostLog
