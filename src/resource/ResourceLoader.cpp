/*
 * Turns load requests into a list of task objects and works through it one task per step. The add
 * methods append to that list; the forms that take a name format first expand it into names and
 * queue nothing if one name is unusable. run() hands doLoad to the scheduler, and each doLoad call
 * counts down a pause, runs the task at nextIndex, or finishes. Tasks are not removed as they run,
 * so nextIndex is both the next position and the number of tasks already started. Listener calls
 * and tasks may delete the loader, so doLoad checks a shared flag after them.
 */
#include "resource/ResourceLoader.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "frost/base/Log.h"
#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"
#include "resource/ResourceLoaderTasks.h"

namespace {

frost::Scheduler* scheduler() { return frost::SceneRunner::instance()->scheduler(); }

// run(), isLoading(), finish() and the destructor all take the selector from here, so they name
// the same callback to the scheduler.
frost::Node::Selector doLoadSelector() { return static_cast<frost::Node::Selector>(&ResourceLoader::doLoad); }

// Skips one printf conversion starting after its '%' at `at`; returns the
// conversion character, or 0 when the text there is no plain conversion.
char conversionAt(const std::string& format, size_t& at) {
    while (at < format.size() && std::string_view("-+ #0").find(format[at]) != std::string_view::npos) ++at;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') ++at;
    if (at < format.size() && format[at] == '.') {
        ++at;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9') ++at;
    }
    // `at` is left on the conversion character itself, so the caller's loop steps past it next. A
    // length modifier or '*' is returned as is and so counts as an unsupported kind.
    return at < format.size() ? format[at] : 0;
}

// True when the format takes exactly one int ("%d", "%02d", "%x" ...) and
// otherwise holds only text and "%%": anything else would read arguments
// that are not there.
bool takesOneIndex(const std::string& format) {
    int conversions = 0;
    // For "c_%02d.plist" the '0' is skipped as a flag and the '2' as a width, 'd' is accepted, and
    // the count ends at 1. In "%%" the second '%' is consumed here, so it does not start a
    // conversion.
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%') continue;
        ++at;
        if (at < format.size() && format[at] == '%') continue;
        const char kind = conversionAt(format, at);
        if (kind == 0 || std::string_view("diouxX").find(kind) == std::string_view::npos) return false;
        ++conversions;
    }
    return conversions == 1;
}

// The format with the index, or nothing (logged) when the format is not an
// index format or the name does not fit the name buffer.
std::optional<std::string> indexedName(const std::string& format, int index) {
    if (!takesOneIndex(format)) {
        frost::log("ResourceLoader: \"%s\" is not a name format with one index; nothing queued", format.c_str());
        return std::nullopt;
    }
    char name[ResourceLoader::NAME_BUFFER];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(name, sizeof(name), format.c_str(), index);
#pragma GCC diagnostic pop
    // snprintf returns the length it needed without the terminator, so 511 characters still fit
    // the 512-byte buffer and 512 do not. A negative result is a formatting error.
    if (length < 0 || length >= static_cast<int>(sizeof(name))) {
        frost::log("ResourceLoader: the name from \"%s\" with %d is too long; skipped", format.c_str(), index);
        return std::nullopt;
    }
    return std::string(name, static_cast<size_t>(length));
}

// Names of first..last (nothing when first > last); nothing at all when the
// format is unusable.
std::optional<std::vector<std::string>> indexedNames(const std::string& format, int first, int last) {
    std::vector<std::string> names;
    // The counter is wider than int so that a `last` of INT_MAX still ends the loop instead of
    // overflowing.
    for (long long index = first; index <= last; ++index) {
        auto name = indexedName(format, static_cast<int>(index));
        // One bad name discards those already built, so a range is queued whole or not at all. An
        // empty range is different: it returns an empty list, not nullopt.
        if (!name) return std::nullopt;
        names.push_back(std::move(*name));
    }
    return names;
}

}  // namespace

ResourceLoader::ResourceLoader(ResourceLoaderListener* listener)
    : listener(listener), alive(std::make_shared<bool>(true)) {}

