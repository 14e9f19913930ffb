/*
 * Adds a script of touches, back keys and screenshots to the SDL backend by frame number.
 * pollEvents raises the number, injects the touches and keys due in that frame, then lets the SDL
 * backend report through a sink that turns tap keys into one touch. present takes the screenshots
 * due under the same number, so a frame has to be polled before it is presented.
 */
#include "ScriptedBackend.h"

#include <algorithm>

#include "DesktopInput.h"
#include "frost/base/Log.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"

namespace flurrio::host {

// The options are held by reference, so they must outlive the backend.
ScriptedBackend::ScriptedBackend(frost::SdlBackend::Mode mode, const HostOptions& options)
    : inner_(mode), options_(options) {}

bool ScriptedBackend::start(const frost::ContextAttributes& attributes, const std::string& title, int widthPixels,
                            int heightPixels) {
    return inner_.start(attributes, title, widthPixels, heightPixels);
}

void ScriptedBackend::pollEvents(frost::BackendEvents& sink) {
    ++frame_;
    injectTouches(sink);
    injectKeys(sink);
    // This sink lasts for one poll, so the count of held tap keys stays in the backend, where a
    // key held over several frames remains counted.
    TapKeySink keys(*this, sink);
    inner_.pollEvents(keys);
}

void ScriptedBackend::TapKeySink::key(frost::KeyCode key, bool pressed) {
    if (!isTapKey(key)) return sink_.key(key, pressed);
    const frost::Size win = frost::SceneRunner::instance()->winSize();
    const frost::Vec2 middle = owner_.toWindowPixels({win.width / 2, win.height / 2});
    // Space down (0 to 1) sends BEGAN, Up down (1 to 2) nothing, Space up (2 to 1) nothing, Up up
    // (1 to 0) ENDED. A release at count 0, as after a focus loss, is dropped.
    if (pressed) {
        if (owner_.tapKeysDown_++ == 0) sink_.touch(frost::TouchPhase::BEGAN, KEY_TOUCH_ID, middle);
    } else if (owner_.tapKeysDown_ > 0) {
        if (--owner_.tapKeysDown_ == 0) sink_.touch(frost::TouchPhase::ENDED, KEY_TOUCH_ID, middle);
    }
}

void ScriptedBackend::TapKeySink::focusLost() {
    // A key held when the window went away never reports its release; the
    // main loop cancels every touch on a focus loss.
    owner_.tapKeysDown_ = 0;
    sink_.focusLost();
}

frost::Vec2 ScriptedBackend::toWindowPixels(frost::Vec2 designPoint) const {
    if (const frost::View* view = frost::SceneRunner::instance()->view()) return view->designToWindow(designPoint);
    const frost::Size win = frost::SceneRunner::instance()->winSize();
    // Without a view only the y axis is flipped: at height 800, design y 100 becomes 700.
    return {designPoint.x, win.height - designPoint.y};
}

void ScriptedBackend::injectTouches(frost::BackendEvents& sink) {
    for (const ScriptedTouch& touch : options_.touches) {
        if (touch.frame != frame_) continue;
        const frost::Vec2 pixel = toWindowPixels(touch.point);
        if (touch.up) {
            if (!fingerDown_) continue;  // nothing to lift
            sink.touch(frost::TouchPhase::ENDED, 0, pixel);
            fingerDown_ = false;
        } else {
            // Down entries at frames 10 and 12 and an up entry at 15 give BEGAN, MOVED, ENDED.
            sink.touch(fingerDown_ ? frost::TouchPhase::MOVED : frost::TouchPhase::BEGAN, 0, pixel);
            fingerDown_ = true;
        }
    }
}

void ScriptedBackend::injectKeys(frost::BackendEvents& sink) {
    for (const ScriptedKey& key : options_.keys) {
        if (key.frame != frame_) continue;
        sink.key(frost::KeyCode::BACK, true);
        sink.key(frost::KeyCode::BACK, false);
    }
}

void ScriptedBackend::present() {
    // The back buffer still holds this frame: read it before the swap.
    for (const Screenshot& shot : options_.screenshots) {
        if (shot.frame != frame_) continue;
        // Noted before the save is tried, so a file that cannot be written is logged here and not
        // also listed by missed() as never drawn.
        shotFramesDone_.push_back(frame_);
        if (inner_.saveScreenshot(shot.path)) {
            written_.push_back(shot.path);
        } else {
            frost::log("flurrio: the screenshot of frame %ld could not be written to %s", frame_, shot.path.c_str());
        }
    }
    inner_.present();
}

std::vector<Screenshot> ScriptedBackend::missed() const {
    std::vector<Screenshot> missing;
    for (const Screenshot& shot : options_.screenshots) {
        if (std::find(shotFramesDone_.begin(), shotFramesDone_.end(), shot.frame) == shotFramesDone_.end())
            missing.push_back(shot);
    }
    return missing;
}

}  // namespace flurrio::host
