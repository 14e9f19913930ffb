#pragma once
// What a loading screen hears from its ResourceLoader: before and after each
// task (after a failed one, the failure instead of the end), and once when
// every task is done.
//
// progress is a whole percent (0 to 100) of the tasks finished, carried in a
// float; delta is the frame time (seconds) of the step that ran the task.
// The start report of a task carries the share done before it, the end
// report the share done with it, so the last end report is exactly 100.
#include <string>

class ResourceLoaderListener {
public:
    virtual ~ResourceLoaderListener() = default;

    virtual void onResourceLoadingProgressStart(const std::string& resourceName, float progress, float delta) = 0;
    virtual void onResourceLoadingProgressEnd(const std::string& resourceName, float progress, float delta) = 0;
    // In place of the end report, for a task that could not load its thing.
    virtual void onResourceLoadingFailed(const std::string& /*resourceName*/, float /*progress*/, float /*delta*/) {}
    virtual void onResourceLoadingDone() = 0;
};
