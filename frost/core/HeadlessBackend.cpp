/*
 * Stands in for a window by recording what start was given and queueing injected input as small
 * functions. pollEvents later runs them against the sink in the order they were injected, so
 * nothing reaches the sink at the moment of injection.
 */
#include "frost/core/HeadlessBackend.h"

#include <chrono>

namespace frost {

bool HeadlessBackend::start(const ContextAttributes& attributes, const std::string& title, int widthPixels,
                            int heightPixels) {
    attributes_ = attributes;
    title_ = title;
    width_ = widthPixels;
    height_ = heightPixels;
    started_ = true;
    return true;
}

void HeadlessBackend::pollEvents(BackendEvents& sink) {
    // Events injected by a callback during the poll wait for the next poll.
    std::vector<std::function<void(BackendEvents&)>> batch;
    // Swapping empties pending_ first, so an inject call made by a callback appends to a different
    // vector from the one being looped over.
    batch.swap(pending_);
    for (auto& deliver : batch) deliver(sink);
}

double HeadlessBackend::nowSeconds() const {
    using namespace std::chrono;
    // A steady clock never runs backwards; its start point is arbitrary, so just differences
    // between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void HeadlessBackend::injectTouch(TouchPhase phase, int id, Vec2 windowPixel) {
    // Captures by value, because the arguments are gone by the time the poll runs this.
    pending_.push_back([=](BackendEvents& sink) { sink.touch(phase, id, windowPixel); });
}

void HeadlessBackend::injectKey(KeyCode key, bool pressed) {
    pending_.push_back([=](BackendEvents& sink) { sink.key(key, pressed); });
}

void HeadlessBackend::injectFocusLost() {
    pending_.push_back([](BackendEvents& sink) { sink.focusLost(); });
}

void HeadlessBackend::injectFocusGained() {
    pending_.push_back([](BackendEvents& sink) { sink.focusGained(); });
}

void HeadlessBackend::injectContextLost() {
    pending_.push_back([](BackendEvents& sink) { sink.contextLost(); });
}

void HeadlessBackend::injectResize(int widthPixels, int heightPixels) {
    pending_.push_back([=](BackendEvents& sink) { sink.resized(widthPixels, heightPixels); });
}

void HeadlessBackend::injectQuit() {
    pending_.push_back([](BackendEvents& sink) { sink.quit(); });
}

}  // namespace frost
