/*
 * Draws a bar by percentage and moves it in whole steps on a timer. Each accepted setPercent runs
 * the parameterless updateBar, which resizes a nine-slice picture or lets the base cut a plain
 * one, and then moves the marker. startToPercent schedules the other updateBar, the one taking a
 * time, which changes the value by one per call until the target is reached. stopProcess ends a
 * run and is the one place that calls the end listener.
 */
#include "ui/KWProcessBar.h"

#include <algorithm>
#include <cmath>

namespace {

// The marker sits this far left of and above the tip of a cut bar (points).
constexpr float POINT_BACK = 28;
constexpr float POINT_UP = 24;

frost::Node::Selector stepSelector() {
    // The inner cast picks the overload taking a float; schedule and unschedule must be given this
    // same selector.
    return static_cast<frost::Node::Selector>(static_cast<void (KWProcessBar::*)(float)>(&KWProcessBar::updateBar));
}

}  // namespace

KWProcessBar* KWProcessBar::create(const std::string& name, frost::ui::ImageSource source, int percent) {
    auto* bar = new KWProcessBar();
    if (bar->init() && bar->loadTexture(name, source)) {
        bar->setPercent(percent);
        return frost::autoreleased(bar);
    }
    delete bar;
    return nullptr;
}

KWProcessBar::~KWProcessBar() {
    if (running) unschedule(stepSelector());
    if (barPoint) barPoint->release();
}

void KWProcessBar::setPercent(int percent) {
    if (percent < 0 || percent > 100 || contentSize().width <= 0) return;
    percent_ = static_cast<float>(percent);
    updateBar();
}

void KWProcessBar::updateBar() {
    // Places the renderer and, without nine slices, cuts its picture to the
    // share keeping origin and height.
    LoadingBar::updateBar();
    if (nineSlice_) {
        setScale9Scale();
        return;
    }
    placeBarPoint();
}

void KWProcessBar::placeBarPoint() {
    if (!barPoint || !barRenderer_) return;
    // The cut region's width is the visible length: a cut 100 wide and 20 high puts the marker at
    // (72, 44).
    const frost::Rect& cut = barRenderer_->textureRegion();
    barPoint->setPosition(cut.size.width - POINT_BACK, cut.size.height + POINT_UP);
}

void KWProcessBar::setScale9Scale() {
    if (!barRenderer_) return;
    // The insets are added in full at any percentage: insets of 10 and 10 with a length of 200
    // give 120 at 50 %.
    const float length = leftInset + rightInset + percent_ / 100 * barLength_;
    barRenderer_->setPreferredSize({length, contentSize().height});
    if (barPoint) {
        const frost::Size& size = barRenderer_->contentSize();
        barPoint->setPosition(size.width, size.height);
    }
}

void KWProcessBar::setCapInsets(const frost::Rect& capInsets) {
    LoadingBar::setCapInsets(capInsets);
    if (!nineSlice_) return;
    leftInset = capInsets.origin.x;
    // What remains to the right of the stretchable middle: a picture 60 wide with the middle at x
    // 10, width 30, leaves 20.
    rightInset = barPictureSize_.width - capInsets.origin.x - capInsets.size.width;
    updateBar();
}

void KWProcessBar::setBarPoint(frost::Node* node) {
    if (node == barPoint) return;
    if (barPoint) {
        barPoint->removeFromParent();
        barPoint->release();
    }
    barPoint = node;
    if (!barPoint) return;
    barPoint->retain();
    addChild(barPoint);
    // Sets the same value again just to run the refresh that places the marker.
    setPercent(getPercentValue());
    // A bar of no length is not refreshed by setPercent; place the marker anyway.
    if (contentSize().width <= 0) placeBarPoint();
}

void KWProcessBar::startToPercent(float duration, int target) {
    // A run still in progress ends without telling the listener.
    stopProcess(false);
    targetPercent = std::clamp(target, 0, 100);
    const int current = getPercentValue();
    // Already there: no run starts and the listener is not called.
    if (targetPercent == current) return;
    // The sign carries the direction: 20 to 70 in 5 s gives 0.1, 70 to 20 gives -0.1. The timer
    // takes the absolute value.
    stepTime = duration / static_cast<float>(targetPercent - current);
    running = true;
    schedule(stepSelector(), std::fabs(stepTime));
}

void KWProcessBar::updateBar(float /*dt*/) {
    const int current = getPercentValue();
    const int next = stepTime > 0 ? current + 1 : current - 1;
    setPercent(next);
    // A bar that cannot move (no length) stops quietly instead of running forever.
    if (getPercentValue() != next) {
        stopProcess(false);
        return;
    }
    if (next == targetPercent) stopProcess(true);
}

void KWProcessBar::formToPercent(float duration, int from, int to) {
    // A start outside 0-100 is ignored by setPercent, so the run then begins at the current value.
    setPercent(from);
    startToPercent(duration, to);
}

void KWProcessBar::stopProcess(bool notify) {
    unschedule(stepSelector());
    running = false;
    // Called last, with the run already cleared, so the handler may start a new one. The target is
    // not retained and must still be alive here.
    if (notify && endTarget && endHandler) (endTarget->*endHandler)(this);
}
