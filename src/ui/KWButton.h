#pragma once
// The game's standard push button: three pictures (normal, selected,
// disabled), a click sound when a touch lands on it, optional decoration
// nodes that follow the picture on show, a drop shadow and a number badge.
#include <string>

#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "frost/ui/Button.h"

class KWButton : public frost::ui::Button {
public:
    // Tag and z-order of the number badge.
    static constexpr int COUNT_TAG = 50;
    // The click sound a new button plays ("sound/btn_01.wav").
    static constexpr int DEFAULT_SOUND_TAG = 2;

    // No pictures; touch enabled.
    static KWButton* create();
    // resourceType FILE: image files; FRAME: sprite-frame names of the loaded
    // sheets. Null when the button cannot be initialised.
    static KWButton* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                            frost::ui::ImageSource resourceType = frost::ui::ImageSource::FILE);
    ~KWButton() override;

    bool init() override;
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              frost::ui::ImageSource resourceType) override;

    // The sound file of a click sound tag; "" for a tag without one.
    static std::string getSoundFile(int soundTag);
    void setSoundTag(int tag) { soundTag = tag; }
    int getSoundTag() const { return soundTag; }

    // Plays the click sound when the button claims the touch.
    bool onTouchBegan(frost::Touch* touch, frost::Event* event) override;

    // Decoration nodes shown with the matching picture. Each is retained and
    // added as a child; null clears the field (the old node stays a child).
    void setEffectNomal(frost::Node* node);
    void setEffectClick(frost::Node* node);
    void setEffectDisable(frost::Node* node);
    // Kept and shown as it is; its visibility is the caller's.
    void setEffectDefault(frost::Node* node);
    frost::Node* getEffectNomal() const { return effectNomal; }
    frost::Node* getEffectClick() const { return effectClick; }
    frost::Node* getEffectDisable() const { return effectDisable; }
    frost::Node* getEffectDefault() const { return effectDefault; }
    // Shows each effect node (and the shadow) exactly when its picture shows.
    void updateEffect();

    // A black copy of the normal picture 3 points right and 3 points down,
    // drawn below the pictures; made once per button.
    void createNomalShadow();
    void createClickedShadow() {}
    void createDisableShadow() {}
    frost::Sprite* getShadow() const { return shadow; }

    // True: the disabled look, and touches are ignored. False: the normal
    // look, touches accepted.
    void setDisabled(bool disabled);

    // A badge showing n at the lower-right corner (system font "Arial",
    // a third of the button's smaller side).
    void setCount(int n);
    frost::Label* getCountLabel() const;

protected:
    KWButton() = default;
    void onStateNormal() override;
    void onStatePressed() override;
    void onStateDisabled() override;

private:
    void keepEffect(frost::Node*& field, frost::Node* node);

    int soundTag = DEFAULT_SOUND_TAG;
    frost::Node* effectNomal = nullptr;  // retained, children of the button
    frost::Node* effectClick = nullptr;
    frost::Node* effectDisable = nullptr;
    frost::Node* effectDefault = nullptr;
    frost::Sprite* shadow = nullptr;  // a child
};
