/*
 * Captures one instant from RunClock and keeps it in two forms: seconds and microseconds behind
 * getTime(), and a local calendar behind the other setters and description(). The forms are not
 * synchronised after construction, so a calendar setter alters the text but not the returned time,
 * while setMicroseconds can alter the time but not the text.
 */
#include "engine/KWDate.h"

#include <cstdio>
#include <sys/time.h>

#include "engine/RunClock.h"

namespace nsKWEngine {

KWDate::KWDate() {
    timeval now{};
    const RunClock::Instant instant = RunClock::now(); now = {static_cast<time_t>(instant.seconds), static_cast<suseconds_t>(instant.microseconds)};
    epochSeconds_ = now.tv_sec;
    microseconds_ = now.tv_usec;
    const std::time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &calendar_);
}

// The division is on integers, so part milliseconds are dropped: 1500 s and 250999 us give
// 1500250.
double KWDate::getTime() const { return double(epochSeconds_) * 1000.0 + double(microseconds_ / 1000); }

double KWDate::setYear(int year) {
    calendar_.tm_year = year - 1900;
    return getTime();
}
double KWDate::setMonth(int month) {
    calendar_.tm_mon = month - 1;
    return getTime();
}
double KWDate::setDay(int day) {
    calendar_.tm_mday = day;
    return getTime();
}
double KWDate::setHours(int hours) {
    calendar_.tm_hour = hours;
    return getTime();
}
double KWDate::setMinutes(int minutes) {
    calendar_.tm_min = minutes;
    return getTime();
}
double KWDate::setSeconds(int seconds) {
    calendar_.tm_sec = seconds;
    return getTime();
}
double KWDate::setMicroseconds(long microseconds) {
    microseconds_ = microseconds;
    return getTime();
}

std::string KWDate::description() const {
    // Written out here rather than with asctime, which overflows its buffer
    // for years past 9999 and indexes its name tables with unchecked fields.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int wday = calendar_.tm_wday;
    const int mon = calendar_.tm_mon;
    const char* day = wday >= 0 && wday < 7 ? days[wday] : "???";
    const char* month = mon >= 0 && mon < 12 ? months[mon] : "???";
    char buffer[96];
    // The year is widened before 1900 is added, so the sum cannot overflow an int. With 32-bit
    // fields the longest line is 66 characters, which fits the buffer.
    std::snprintf(buffer, sizeof(buffer), "%.3s %.3s%3d %.2d:%.2d:%.2d %lld\n", day, month, calendar_.tm_mday,
                  calendar_.tm_hour, calendar_.tm_min, calendar_.tm_sec,
                  static_cast<long long>(calendar_.tm_year) + 1900);
    return buffer;
}

}  // namespace nsKWEngine
