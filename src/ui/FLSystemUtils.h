#pragma once
// Ending the application and reading the wall clock.
#include <ctime>
#include <string>

class FLSystemUtils {
public:
    // Ends the scene runner after the current frame, which ends the application.
    static void exitApp();
    // Local time of now, in the C library's shared structure (overwritten by
    // the next call); null when the clock can't be read.
    static std::tm* getCurrentTime();
    // Now in local time through strftime; the text must stay below 80 bytes
    // ("" when it does not fit).
    static std::string getCurrentTimeString(const std::string& format);
    // Milliseconds since the epoch; 0 when the clock can't be read.
    static double getCurrentTimeMillis();
    static double getCurrentTimeSeconds();
};
