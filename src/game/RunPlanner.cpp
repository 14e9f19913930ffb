/*
 * Searches for a short list of taps that keeps a run alive up to a horizon. Each trial steps the
 * world in a forked copy of the process, so the caller's world does not advance, and the outcome
 * returns through a pipe as 64-bit words. The search first tries the taps it was given, then adds
 * one tap shortly before the death, then searches onward from the best of those. Copies may fork
 * copies of their own, and stepped frames are summed upward to charge one shared budget.
 */
#include "game/RunPlanner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

// A copy that has not answered after this many seconds is taken as lost,
// so that a copy can never hang the real game. It is far beyond what a
// plan's frame budget costs even on a loaded machine: a copy cut short would
// make the plan depend on the machine's speed.
constexpr unsigned COPY_ALARM_SECONDS = 3600;

// How many of the best single taps are followed by a further search.
constexpr std::size_t BEAM = 3;

// A pipe may take only part of the data or be interrupted by a signal, so the loop goes on from
// the first unsent byte.
bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A read of 0 means the writing end closed early, as when a copy dies, and counts as failure even
// if some bytes arrived.
bool readAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Five head words come first, then two per tap, so a plan with 2 taps is 9 words or 72 bytes.
// receivePlan must read the same order.
void sendPlan(int fd, const RunPlanner::Plan& plan) {
    std::vector<int64_t> words = {plan.survived, plan.complete, plan.done, plan.steppedFrames,
                                  static_cast<int64_t>(plan.taps.size())};
    for (const RunPlanner::Tap& tap : plan.taps) {
        words.push_back(tap.at);
        words.push_back(tap.hold);
    }
    writeAll(fd, words.data(), words.size() * sizeof(int64_t));
}

std::optional<RunPlanner::Plan> receivePlan(int fd) {
    int64_t head[5];
    if (!readAll(fd, head, sizeof head)) return std::nullopt;
    RunPlanner::Plan plan;
    plan.survived = static_cast<int>(head[0]);
    plan.complete = head[1] != 0;
    plan.done = head[2] != 0;
    plan.steppedFrames = head[3];
    // The count is checked before it drives the loop; a plan of more than 1024 taps is treated as
    // no answer.
    if (head[4] < 0 || head[4] > 1024) return std::nullopt;
    for (int64_t i = 0; i < head[4]; ++i) {
        int64_t tap[2];
        if (!readAll(fd, tap, sizeof tap)) return std::nullopt;
        plan.taps.push_back({static_cast<int>(tap[0]), static_cast<int>(tap[1])});
    }
    return plan;
}

// Equal plans are not better than each other, so the one found first stays in front.
bool better(const RunPlanner::Plan& a, const RunPlanner::Plan& b) {
    if (a.complete != b.complete) return a.complete;
    return a.survived > b.survived;
}

}  // namespace

RunPlanner::RunPlanner(World world, Limits limits) : world_(std::move(world)), limits_(limits) {}

RunPlanner::Plan RunPlanner::plan() const {
    std::fflush(nullptr);  // nothing buffered may be written twice
    return explore(0, {}, limits_.maxTaps, limits_.frameBudget);
}

// A tap {10, 1} becomes a press at 10 and a release at 11; a hold below 1 still lasts one frame.
std::vector<std::pair<int, bool>> RunPlanner::fingerEvents(const std::vector<Tap>& taps) {
    std::vector<std::pair<int, bool>> events;
    for (const Tap& tap : taps) {
        events.emplace_back(tap.at, true);
        events.emplace_back(tap.at + std::max(1, tap.hold), false);
    }
    // Stability matters on a shared frame: with {10, 2} and {12, 1}, the release at 12 stays ahead
    // of the new press at 12.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return events;
}

