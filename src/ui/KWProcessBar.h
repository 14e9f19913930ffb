#pragma once
// A progress bar (0 to 100 %) that can run towards a percentage one point
// at a time, tell a listener when it got there, and carry a marker at its
// tip.
#include "frost/ui/LoadingBar.h"

class KWProcessBar : public frost::ui::LoadingBar {
public:
    // The end listener: a member function of the target taking the bar.
    using EndHandler = void (frost::Object::*)(KWProcessBar*);

    // Null when the picture cannot be loaded.
    static KWProcessBar* create(const std::string& name,
                                frost::ui::ImageSource source = frost::ui::ImageSource::FILE, int percent = 0);
    ~KWProcessBar() override;

    // 0-100; anything else, or a bar of no length, changes nothing.
    void setPercent(int percent);
    void setPercent(float percent) override { setPercent(static_cast<int>(percent)); }
    int getPercentValue() const { return static_cast<int>(percent_); }
    // Nine slices: the bar image's width becomes the insets plus the share
    // of the bar's length.
    void setScale9Scale();
    void setCapInsets(const frost::Rect& capInsets);
    // Retained and added as a child; placed at the bar's tip.
    void setBarPoint(frost::Node* node);
    frost::Node* getBarPoint() const { return barPoint; }

    template <typename Target>
    void addEventListenerEndBar(Target* target, void (Target::*handler)(KWProcessBar*)) {
        endTarget = target;
        endHandler = static_cast<EndHandler>(handler);
    }
    // Runs to `target` percent (clamped to 0-100) in `duration` seconds.
    void startToPercent(float duration, int target);
    // One step of the run (scheduled every |stepTime| seconds).
    void updateBar(float dt);
    void formToPercent(float duration, int from, int to);
    // Ends a run; the end listener hears it when `notify`.
    void stopProcess(bool notify);

    float getStepTime() const { return stepTime; }
    int getTargetPercent() const { return targetPercent; }
    bool isRunning() const { return running; }
    float getLeftInset() const { return leftInset; }
    float getRightInset() const { return rightInset; }

protected:
    KWProcessBar() = default;
    // The engine's refresh (size, picture, direction changes) applies this
    // bar's own cut.
    void updateBar() override;

private:
    void placeBarPoint();

    float stepTime = 1.0f;  // signed seconds per percent step
    int targetPercent = 0;
    bool running = false;
    frost::Object* endTarget = nullptr;
    EndHandler endHandler = nullptr;
    float leftInset = 0;
    float rightInset = 0;
    frost::Node* barPoint = nullptr;  // retained, a child
};
