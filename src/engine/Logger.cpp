/*
 * Turns printf-style calls into log lines. The macro-built level methods pass their arguments to
 * tagged(), which checks the level, formats into a stack buffer and sends tag and message on;
 * __Log__ shares the formatter but skips the level check and the tag. The level is compared with
 * NONE alone, so after setLevel(WARNING) a call to v() still logs.
 */
#include "engine/Logger.h"

#include <cstdarg>
#include <cstdio>

#include "frost/base/Log.h"

namespace nsKWEngine {

namespace {
void formatInto(char (&buffer)[Logger::MESSAGE_BUFFER], const char* format, va_list args) {
    // With a null format vsnprintf is skipped and this leaves an empty string. Otherwise vsnprintf
    // cuts an overlong message and still ends it with a terminator.
    buffer[0] = '\0';
    if (format) std::vsnprintf(buffer, sizeof(buffer), format, args);
}

void tagged(int level, const char* tag, const char* format, va_list args) {
    if (level == Logger::NONE || !format) return;
    char message[Logger::MESSAGE_BUFFER];
    formatInto(message, format, args);
    // The message goes in as an argument: a '%' in it is printed, not read.
    frost::log("%s :: %s", tag ? tag : "", message);
}
}  // namespace

void Logger::__Log__(const char* format, ...) {
    if (!format) return;
    char message[MESSAGE_BUFFER];
    va_list args;
    va_start(args, format);
    formatInto(message, format, args);
    va_end(args);
    frost::logLine(message);
}

#define KW_LOGGER_LEVEL_FUNCTION(name)                        \
    void Logger::name(const char* tag, const char* format, ...) { \
        va_list args;                                         \
        va_start(args, format);                               \
        tagged(level, tag, format, args);                     \
        va_end(args);                                         \
    }

KW_LOGGER_LEVEL_FUNCTION(fatal)
KW_LOGGER_LEVEL_FUNCTION(e)
KW_LOGGER_LEVEL_FUNCTION(w)
KW_LOGGER_LEVEL_FUNCTION(i)
KW_LOGGER_LEVEL_FUNCTION(d)
KW_LOGGER_LEVEL_FUNCTION(v)

#undef KW_LOGGER_LEVEL_FUNCTION

const char* Logger::toString(int level) {
    switch (level) {
        case FATAL: return "FATAL";
        case ERROR: return "ERROR";
        case WARNING: return "WARNING";
        case INFO: return "INFO";
        case DEBUG: return "DEBUG";
        case VERBOSE: return "VERBOSE";
        default: return "NONE";
    }
}

}  // namespace nsKWEngine
