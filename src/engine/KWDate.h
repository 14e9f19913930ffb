#pragma once
// A snapshot of the wall clock and the local calendar, taken at construction.
#include <cstdint>
#include <ctime>
#include <string>

namespace nsKWEngine {

class KWDate {
public:
    KWDate();
    virtual ~KWDate() = default;

    // Milliseconds since the epoch of the snapshot (seconds x 1000 + whole
    // milliseconds); the calendar setters do not change it.
    double getTime() const;

    int getYear() const { return calendar_.tm_year + 1900; }
    int getMonth() const { return calendar_.tm_mon + 1; }  // 1-12
    int getDay() const { return calendar_.tm_mday; }       // day of the month
    int getWeek() const { return calendar_.tm_wday; }      // day of the week, Sunday 0
    int getHours() const { return calendar_.tm_hour; }
    int getMinutes() const { return calendar_.tm_min; }
    int getSeconds() const { return calendar_.tm_sec; }
    long getMicroseconds() const { return microseconds_; }

    // Each changes one calendar field and returns getTime().
    double setYear(int year);
    double setMonth(int month);  // 1-12
    double setDay(int day);
    double setHours(int hours);
    double setMinutes(int minutes);
    double setSeconds(int seconds);
    double setMicroseconds(long microseconds);

    // The C library's textual form, "Wed Jun 30 21:49:08 1993\n". Fields out
    // of range (after a setter) print as "???" or their number.
    std::string description() const;

private:
    int64_t epochSeconds_ = 0;
    long microseconds_ = 0;  // of the snapshot
    std::tm calendar_{};
};

}  // namespace nsKWEngine
