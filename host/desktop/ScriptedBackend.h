#pragma once
// The SDL backend with the host's script on top: scripted touches and back
// keys are reported at the start of their frame, before what the window
// system reported, and screenshots are read from the framebuffer right after
// their frame was drawn, before it is presented (the picture only, without
// letterbox bars). Space, the Up arrow and a game controller's A button
// are taps (isTapKey): the host turns them into a touch at the middle of the screen
// (finger down on the first key pressed, up when the last is released), so
// the game knows only touches.
#include <string>
#include <vector>

#include "HostOptions.h"
#include "frost/render/SdlBackend.h"

namespace flurrio::host {

class ScriptedBackend : public frost::Backend {
public:
    ScriptedBackend(frost::SdlBackend::Mode mode, const HostOptions& options);

    bool start(const frost::ContextAttributes& attributes, const std::string& title, int widthPixels,
               int heightPixels) override;
    void pollEvents(frost::BackendEvents& sink) override;
    void present() override;
    double nowSeconds() const override { return inner_.nowSeconds(); }
    bool isHeadless() const override { return inner_.isHeadless(); }
    void shutdown() override { inner_.shutdown(); }
    void setTitle(const std::string& title) override { inner_.setTitle(title); }

    // The loop turn being run (polled), counting from 1.
    long frame() const { return frame_; }
    // Screenshot files written so far.
    const std::vector<std::string>& written() const { return written_; }
    // Screenshots whose frame was never drawn (the run ended or the frame
    // loop was stopped then).
    std::vector<Screenshot> missed() const;

private:
    // Passes the window system's events on, with the tap keys as a touch.
    class TapKeySink : public frost::BackendEvents {
    public:
        TapKeySink(ScriptedBackend& owner, frost::BackendEvents& sink) : owner_(owner), sink_(sink) {}
        void touch(frost::TouchPhase phase, int id, frost::Vec2 windowPixel) override {
            sink_.touch(phase, id, windowPixel);
        }
        void key(frost::KeyCode key, bool pressed) override;
        void focusLost() override;
        void focusGained() override { sink_.focusGained(); }
        void contextLost() override { sink_.contextLost(); }
        void resized(int widthPixels, int heightPixels) override { sink_.resized(widthPixels, heightPixels); }
        void quit() override { sink_.quit(); }

    private:
        ScriptedBackend& owner_;
        frost::BackendEvents& sink_;
    };

    // The touch id of the tap keys (the mouse is touch 0).
    static constexpr int KEY_TOUCH_ID = 1;

    void injectTouches(frost::BackendEvents& sink);
    void injectKeys(frost::BackendEvents& sink);
    frost::Vec2 toWindowPixels(frost::Vec2 designPoint) const;

    frost::SdlBackend inner_;
    const HostOptions& options_;
    long frame_ = 0;
    bool fingerDown_ = false;
    int tapKeysDown_ = 0;
    std::vector<std::string> written_;
    std::vector<long> shotFramesDone_;
};

}  // namespace flurrio::host
