#pragma once
// The platform seam: everything the main loop needs from a window system.
//
// Contract for a backend:
// - start() creates the drawing surface (or nothing, headless without GL) with
//   the context attributes' bit depths and the title; sizes are pixels. It
//   returns false when the surface cannot be made; the application then ends.
// - pollEvents() is called once per loop turn on the main thread, before the
//   frame. It reports everything that happened since the last call, in order,
//   to the sink and returns; it never blocks. Touch positions are window
//   pixels with the origin at the top-left (the engine maps them to design
//   points). A mouse is one touch with id 0: began on press, moved while held,
//   ended on release. The back key (Escape on the desktop) is KeyCode::BACK.
//   When the context was lost while in the background, contextLost() comes
//   before focusGained(). resized() reports the new drawable size in pixels.
// - present() shows the frame just drawn (swap buffers); headless it may do
//   nothing.
// - nowSeconds() is a monotonic clock in seconds (the real-time frame clock).
// - isHeadless() is true when there is no window the user can see; the loop
//   then uses the fixed 1/60 s step, so runs repeat frame for frame.
// - shutdown() releases everything start() made; calling it twice is harmless.
// A backend never calls into nodes or the scene runner itself.
#include <string>

#include "frost/base/Geometry.h"
#include "frost/core/KeyCode.h"
#include "frost/core/Touch.h"
#include "frost/core/View.h"

namespace frost {

// Receiver of platform events (the main loop implements it).
class BackendEvents {
public:
    virtual ~BackendEvents() = default;
    virtual void touch(TouchPhase phase, int id, Vec2 windowPixel) = 0;
    virtual void key(KeyCode key, bool pressed) = 0;
    virtual void focusLost() = 0;
    virtual void focusGained() = 0;
    virtual void contextLost() = 0;
    virtual void resized(int widthPixels, int heightPixels) = 0;
    virtual void quit() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool start(const ContextAttributes& attributes, const std::string& title, int widthPixels,
                       int heightPixels) = 0;
    virtual void pollEvents(BackendEvents& sink) = 0;
    virtual void present() = 0;
    virtual double nowSeconds() const = 0;
    virtual bool isHeadless() const = 0;
    virtual void shutdown() = 0;
    // Changes the window title once the game has named its view.
    virtual void setTitle(const std::string& /*title*/) {}
};

}  // namespace frost
