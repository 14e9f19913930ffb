#pragma once
// The platform log: one line per call, to standard error on the desktop.
// Tests install a sink to read the lines back.
#include <functional>
#include <string>
#include <vector>

namespace frost {

// printf-style line. Only pass text from outside the program as an argument
// ("%s"), never as the format.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same without formatting.
void logLine(const std::string& line);

using LogSink = std::function<void(const std::string& line)>;
// Replaces where lines go (null restores standard error); returns the old sink.
LogSink setLogSink(LogSink sink);

// Collects log lines while alive, for tests; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }
private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace frost
