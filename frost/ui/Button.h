#pragma once
// A push button with a normal, a pressed and a disabled picture and an
// optional title.
//
// Pictures come from image files or sprite frames; an empty name loads
// nothing for that state. Looks: normal shows only the normal picture;
// pressed only the pressed picture (the normal one when none is loaded);
// disabled only the disabled picture (the normal one when none is loaded).
// Without nine slices the button's size is the normal picture's size (set
// again whenever that picture is loaded; a size set later scales the
// pictures). With nine slices the three pictures are stretched to the
// button's content size by the cap insets.
//
// The pictures and the title are internal children: the pictures at z -2,
// the title at z -1, so normal children with z < 0 (a shadow) draw below
// the pictures and everything added at z >= 0 draws above them.
#include <string>

#include "frost/base/Color.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/ui/Widget.h"

namespace frost {
class Label;
}

namespace frost::ui {

class Button : public Widget {
public:
    static constexpr int PICTURE_Z = -2;
    static constexpr int TITLE_Z = -1;

    // No pictures, size zero.
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", ImageSource source = ImageSource::FILE);
    bool init() override;
    // The picture-loading initialiser; subclasses may replace it. Pictures
    // that cannot be loaded are logged and left empty.
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      ImageSource source);

    // ---- pictures ----
    // Replace the pictures at any time; the current look shows the new ones.
    void setImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                   ImageSource source = ImageSource::FILE);
    void setNormalImage(const std::string& name, ImageSource source = ImageSource::FILE);
    void setPressedImage(const std::string& name, ImageSource source = ImageSource::FILE);
    void setDisabledImage(const std::string& name, ImageSource source = ImageSource::FILE);
    NineSliceSprite* normalImage() const { return normal_; }
    NineSliceSprite* pressedImage() const { return pressed_; }
    NineSliceSprite* disabledImage() const { return disabled_; }
    bool hasPressedImage() const { return pressedLoaded_; }
    bool hasDisabledImage() const { return disabledLoaded_; }

    void setNineSlice(bool enabled);
    bool isNineSlice() const { return nineSlice_; }
    // Picture points from the top-left corner; the same for all three.
    void setCapInsets(const Rect& capInsets);
    const Rect& capInsets() const { return capInsets_; }

    // ---- title ----
    // The title label is made on first use, centred on the button. An empty
    // font file means the default system font.
    void setTitleText(const std::string& text);
    std::string titleText() const;
    void setTitleFontFile(const std::string& fontFile);
    // Points.
    void setTitleFontSize(float size);
    float titleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Rgb8& color);
    // Null until a title was set.
    Label* titleLabel() const { return title_; }

    // ---- zoom on press ----
    // While pressed, pictures and title grow by 1 + zoomScale about the centre.
    void setZoomOnPress(bool enabled);
    bool zoomsOnPress() const { return zoomOnPress_; }
    void setZoomScale(float scale);
    float zoomScale() const { return zoomScale_; }

protected:
    Button() = default;
    // Called on every change of look; overrides call the base, then react.
    virtual void onStateNormal();
    virtual void onStatePressed();
    virtual void onStateDisabled();
    void onLookChanged(Look look) override;
    void onSizeChanged() override;

private:
    void showOnly(NineSliceSprite* picture);
    void fitPictures();
    void takeNormalSize();
    Label* ensureTitle();
    void placeTitle();

    NineSliceSprite* normal_ = nullptr;    // internal children
    NineSliceSprite* pressed_ = nullptr;
    NineSliceSprite* disabled_ = nullptr;
    bool normalLoaded_ = false;
    bool pressedLoaded_ = false;
    bool disabledLoaded_ = false;
    bool nineSlice_ = false;
    Rect capInsets_;

    Label* title_ = nullptr;  // internal child
    std::string titleFontFile_;
    float titleFontSize_ = 20;
    Rgb8 titleColor_ = Rgb8::WHITE;

    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
    float zoom_ = 1;  // applied now
};

}  // namespace frost::ui
