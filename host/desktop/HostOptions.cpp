/*
 * Turns the command line into a HostOptions value, or into an error text and no value at all.
 * parseHostOptions takes the plain switches first, then treats everything else as an option
 * followed by one value and hands that value to a small parser. These parsers return false or
 * nullopt for a malformed value, and the caller words the message in one place. Parsing stops at
 * the first error. Repeated screenshots, touches and keys add up, while for other options with a
 * value the last one given wins.
 */
#include "HostOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "DesktopInput.h"

namespace flurrio::host {

namespace {

// Accepts whole numbers from 1 up. from_chars stops at the first character that does not fit, so
// 12x is caught by the pointer test, and a number too large for a long by the error code.
std::optional<long> parseFrame(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1) return std::nullopt;
    return value;
}

std::optional<float> parseNumber(const std::string& text) {
    // Needed because strtof reads nothing from an empty text and leaves end at its start, which is
    // also its end, so the test below would accept it as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::string lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "FRAME:REST" -> frame and rest.
bool splitFrame(const std::string& value, long& frame, std::string& rest) {
    // Only the first colon splits, so the rest may contain more of them: a screenshot path with a
    // colon stays whole, and a touch keeps its :up. frame and rest are written only once the frame
    // number is good.
    const auto colon = value.find(':');
    if (colon == std::string::npos) return false;
    const auto parsed = parseFrame(value.substr(0, colon));
    if (!parsed) return false;
    frame = *parsed;
    rest = value.substr(colon + 1);
    return true;
}

bool parseScreenshot(const std::string& value, HostOptions& options) {
    Screenshot shot;
    if (!splitFrame(value, shot.frame, shot.path) || shot.path.empty()) return false;
    options.screenshots.push_back(shot);
    return true;
}

// For example, 120:384,200:up gives frame 120, point (384, 200) and up set; without the last part
// the finger goes down or moves. The touch is added only when all its parts are good, so a bad
// value leaves the list as it was.
bool parseTouch(const std::string& value, HostOptions& options) {
    ScriptedTouch touch;
    std::string rest;
    if (!splitFrame(value, touch.frame, rest)) return false;
    const auto upMark = rest.find(':');
    if (upMark != std::string::npos) {
        // After the second colon only the word up is allowed, in any case. The mark is then cut
        // off, so that the number after the comma ends where parseNumber expects it.
        if (lower(rest.substr(upMark + 1)) != "up") return false;
        touch.up = true;
        rest.resize(upMark);
    }
    const auto comma = rest.find(',');
    if (comma == std::string::npos) return false;
    const auto x = parseNumber(rest.substr(0, comma));
    const auto y = parseNumber(rest.substr(comma + 1));
    if (!x || !y) return false;
    touch.point = {*x, *y};
    options.touches.push_back(touch);
    return true;
}

bool parseKey(const std::string& value, HostOptions& options) {
    ScriptedKey key;
    std::string name;
    // back is the one key name accepted, so the stored key needs to hold only its frame.
    if (!splitFrame(value, key.frame, name) || lower(name) != "back") return false;
    options.keys.push_back(key);
    return true;
}

// --seed, --record, --replay, --character, --report, --jobs; false when the
// option is none of them.
bool parseSessionOption(const std::string& option, const std::string& value, HostOptions& options, bool& ok) {
    // The return value and ok answer different questions: true with ok false means that the option
    // is known but its value is bad, and the caller then reports the value and not the option.
    if (option == "--seed") {
        uint32_t seed = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // The seed must fit 32 unsigned bits: 4294967295 is accepted, 4294967296 is out of range,
        // and a minus sign is refused. Zero is a valid seed here, unlike a frame number.
        ok = ec == std::errc() && end == value.data() + value.size();
        if (ok) options.seed = seed;
    } else if (option == "--record" || option == "--replay" || option == "--report") {
        (option == "--record" ? options.recordPath : option == "--replay" ? options.replayPath : options.reportPath) =
            value;
        ok = !value.empty();
    } else if (option == "--character" || option == "--jobs") {
        const auto number = parseFrame(value);
        // parseFrame refuses 0 and below, and the upper bound of 99999 keeps the cast to int
        // within range.
        ok = number.has_value() && *number < 100000;
        if (ok) (option == "--character" ? options.character : options.jobs) = static_cast<int>(*number);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<int> parseLogLevel(const std::string& text) {
    static const char* const NAMES[] = {"none", "fatal", "error", "warning", "info", "debug", "verbose"};
    const std::string name = lower(text);
    // The position in NAMES is the level, so warning and the digit 3 both give 3. A new name would
    // also need the loop's 7 and the digit test's upper bound changed.
    for (int level = 0; level < 7; ++level)
        if (name == NAMES[level]) return level;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '6') return name[0] - '0';
    return std::nullopt;
}

std::string hostUsage() {
    return "Usage: flurrio [options]\n"
           "  --headless              no window: offscreen GL, dummy audio, fixed 1/60 s step\n"
           "  --frames N              stop after N frames (headless default: 600)\n"
           "  --screenshot FRAME:PATH write a PNG of frame FRAME (repeatable)\n"
           "  --data-dir DIR          where the saves go\n"
           "  --assets DIR            the asset pack root\n"
           "  --touch FRAME:X,Y[:up]  finger down (or moved) / lifted at design point X,Y (repeatable)\n"
           "  --key FRAME:back        press and release the back key (repeatable)\n"
           "  --log-level LEVEL       NONE, FATAL, ERROR, WARNING, INFO, DEBUG or VERBOSE (or 0-6)\n"
           "  --run                   after loading, play runs one after another instead of the lobby\n"
           "  --stats FILE            at exit write a JSON summary: frames and every ended run\n"
           "  --ads simulate|off      simulated advertising (placeholder ads, 50 gold per video); default off\n"
           "  --seed N                the random seed of the session (default: a fresh one)\n"
           "  --record FILE           write every input, the seed and the clock to FILE at exit\n"
           "  --replay FILE           play a recording again exactly (exit code 2 if it is refused)\n"
           "  --autoplay              the game plays itself (silently), in a window or headless\n"
           "  --certify               try every map pattern at its speed levels with every runner\n"
           "  --character CODE        certify one runner only (1000-1003)\n"
           "  --report FILE           the certification report (default certification.md)\n"
           "  --jobs N                certification rows at once (default 2)\n"
           "  --fit exact|letterbox   exact (default) stretches the picture onto the window; letterbox\n"
           "                          keeps its shape with bars (a click on a bar does nothing)\n"
           "  --help                  this text\n"
           "Frames count from 1; design points are 768 x 480 with the origin at the bottom left.\n";
}

// argv[0] is skipped as the program name. error is written only when nullopt is returned.
std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--run") {
            options.directRun = true;
            continue;
        }
        if (option == "--autoplay" || option == "--certify") {
            (option == "--autoplay" ? options.autoplay : options.certify) = true;
            continue;
        }
        // Does not end the parsing, so a mistake later on the line is still reported as an error.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // From here on a value is required, and this is tested before the option's name is. An
        // unknown --x at the very end is therefore said to need a value, while --x 5 is called an
        // unknown option.
        if (i + 1 >= argc) {
            error = option.rfind("--", 0) == 0 ? option + " needs a value" : "unknown argument " + option;
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like, so --stats --run uses --run as the file
        // name.
        const std::string value = argv[++i];
        bool ok = true;
        if (option == "--frames") {
            const auto frames = parseFrame(value);
            ok = frames.has_value();
            if (ok) options.frames = *frames;
        } else if (option == "--screenshot") {
            ok = parseScreenshot(value, options);
        } else if (option == "--data-dir") {
            options.dataDir = value;
            ok = !value.empty();
        } else if (option == "--assets") {
            options.assetsDir = value;
            ok = !value.empty();
        } else if (option == "--touch") {
            ok = parseTouch(value, options);
        } else if (option == "--key") {
            ok = parseKey(value, options);
        } else if (option == "--ads") {
            ok = value == "simulate" || value == "off";
            options.simulateAds = value == "simulate";
        } else if (option == "--fit") {
            options.fit = parseFit(value);
            ok = options.fit.has_value();
        } else if (option == "--stats") {
            options.statsPath = value;
            ok = !value.empty();
        } else if (parseSessionOption(option, value, options, ok)) {
        } else if (option == "--log-level") {
            options.logLevel = parseLogLevel(value);
            ok = options.logLevel.has_value();
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + option + ": " + value;
            return std::nullopt;
        }
    }
    // parseFrame lets no value below 1 through, so a negative count can only mean that --frames
    // was not given. This waits until after the loop because --headless and --frames may come in
    // either order.
    if (options.headless && options.frames < 0) options.frames = HostOptions::DEFAULT_HEADLESS_FRAMES;
    return options;
}

}  // namespace flurrio::host