// Moves the world itself, so it must run inside a copy. Events before `at` are skipped, as the
// world has already lived through them. A death while stepping frame 40 gives survived = 40.
RunPlanner::Plan RunPlanner::walk(int at, int until, const std::vector<Tap>& taps) const {
    const std::vector<std::pair<int, bool>> events = fingerEvents(taps);
    Plan result;
    result.taps = taps;
    for (int k = at; k < until; ++k) {
        for (const auto& [offset, down] : events)
            if (offset == k) world_.touch(down);
        world_.step();
        ++result.steppedFrames;
        const Verdict verdict = world_.judge();
        if (verdict == Verdict::Dead) {
            result.survived = k;
            return result;
        }
        if (verdict == Verdict::Done) {
            result.survived = k + 1;
            result.complete = true;
            result.done = true;
            return result;
        }
    }
    // Only a walk to the horizon settles. A shorter prefix walk must stop exactly at `until`, or
    // the next tap would come late. Running out of settle frames still counts as complete.
    if (until >= limits_.horizon && world_.settled) {
        for (int extra = 0; extra < limits_.settleFrames && !world_.settled(); ++extra) {
            world_.step();
            ++result.steppedFrames;
            const Verdict verdict = world_.judge();
            if (verdict == Verdict::Dead) {
                result.survived = until - 1;  // lost after all: no better than dying at the horizon
                return result;
            }
            if (verdict == Verdict::Done) break;
        }
    }
    result.survived = until;
    result.complete = true;
    return result;
}

RunPlanner::Plan RunPlanner::explore(int at, const std::vector<Tap>& taps, int tapsLeft, long budget) const {
    const int horizon = limits_.horizon;
    Plan none = inCopy([&] { return walk(at, horizon, taps); });
    long used = none.steppedFrames;
    if (none.complete || tapsLeft <= 0) return none;

    // Single taps before the death, the latest first.
    const int death = none.survived;
    // With a death at 100, a window of 30 and a stride of 4, the taps tried are 99, 95, 91 and so
    // on down to 71.
    const int earliest = std::max(at, death - limits_.window);
    // A new tap must start after the last one is released: {40, 1} lets go at 41, so 42 is the
    // first free frame.
    const int freeFrom = taps.empty() ? at : std::max(at, taps.back().at + std::max(1, taps.back().hold) + 1);
    std::vector<Plan> singles;
    Plan best = none;
    // The budget is checked between trials, so the last one may overrun it.
    for (int d = death - 1; d >= std::max(earliest, freeFrom) && used < budget; d -= std::max(1, limits_.stride)) {
        std::vector<Tap> withTap = taps;
        withTap.push_back({d, 1});
        Plan tried = inCopy([&] { return walk(at, horizon, withTap); });
        used += tried.steppedFrames;
        if (tried.complete) {
            tried.steppedFrames = used;
            return tried;
        }
        if (better(tried, best)) best = tried;
        singles.push_back(std::move(tried));
    }

    // Then the longest-lived of them, each with further taps.
    if (tapsLeft > 1) {
        std::stable_sort(singles.begin(), singles.end(), [](const Plan& a, const Plan& b) { return better(a, b); });
        for (std::size_t k = 0; k < singles.size() && k < BEAM && used < budget; ++k) {
            const Plan& seed = singles[k];
            // The list is sorted best first, so the remaining seeds cannot beat this one either.
            if (seed.survived <= death) break;  // no better than not tapping
            const Tap tap = seed.taps.back();
            const long left = budget - used;
            // One copy plays the old taps up to the new tap's frame, and the nested search forks
            // from there, so its trials do not replay those frames. They are charged once, as the
            // prefix.
            Plan deeper = inCopy([&] {
                Plan prefix = walk(at, tap.at, taps);
                Plan rest = explore(tap.at, seed.taps, tapsLeft - 1, left - prefix.steppedFrames);
                rest.steppedFrames += prefix.steppedFrames;
                return rest;
            });
            used += deeper.steppedFrames;
            if (deeper.complete) {
                deeper.steppedFrames = used;
                return deeper;
            }
            if (better(deeper, best)) best = deeper;
        }
    }
    // Replaces the winner's own frame count with that of the whole search, which the caller
    // deducts from its budget.
    best.steppedFrames = used;
    return best;
}

// Runs the work in a forked child and returns its plan, or a default Plan when the pipe, the fork
// or the answer fails.
RunPlanner::Plan RunPlanner::inCopy(const std::function<Plan()>& work) const {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(COPY_ALARM_SECONDS);
        if (world_.enterCopy) world_.enterCopy();
        const Plan result = work();
        sendPlan(pipeEnds[1], result);
        // No destructors, no exit handlers, no buffered output: the copy
        // leaves nothing behind.
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent's writing end had to be closed first, or a dead child would not show as end of
    // data. Reading precedes waiting because a child blocked on a full pipe could not exit.
    std::optional<Plan> result = receivePlan(pipeEnds[0]);
    ::close(pipeEnds[0]);
    int status = 0;
    // Collects the ended child so it does not linger as a zombie; a signal only restarts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return result ? *result : Plan{};
}
