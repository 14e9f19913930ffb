/*
 * Formats log lines and passes each to the installed sink, or to standard error when there is
 * none. LogCapture installs itself as the sink and puts the previous one back at its end, so
 * nested captures must end in reverse order.
 */
#include "frost/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace frost {

namespace {
std::mutex g_logMutex;
LogSink g_sink;
}  // namespace

void logLine(const std::string& line) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        // Copied so that the sink runs unlocked; one that logs itself would otherwise block on
        // this non-recursive mutex.
        sink = g_sink;
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void log(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and it uses up its argument list, so the copy leaves args
    // intact for the second.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        line.resize(static_cast<std::size_t>(needed));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    logLine(line);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace frost
