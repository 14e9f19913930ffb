#pragma once
// Levelled log lines "<tag> :: <message>" on the engine's log output.
//
// The message is formatted printf-style and cut to 255 characters. Text
// from outside the program (file names, server replies) must go in as an
// argument ("%s"), never as the format. Every level logs unless the level
// is NONE, which silences all but __Log__.
#include <cstddef>

#include "engine/Singleton.h"

namespace nsKWEngine {

class Logger : public Singleton<Logger> {
public:
    enum Level { NONE = 0, FATAL = 1, ERROR = 2, WARNING = 3, INFO = 4, DEBUG = 5, VERBOSE = 6 };
    static constexpr size_t MESSAGE_BUFFER = 256;  // bytes, terminator included

    Logger() = default;
    ~Logger() = default;

    // The formatted message alone, whatever the level.
    void __Log__(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void fatal(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void e(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void w(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void i(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void d(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void v(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // "NONE" ... "VERBOSE"; values outside 1-6 give "NONE".
    static const char* toString(int level);

    int getLevel() const { return level; }
    void setLevel(int value) { level = value; }

    int level = VERBOSE;
};

}  // namespace nsKWEngine
