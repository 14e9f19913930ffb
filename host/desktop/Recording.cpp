/*
 * Turns a recorded session into checksummed text and back, and builds the identity string that
 * ties a recording to its program, game library and assets. Writing runs from writeRecording
 * through formatRecording, which formats the events and closes the text with a hash of what
 * precedes it. Reading runs from readRecording into parseRecording, which checks that hash before
 * it interprets the other lines, then checks the build last. The format and parse helpers come in
 * pairs, so a change to one side of a line's layout needs the same change on the other.
 */
#include "Recording.h"

#include <elf.h>
#include <link.h>

#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "frost/io/FileSystem.h"
#include "map/MapData.h"
#include "map/MapFile.h"

namespace flurrio::host {

namespace {

constexpr uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

// Passing an earlier result as `hash` continues it: hashing "ab" equals hashing "a" and then "b"
// with the first result. Zero bytes return `hash` unchanged.
uint64_t fnv1a(const void* data, std::size_t size, uint64_t hash = FNV_OFFSET) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= FNV_PRIME;
    }
    return hash;
}

// Zero-padded to 16 digits, so that the end line can be compared as text; the 17th byte holds the
// terminator.
std::string hex64(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::string toHex(const std::string& bytes) {
    static const char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // The unsigned type matters: with a signed char, bytes from 0x80 up would give negative
    // indexes into DIGITS.
    for (unsigned char c : bytes) {
        text.push_back(DIGITS[c >> 4]);
        text.push_back(DIGITS[c & 15]);
    }
    return text;
}

// Undoes toHex, two digits at a time; upper case is accepted too. An odd length or a pair that is
// not fully hex is refused: "0x" parses its 0, stops at the x and fails the end check. Empty text
// gives empty bytes, not a failure.
std::optional<std::string> fromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (ec != std::errc() || end != text.data() + i + 2) return std::nullopt;
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

// ---- the build ----

struct BuildIds {
    std::string program;
    std::string library;
};

// Walks the ELF notes of an object already loaded in memory and returns its GNU build id as hex,
// or "" when it has none.
std::string noteBuildId(const dl_phdr_info* info) {
    for (int k = 0; k < info->dlpi_phnum; ++k) {
        const ElfW(Phdr)& header = info->dlpi_phdr[k];
        if (header.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
        const char* end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to 4 bytes: a size of 5 advances by 8, a size of
            // 4 by 4. Without the rounding the next header would be read from the wrong place.
            const char* desc = name + ((note->n_namesz + 3) & ~3u);
            // The name size of 4 counts the terminator of "GNU".
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
                return toHex(std::string(desc, note->n_descsz));
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    return "";
}

// Callback of dl_iterate_phdr, which reports the main program with an empty name. The first id
// found for each slot is kept, and returning 0 lets the iteration go on to the next object.
int collectBuildId(dl_phdr_info* info, size_t, void* data) {
    auto* ids = static_cast<BuildIds*>(data);
    const std::string name = info->dlpi_name ? info->dlpi_name : "";
    if (name.empty() && ids->program.empty()) ids->program = noteBuildId(info);
    if (name.find("libflurrio") != std::string::npos && ids->library.empty()) ids->library = noteBuildId(info);
    return 0;
}

// The map chunks and the tables of the asset pack.
std::string contentFingerprint() {
    // One hash runs through the whole list, so the order of the names counts as well: reordering
    // or adding one changes the identity, and recordings made before no longer match.
    frost::FileSystem* files = frost::FileSystem::instance();
    uint64_t hash = FNV_OFFSET;
    std::vector<std::string> names;
    for (int index = 0; index < MapData::MAP_COUNT; ++index) {
        names.push_back(MapData::getMapPath(index));
        // The baked binary chunk is what the game reads when it is there.
        names.push_back(MapFile::nameFor(MapData::getMapPath(index)));
    }
    names.push_back("QuestTable.json");
    names.push_back("LanguageTable.json");
    for (const std::string& name : names) {
        const std::string text = files->readText(name);
        // The name goes in ahead of the contents, so that two files trading contents still change
        // the result.
        hash = fnv1a(name.data(), name.size(), hash);
        hash = fnv1a(text.data(), text.size(), hash);
    }
    return hex64(hash);
}

// ---- parsing ----

std::vector<std::string> splitSpaces(const std::string& line) {
    // Empty fields are kept: "a  b" with two spaces gives "a", "", "b", and an empty line gives
    // one empty field. Callers can therefore read field 0 without a size check, and doubled spaces
    // show up as a wrong field count.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string::npos ? line.size() : space;
        fields.push_back(line.substr(start, end - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return fields;
}

// The whole field must be the number: "12x", a leading space or a plus sign fails, as does a value
// that does not fit Int or a minus sign for an unsigned type. On failure `value` may already hold
// the leading digits, so callers must look at the result.
template <typename Int>
bool parseInt(const std::string& text, Int& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtof reports a range error through errno alone and does not clear it, so an old error
    // would otherwise be taken for this one.
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

const char* phaseName(RecordedEvent::Phase phase) {
    switch (phase) {
        case RecordedEvent::Phase::Began: return "began";
        case RecordedEvent::Phase::Moved: return "moved";
        case RecordedEvent::Phase::Ended: return "ended";
        case RecordedEvent::Phase::Cancelled: return "cancelled";
    }
    return "began";
}

// Compares against phaseName rather than a second list of words, so writing and reading cannot
// drift apart. A new phase has to be added to this loop too.
std::optional<RecordedEvent::Phase> parsePhase(const std::string& text) {
    using Phase = RecordedEvent::Phase;
    for (Phase phase : {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled})
        if (text == phaseName(phase)) return phase;
    return std::nullopt;
}

// Nine significant digits are enough to get the same float back from parseFloat: 0.1f is written
// as 0.100000001. Fewer would let a replayed touch land slightly off.
std::string formatFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// A finger 0 put down at 384, 240 in frame 12 becomes "event 12 touch began 0 384 240". parseEvent
// depends on this field order and count.
std::string formatEvent(const RecordedEvent& event) {
    std::string line = "event " + std::to_string(event.frame) + " ";
    switch (event.kind) {
        case RecordedEvent::Kind::Touch:
            line += std::string("touch ") + phaseName(event.phase) + " " + std::to_string(event.id) + " " +
                    formatFloat(event.point.x) + " " + formatFloat(event.point.y);
            break;
        case RecordedEvent::Kind::Key:
            line += "key " + std::to_string(event.id) + (event.on ? " down" : " up");
            break;
        case RecordedEvent::Kind::Focus: line += event.on ? "focus gained" : "focus lost"; break;
        case RecordedEvent::Kind::Quit: line += "quit"; break;
    }
    return line;
}

// "event ..." fields (after "event") into an event; false when malformed.
bool parseEvent(const std::vector<std::string>& f, RecordedEvent& event) {
    // f[0] is the word "event" itself, so the frame is f[1] and the kind f[2]. `event` may be
    // partly filled when false is returned.
    if (f.size() < 3 || !parseInt(f[1], event.frame) || event.frame < 1) return false;
    const std::string& kind = f[2];
    if (kind == "touch") {
        event.kind = RecordedEvent::Kind::Touch;
        // The size is tested before f[3] is read; a wrong field count and an unknown phase both
        // end up as an empty phase.
        const auto phase = f.size() == 7 ? parsePhase(f[3]) : std::nullopt;
        if (!phase) return false;
        event.phase = *phase;
        return parseInt(f[4], event.id) && parseFloat(f[5], event.point.x) && parseFloat(f[6], event.point.y);
    }
    if (kind == "key") {
        event.kind = RecordedEvent::Kind::Key;
        if (f.size() != 5 || !parseInt(f[3], event.id) || (f[4] != "down" && f[4] != "up")) return false;
        event.on = f[4] == "down";
        return true;
    }
    if (kind == "focus") {
        event.kind = RecordedEvent::Kind::Focus;
        if (f.size() != 4 || (f[3] != "lost" && f[3] != "gained")) return false;
        event.on = f[3] == "gained";
        return true;
    }
    if (kind == "quit") {
        event.kind = RecordedEvent::Kind::Quit;
        return f.size() == 3;
    }
    return false;
}

}  // namespace

// The first call reads the assets through FileSystem::instance(), so the file system must be set
// up by then; later asset changes are not noticed. A missing build id becomes "?", which keeps the
// three parts in place, and the result has no spaces, so it fits one field of the build line.
std::string buildIdentity() {
    static const std::string identity = [] {
        BuildIds ids;
        dl_iterate_phdr(&collectBuildId, &ids);
        return (ids.program.empty() ? "?" : ids.program) + "-" + (ids.library.empty() ? "?" : ids.library) + "-" +
               contentFingerprint();
    }();
    return identity;
}

std::string formatRecording(const Recording& r) {
    std::ostringstream out;
    out << Recording::MAGIC << ' ' << Recording::VERSION << '\n';
    out << "build " << r.build << '\n';
    out << "seed " << r.seed << '\n';
    out << "clock " << r.clockStart << '\n';
    out << "run " << (r.directRun ? 1 : 0) << '\n';
    out << "autoplay " << (r.autoplay ? 1 : 0) << '\n';
    if (r.scenario) {
        out << "scenario " << r.scenario->frame << ' ' << r.scenario->spec.pattern << ' '
            << r.scenario->spec.speedLevel << ' ' << r.scenario->spec.character << '\n';
    }
    // An empty save leaves a trailing space, which splitSpaces turns into an empty third field, so
    // an empty file survives the round trip.
    for (const auto& [name, bytes] : r.saves) out << "save " << name << ' ' << toHex(bytes) << '\n';
    for (const RecordedEvent& event : r.events) out << formatEvent(event) << '\n';
    // Has to stay the last line before the end line: the parser refuses anything after it.
    out << "frames " << r.frames << '\n';
    std::string text = out.str();
    text += "end " + hex64(fnv1a(text.data(), text.size())) + "\n";
    return text;
}

bool writeRecording(const Recording& recording, const std::string& path, std::string& error) {
    const std::string text = formatRecording(recording);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    // Tested after close, because buffered bytes may not reach the disk until then. A failed open
    // shows up here as well.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<Recording> parseRecording(const std::string& text, const std::string& expectedBuild,
                                        std::string& error) {
    // Line number 0 stands for a complaint about the file as a whole and leaves out the "line N:"
    // prefix.
    auto fail = [&](std::size_t lineNumber, const std::string& why) -> std::optional<Recording> {
        error = lineNumber ? "line " + std::to_string(lineNumber) + ": " + why : why;
        return std::nullopt;
    };
    if (text.empty()) return fail(0, "the file is empty");

    // The end line first: a truncated or altered file is not read further.
    if (text.back() != '\n') return fail(0, "the file is truncated (no end line)");
    // Starts the search before the final newline to find the one that ends the previous line. For
    // "a\nend x\n", 8 bytes long, it finds index 1, so the end line starts at 2 and is 5
    // characters long.
    const std::size_t lastStart = text.rfind('\n', text.size() - 2);
    const std::size_t endAt = lastStart == std::string::npos ? 0 : lastStart + 1;
    const std::vector<std::string> endFields = splitSpaces(text.substr(endAt, text.size() - 1 - endAt));
    if (endFields.size() != 2 || endFields[0] != "end") return fail(0, "the file is truncated (no end line)");
    if (endFields[1] != hex64(fnv1a(text.data(), endAt)))
        return fail(0, "the file was altered or damaged (its check does not match)");

    Recording r;
    // Besides proving that the required lines were present, these flags refuse repeats: a second
    // seed line matches no branch and is reported as unexpected.
    bool haveBuild = false, haveSeed = false, haveClock = false, haveRun = false, haveFrames = false;
    std::istringstream lines(text.substr(0, endAt));
    std::string line;
    std::size_t number = 0;
    long lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::vector<std::string> f = splitSpaces(line);
        if (number == 1) {
            if (f.size() != 2 || f[0] != Recording::MAGIC) return fail(number, "not a flurrio recording");
            int version = 0;
            if (!parseInt(f[1], version)) return fail(number, "bad version \"" + f[1] + "\"");
            if (version != Recording::VERSION)
                return fail(number, "unknown version " + f[1] + " (this build reads version " +
                                        std::to_string(Recording::VERSION) + ")");
            continue;
        }
        if (haveFrames) return fail(number, "nothing may follow the frame count");
        const std::string& key = f[0];
        bool ok = true;
        if (key == "build" && f.size() == 2 && !haveBuild) {
            r.build = f[1];
            haveBuild = true;
        } else if (key == "seed" && f.size() == 2 && !haveSeed) {
            ok = parseInt(f[1], r.seed);
            haveSeed = true;
        } else if (key == "clock" && f.size() == 2 && !haveClock) {
            ok = parseInt(f[1], r.clockStart);
            haveClock = true;
        } else if (key == "run" && f.size() == 2 && !haveRun) {
            ok = f[1] == "0" || f[1] == "1";
            r.directRun = f[1] == "1";
            haveRun = true;
        } else if (key == "autoplay" && f.size() == 2) {
            ok = f[1] == "0" || f[1] == "1";
            r.autoplay = f[1] == "1";
        } else if (key == "scenario" && f.size() == 5 && !r.scenario) {
            RecordedScenario scenario;
            // The pattern must index an existing one, 0 to PATTERN_COUNT - 1, while the level has
            // just a lower bound and the character is not range-checked.
            ok = parseInt(f[1], scenario.frame) && parseInt(f[2], scenario.spec.pattern) &&
                 parseInt(f[3], scenario.spec.speedLevel) && parseInt(f[4], scenario.spec.character) &&
                 scenario.frame >= 1 && scenario.spec.pattern >= 0 && scenario.spec.pattern < MapData::PATTERN_COUNT &&
                 scenario.spec.speedLevel >= 0;
            r.scenario = scenario;
        } else if (key == "save" && f.size() == 3) {
            bool known = false;
            // A name outside SAVE_FILE_NAMES makes the line malformed, so a recording cannot bring
            // in a file under another name.
            for (const char* name : SAVE_FILE_NAMES) known = known || f[1] == name;
            const auto bytes = fromHex(f[2]);
            ok = known && bytes.has_value();
            if (ok) r.saves.emplace_back(f[1], *bytes);
        } else if (key == "event") {
            RecordedEvent event;
            ok = parseEvent(f, event);
            // Several events may share a frame and keep their order in the file; going back to an
            // earlier frame is refused.
            if (ok && event.frame < lastFrame) return fail(number, "events out of frame order");
            if (ok) {
                lastFrame = event.frame;
                r.events.push_back(event);
            }
        } else if (key == "frames" && f.size() == 2) {
            ok = parseInt(f[1], r.frames) && r.frames >= 1;
            haveFrames = true;
        } else {
            return fail(number, "unexpected line \"" + line.substr(0, 40) + "\"");
        }
        if (!ok) return fail(number, "malformed line \"" + line.substr(0, 40) + "\"");
    }
    // Reached when the file consists of nothing but a valid end line.
    if (number == 0) return fail(0, "not a flurrio recording");
    if (!haveBuild || !haveSeed || !haveClock || !haveRun || !haveFrames)
        return fail(0, "a required line (build, seed, clock, run, frames) is missing");
    // Has to wait until here, as the frame count follows the events. An event in the very last
    // frame is still accepted.
    if (lastFrame > r.frames) return fail(0, "an event comes after the last frame");
    if (!expectedBuild.empty() && r.build != expectedBuild)
        return fail(0, "it was made by another build (" + r.build + "; this is " + expectedBuild + ")");
    return r;
}

std::optional<Recording> readRecording(const std::string& path, const std::string& expectedBuild,
                                       std::string& error) {
    // Binary mode keeps the bytes as they were written, which the end line's hash depends on.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parseRecording(text.str(), expectedBuild, error);
}

}  // namespace flurrio::host
