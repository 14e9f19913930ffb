#pragma once
// One ability of a character as a small gauge row: the ability's icon and
// name, its seconds as a number with the unit picture, and a gauge that
// fills between the ability's range.
//
// Laid out in a 200 x 56 point box (anchor at its centre): the icon at the
// left, the name and the seconds on the upper line, the gauge below. The
// character window shows the bars scaled down in its bottom bar, the
// level-up window at full size.
#include <string>

#include "frost/ui/Text.h"
#include "frost/ui/Widget.h"

class KWProcessBar;

enum _enAbiltyType {
    AbilityMagnet = 0,
    AbilityFly = 1,
    AbilityStrong = 2,
    AbilityCloud = 3,
};

class AbilityProgessBar : public frost::ui::Widget {
public:
    enum enChildTag {
        IconTag = 0,
        NameTag = 1,
        UnitTag = 2,
        ValueTag = 3,
        GaugeTag = 4,
        GaugeFrameTag = 5,
    };
    static constexpr frost::Size SIZE{200, 56};  // points
    static constexpr const char* NORMAL_FONT = "number/f_20x18_a.fnt";
    static constexpr const char* RAISED_FONT = "number/f_20x18_b.fnt";  // a value the next level raises

    // Null for a type outside 0-3 or when the gauge picture is missing.
    static AbilityProgessBar* create(_enAbiltyType type);

    // The value in seconds: its whole part with thousands separators, and the
    // gauge at its share of the ability's range (never past either end).
    void setText(float seconds);
    void setFntFile(const std::string& fntFile);
    // A short pop of the value (scale 1.2 in 0.1 s, then back at once).
    void actionText();
    void actionStop();

    _enAbiltyType getType() const { return type; }
    float getMinimum() const { return minimum; }
    float getMaximum() const { return maximum; }
    // The gauge's percent (0-100) and the value's text, as shown.
    int getPercent() const;
    std::string getValueText() const;
    frost::ui::BitmapText* getValueLabel() const { return valueLabel; }

protected:
    AbilityProgessBar() = default;
    bool initWithType(_enAbiltyType type);

private:
    _enAbiltyType type = AbilityMagnet;
    float minimum = 0;  // seconds
    float maximum = 1;  // seconds
    frost::ui::BitmapText* valueLabel = nullptr;  // a child
    KWProcessBar* gauge = nullptr;                // a child
};
