/*
 * Ends the application through the scene runner and turns the system clock into text or a number.
 */
#include "ui/FLSystemUtils.h"

#include <sys/time.h>

#include "frost/core/SceneRunner.h"

namespace {
constexpr size_t TIME_TEXT_BUFFER = 80;  // bytes, terminator included
}

void FLSystemUtils::exitApp() { frost::SceneRunner::instance()->end(); }

std::tm* FLSystemUtils::getCurrentTime() {
    const std::time_t now = std::time(nullptr);
    return std::localtime(&now);
}

std::string FLSystemUtils::getCurrentTimeString(const std::string& format) {
    const std::tm* now = getCurrentTime();
    if (!now) return "";
    char text[TIME_TEXT_BUFFER];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // strftime returns 0 when the text does not fit and leaves the buffer undefined, so the string
    // is built from the length alone.
    const size_t length = std::strftime(text, sizeof text, format.c_str(), now);
#pragma GCC diagnostic pop
    return std::string(text, length);
}

double FLSystemUtils::getCurrentTimeMillis() {
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0) return 0;
    // The fraction in single precision, as the stored times were made.
    const float fraction = static_cast<float>(now.tv_usec) / 1000000.0f;
    // The result keeps a part below one millisecond: 10 s and 250500 µs give about 10250.5.
    return (static_cast<double>(now.tv_sec) + fraction) * 1000;
}

double FLSystemUtils::getCurrentTimeSeconds() { return getCurrentTimeMillis() / 1000; }