// A doLoad still on the call stack holds its own share of the flag, so it can read false there
// after this object is gone.
ResourceLoader::~ResourceLoader() {
    *alive = false;
    scheduler()->unschedule(doLoadSelector(), this);
}

// ---- queueing ----

void ResourceLoader::append(std::unique_ptr<LoadTask> task) { tasks.push_back(std::move(task)); }

void ResourceLoader::addLoadTask(LoadTask* task) {
    if (!task) return;
    append(std::unique_ptr<LoadTask>(task));
}

void ResourceLoader::addFunctionTask(std::function<void()> function, float taskDelay) {
    append(std::make_unique<FunctionTask>(std::move(function), taskDelay));
}

void ResourceLoader::addImageTask(const std::string& file, float taskDelay) {
    append(std::make_unique<ImageLoadTask>(file, taskDelay));
}

void ResourceLoader::addImageTask(const std::string& file, Decoder decoder, float taskDelay) {
    append(std::make_unique<EncryptedImageLoadTask>(file, decoder, taskDelay));
}

void ResourceLoader::addBMFontTask(const std::string& file, float taskDelay) {
    append(std::make_unique<BMFontLoadTask>(file, taskDelay));
}

void ResourceLoader::addBMFontTask(const std::string& file, Decoder decoder, float taskDelay) {
    append(std::make_unique<EncryptedBMFontLoadTask>(file, decoder, taskDelay));
}

void ResourceLoader::addZwoptexTask(const std::string& file, float taskDelay) {
    append(std::make_unique<ZwoptexLoadTask>(file, taskDelay));
}

void ResourceLoader::addZwoptexTask(const std::string& nameFormat, int first, int last, float taskDelay) {
    auto names = indexedNames(nameFormat, first, last);
    if (!names) return;
    for (std::string& name : *names) append(std::make_unique<ZwoptexLoadTask>(std::move(name), taskDelay));
}

void ResourceLoader::addZwoptexTask(const std::string& file, const std::string& secondFile, Decoder decoder,
                                    float taskDelay) {
    append(std::make_unique<EncryptedZwoptexLoadTask>(file, secondFile, decoder, taskDelay));
}

void ResourceLoader::addZwoptexTask(const std::string& nameFormat, const std::string& secondNameFormat, int first,
                                    int last, Decoder decoder, float taskDelay) {
    // Both lists cover the same first to last, so they have equal length and one index pairs them:
    // 1 to 3 gives three tasks, each with the sheet and second name of the same number.
    auto names = indexedNames(nameFormat, first, last);
    auto secondNames = indexedNames(secondNameFormat, first, last);
    if (!names || !secondNames) return;
    for (size_t i = 0; i < names->size(); ++i)
        append(std::make_unique<EncryptedZwoptexLoadTask>(std::move((*names)[i]), std::move((*secondNames)[i]),
                                                          decoder, taskDelay));
}

void ResourceLoader::addEffectTask(const std::string& file, float taskDelay) {
    append(std::make_unique<EffectTask>(file, taskDelay));
}

void ResourceLoader::addMusicTask(const std::string& file, float taskDelay) {
    append(std::make_unique<MusicTask>(file, taskDelay));
}

void ResourceLoader::addTiledMap(const std::string& tmxPath, float taskDelay) {
    // The task keeps its own copy of the reader, so a later setMapReader does not reach it. With
    // no reader set yet, the task is still queued and fails when it runs.
    append(std::make_unique<TiledMapTask>(tmxPath, taskDelay, mapReader));
}

void ResourceLoader::addZwoptexAnimTask(const std::string& sheet, float frameDelay, const std::string& frameFormat,
                                        int first, int last, bool restoreOriginalFrame, float taskDelay) {
    auto frames = indexedNames(frameFormat, first, last);
    if (!frames) return;
    append(std::make_unique<ZwoptexAnimLoadTask>(sheet, std::move(*frames), frameDelay, restoreOriginalFrame,
                                                 taskDelay));
}

