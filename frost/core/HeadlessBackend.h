#pragma once
// A backend without window or GL: for tests, bots and demos. Input is queued
// by the caller (inject...) and reported on the next poll, in order.
#include <functional>
#include <string>
#include <vector>

#include "frost/core/Backend.h"

namespace frost {

class HeadlessBackend : public Backend {
public:
    bool start(const ContextAttributes& attributes, const std::string& title, int widthPixels,
               int heightPixels) override;
    void pollEvents(BackendEvents& sink) override;
    void present() override { ++presents_; }
    double nowSeconds() const override;
    bool isHeadless() const override { return true; }
    void shutdown() override { started_ = false; }
    void setTitle(const std::string& title) override { title_ = title; }

    // Window pixels, origin top-left.
    void injectTouch(TouchPhase phase, int id, Vec2 windowPixel);
    void injectKey(KeyCode key, bool pressed);
    void injectFocusLost();
    void injectFocusGained();
    void injectContextLost();
    void injectResize(int widthPixels, int heightPixels);
    void injectQuit();

    bool isStarted() const { return started_; }
    long presentCount() const { return presents_; }
    const std::string& title() const { return title_; }
    int widthPixels() const { return width_; }
    int heightPixels() const { return height_; }
    ContextAttributes attributes() const { return attributes_; }

private:
    std::vector<std::function<void(BackendEvents&)>> pending_;
    bool started_ = false;
    long presents_ = 0;
    std::string title_;
    int width_ = 0, height_ = 0;
    ContextAttributes attributes_;
};

}  // namespace frost
