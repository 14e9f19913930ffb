/*
 * Drives a frame's input from several sources through one recording sink. pollEvents raises the
 * frame number, runs beginFrame, then lets the replay, the autoplay, the certifier and the wrapped
 * backend report, in that order. The sink stamps what it gets with the frame number, stores
 * touches as design points and passes the events on. A replay later compares those stamps with its
 * own frame number, so both runs have to count frames alike.
 */
#include "Session.h"

#include "AutoPlayer.h"
#include "Certifier.h"
#include "engine/RunClock.h"
#include "frost/core/Application.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"

namespace flurrio::host {

Session::Session(frost::Backend& inner, Settings settings) : inner_(inner), settings_(std::move(settings)) {
    // The certifier works through the auto player, so a certification needs one even when autoplay
    // is off, and it has to exist before the certifier is built.
    if (settings_.autoplay || settings_.certify) autoPlayer_ = std::make_unique<AutoPlayer>(*this);
    if (settings_.certify)
        certifier_ = std::make_unique<Certifier>(*this, *autoPlayer_, settings_.certifyCharacter,
                                                 settings_.reportPath, settings_.jobs);
    if (certifier_) certifier_->setRecordingBase(settings_.base);
}

// Defined here because the header only declares AutoPlayer and Certifier, and their unique_ptr
// members need the complete types to delete them.
Session::~Session() = default;

frost::Vec2 Session::toWindowPixels(frost::Vec2 designPoint) {
    if (const frost::View* view = frost::SceneRunner::instance()->view()) return view->designToWindow(designPoint);
    const frost::Size win = frost::SceneRunner::instance()->winSize();
    return {designPoint.x, win.height - designPoint.y};
}

frost::Vec2 Session::toDesign(frost::Vec2 windowPixel) {
    if (const frost::View* view = frost::SceneRunner::instance()->view()) return view->windowToDesign(windowPixel);
    const frost::Size win = frost::SceneRunner::instance()->winSize();
    return {windowPixel.x, win.height - windowPixel.y};
}

void Session::beginFrame() {
    nsKWEngine::RunClock::advance(frost::Application::FIXED_STEP_SECONDS);
    // The running scenario ticks before a new one may start: startScenario gives its scenario the
    // first tick itself, and the other order would tick it twice in that frame.
    if (scenario_) scenario_->tick();
    if (settings_.scenario && frame_ == settings_.scenario->frame && !scenario_) startScenario(settings_.scenario->spec);
}

// The frame number rises between the two halves, so input sent after this call belongs to the new
// frame. pollEvents is not involved, and the caller has to supply that input.
void Session::stepFrameWithoutDrawing() {
    RunScenario::stepWithoutDrawing();
    ++frame_;
    beginFrame();
}

void Session::startScenario(const RunScenario::Spec& spec) {
    scenario_ = std::make_unique<RunScenario>(spec);
    scenarioFrame_ = frame_;
    if (scenario_->begin()) scenario_->tick();
}

void Session::pollEvents(frost::BackendEvents& sink) {
    ++frame_;
    beginFrame();
    RecordingSink events(*this, sink);
    if (settings_.replay) replayFrame(events);
    // The auto player also exists for a certification, so the setting decides whether it is polled
    // here.
    if (autoPlayer_ && settings_.autoplay) autoPlayer_->poll(frame_, events);
    if (certifier_) certifier_->poll(frame_, events);
    inner_.pollEvents(events);
}

bool Session::certificationFinished() const { return certifier_ && certifier_->finished(); }

int Session::certificationExitCode() const { return certifier_ ? certifier_->exitCode() : 0; }

void Session::replayFrame(frost::BackendEvents& sink) {
    const std::vector<RecordedEvent>& events = settings_.replay->events;
    // Events must be in frame order, since the loop stops at the first later one. At frame 5, with
    // events of frames 4, 5 and 6 waiting, the first is skipped, the second sent and the third
    // left for the next poll.
    while (replayNext_ < events.size() && events[replayNext_].frame <= frame_) {
        const RecordedEvent& event = events[replayNext_++];
        if (event.frame < frame_) continue;
        switch (event.kind) {
            case RecordedEvent::Kind::Touch: {
                // Indexed by the recorded phase, so the order here has to match
                // RecordedEvent::Phase.
                static constexpr frost::TouchPhase PHASES[] = {frost::TouchPhase::BEGAN, frost::TouchPhase::MOVED,
                                                               frost::TouchPhase::ENDED, frost::TouchPhase::CANCELLED};
                sink.touch(PHASES[static_cast<int>(event.phase)], event.id, toWindowPixels(event.point));
                break;
            }
            // For a key event the id field holds the key code, as RecordingSink::key stored it.
            case RecordedEvent::Kind::Key: sink.key(static_cast<frost::KeyCode>(event.id), event.on); break;
            case RecordedEvent::Kind::Focus:
                if (event.on) sink.focusGained();
                else sink.focusLost();
                break;
            case RecordedEvent::Kind::Quit: sink.quit(); break;
        }
    }
}

// ---------------------------------------------------------------- recording

void Session::RecordingSink::keep(const RecordedEvent& event) {
    if (owner_.settings_.record) owner_.recorded_.push_back(event);
}

void Session::RecordingSink::touch(frost::TouchPhase phase, int id, frost::Vec2 windowPixel) {
    RecordedEvent event;
    event.frame = owner_.frame_;
    event.kind = RecordedEvent::Kind::Touch;
    switch (phase) {
        case frost::TouchPhase::BEGAN: event.phase = RecordedEvent::Phase::Began; break;
        case frost::TouchPhase::MOVED: event.phase = RecordedEvent::Phase::Moved; break;
        case frost::TouchPhase::ENDED: event.phase = RecordedEvent::Phase::Ended; break;
        case frost::TouchPhase::CANCELLED: event.phase = RecordedEvent::Phase::Cancelled; break;
    }
    event.id = id;
    // Design points do not depend on the window's size, so a recording can be replayed in a window
    // of another size.
    event.point = toDesign(windowPixel);
    keep(event);
    // What the game gets is what a replay gives it: the design point.
    sink_.touch(phase, id, toWindowPixels(event.point));
}

void Session::RecordingSink::key(frost::KeyCode key, bool pressed) {
    RecordedEvent event;
    event.frame = owner_.frame_;
    event.kind = RecordedEvent::Kind::Key;
    event.id = static_cast<int>(key);
    event.on = pressed;
    keep(event);
    sink_.key(key, pressed);
}

void Session::RecordingSink::focusLost() {
    // For a focus event the on flag tells loss (false) from gain (true); replayFrame chooses its
    // call by it.
    keep({owner_.frame_, RecordedEvent::Kind::Focus, {}, 0, {}, false});
    sink_.focusLost();
}

void Session::RecordingSink::focusGained() {
    keep({owner_.frame_, RecordedEvent::Kind::Focus, {}, 0, {}, true});
    sink_.focusGained();
}

void Session::RecordingSink::quit() {
    keep({owner_.frame_, RecordedEvent::Kind::Quit, {}, 0, {}, false});
    sink_.quit();
}

}  // namespace flurrio::host