void ResourceLoader::addZwoptexAnimTask(const std::string& sheet, float frameDelay, const std::string& frameFormat,
                                        int first1, int last1, int first2, int last2, bool restoreOriginalFrame,
                                        float taskDelay) {
    auto frames = indexedNames(frameFormat, first1, last1);
    auto moreFrames = indexedNames(frameFormat, first2, last2);
    if (!frames || !moreFrames) return;
    // The second range follows the first and may repeat it: 0 to 2 and then 1 to 1 gives frames 0,
    // 1, 2, 1.
    frames->insert(frames->end(), moreFrames->begin(), moreFrames->end());
    append(std::make_unique<ZwoptexAnimLoadTask>(sheet, std::move(*frames), frameDelay, restoreOriginalFrame,
                                                 taskDelay));
}

void ResourceLoader::addZwoptexAnimTask(const std::string& sheet, const std::string& frameFormat, int first,
                                        int last, const frost::ValueList& order, bool restoreOriginalFrame,
                                        float taskDelay) {
    auto frames = indexedNames(frameFormat, first, last);
    if (!frames) return;
    std::vector<int> frameOrder;
    for (const frost::Value& value : order) {
        // An order of 0, 2, null, 1 therefore becomes 0, 2.
        if (value.isNull()) break;
        frameOrder.push_back(value.toInt());
    }
    append(std::make_unique<ZwoptexAnimLoadTask2>(sheet, std::move(*frames), std::move(frameOrder),
                                                  restoreOriginalFrame, taskDelay));
}

// ---- running ----

void ResourceLoader::run() {
    // nextIndex is not reset, so a run after the queue was used up continues with the tasks added
    // since. An empty queue goes straight to finish() on its first step.
    scheduler()->schedule(doLoadSelector(), this, 0, frost::Scheduler::REPEAT_FOREVER, delay, false);
}

bool ResourceLoader::isLoading() const { return scheduler()->isScheduled(doLoadSelector(), this); }

float ResourceLoader::progressOf(int done) const {
    const auto count = static_cast<unsigned>(tasks.size());
    // Integer division drops the fraction: with three tasks the values are 0, 33, 66 and 100.
    // doLoad calls this only while a task exists, so count is not zero.
    return static_cast<float>(static_cast<unsigned>(done) * 100u / count);
}

void ResourceLoader::finish() {
    // Unscheduled before the report: the listener may delete the loader.
    scheduler()->unschedule(doLoadSelector(), this);
    // No member may be touched after this call, here or in doLoad, which returns directly after
    // finish().
    if (listener) listener->onResourceLoadingDone();
}

void ResourceLoader::doLoad(float delta) {
    // A pause of 0.1 with frames of 0.04 uses up three steps, and the fourth goes on. The
    // overshoot is not carried over, and the last task's pause also passes before the done report.
    if (waiting > 0) {
        waiting -= delta;
        return;
    }
    if (nextIndex >= static_cast<int>(tasks.size())) {
        finish();
        return;
    }
    // A callback or a task may delete the loader (its owner went away); the
    // task object goes with it, so its name is copied first.
    const AliveFlag stillAlive = alive;
    // The reference is to the task object, not to its slot in the vector, so it stays valid when a
    // callback queues more tasks and the vector reallocates.
    LoadTask& task = *tasks[static_cast<size_t>(nextIndex)];
    const std::string name = task.name;
    // Set before any callback, so the pause applies after a failed task as well as a loaded one.
    waiting = task.delay;
    if (listener) listener->onResourceLoadingProgressStart(name, progressOf(nextIndex), delta);
    if (!*stillAlive) return;
    // Advanced between the two reports, so with four tasks the second one starts at 25 and ends at
    // 50. A failed task counts towards progress too.
    ++nextIndex;
    task.load();
    // `task` and the members below may be read only if the loader outlived load(); a function task
    // can run any code.
    if (!*stillAlive) return;
    if (task.failed) {
        // Not reported as loaded: whoever needs the thing finds it missing.
        frost::log("ResourceLoader: %s could not be loaded", name.c_str());
        failedTasks.push_back(name);
        if (listener) listener->onResourceLoadingFailed(name, progressOf(nextIndex), delta);
        return;
    }
    if (listener) listener->onResourceLoadingProgressEnd(name, progressOf(nextIndex), delta);
}
