#pragma once
// The session around the game: the backend the main loop turns, wrapped
// around the scripted SDL backend. At the start of every frame it moves a
// pinned wall clock on, sets up and ticks a pattern scenario, replays the
// events of a recording or lets the autoplay touch, and records every input
// the game receives (from the window, the script, the autoplay) when asked.
#include <memory>
#include <optional>
#include <string>

#include "Recording.h"
#include "frost/core/Backend.h"
#include "game/RunScenario.h"

namespace flurrio::host {

class AutoPlayer;
class Certifier;

class Session : public frost::Backend {
public:
    struct Settings {
        bool record = false;                     // keep every input for a recording
        std::optional<Recording> replay;         // events to play back
        bool autoplay = false;
        std::optional<RecordedScenario> scenario;
        bool certify = false;
        int certifyCharacter = 0;                // 0: every runner
        std::string reportPath;
        int jobs = 2;                            // certification rows at once
        Recording base;                          // the header of what is recorded
    };

    Session(frost::Backend& inner, Settings settings);
    ~Session() override;

    bool start(const frost::ContextAttributes& attributes, const std::string& title, int widthPixels,
               int heightPixels) override {
        return inner_.start(attributes, title, widthPixels, heightPixels);
    }
    void pollEvents(frost::BackendEvents& sink) override;
    void present() override { inner_.present(); }
    double nowSeconds() const override { return inner_.nowSeconds(); }
    bool isHeadless() const override { return inner_.isHeadless(); }
    void shutdown() override { inner_.shutdown(); }
    void setTitle(const std::string& title) override { inner_.setTitle(title); }

    const Settings& settings() const { return settings_; }
    // The frame being run (polled), from 1.
    long frame() const { return frame_; }
    // What the game received so far (the recording's events).
    const std::vector<RecordedEvent>& recorded() const { return recorded_; }
    // What starts every frame before its input: the clock and the scenario.
    // The planner's copies call it between the frames they step.
    void beginFrame();
    // One frame of the game without drawing, then the start of the next
    // (the planner's copies and the certification's rows step so).
    void stepFrameWithoutDrawing();
    // A scenario to set up now (the certification's rows); replaces any.
    void startScenario(const RunScenario::Spec& spec);
    RunScenario* scenario() { return scenario_.get(); }
    // The design point as window pixels, and back.
    static frost::Vec2 toWindowPixels(frost::Vec2 designPoint);
    static frost::Vec2 toDesign(frost::Vec2 windowPixel);
    // Whether the certification has written its report (and how it went).
    bool certificationFinished() const;
    int certificationExitCode() const;

private:
    // Passes events on and keeps them.
    class RecordingSink : public frost::BackendEvents {
    public:
        RecordingSink(Session& owner, frost::BackendEvents& sink) : owner_(owner), sink_(sink) {}
        void touch(frost::TouchPhase phase, int id, frost::Vec2 windowPixel) override;
        void key(frost::KeyCode key, bool pressed) override;
        void focusLost() override;
        void focusGained() override;
        void contextLost() override { sink_.contextLost(); }
        void resized(int widthPixels, int heightPixels) override { sink_.resized(widthPixels, heightPixels); }
        void quit() override;

    private:
        void keep(const RecordedEvent& event);
        Session& owner_;
        frost::BackendEvents& sink_;
    };

    void replayFrame(frost::BackendEvents& sink);

    frost::Backend& inner_;
    Settings settings_;
    long frame_ = 0;
    std::size_t replayNext_ = 0;
    std::vector<RecordedEvent> recorded_;
    std::unique_ptr<RunScenario> scenario_;
    long scenarioFrame_ = -1;
    std::unique_ptr<AutoPlayer> autoPlayer_;
    std::unique_ptr<Certifier> certifier_;
};

}  // namespace flurrio::host
