/*
 * Builds a button from three stacked pictures, one per look, and a title label made when first
 * needed. Loading a picture, resizing and changing the look all end in fitPictures(), which fits
 * the pictures to the content size and current zoom and then places the title. A look change picks
 * the one visible picture and sets the zoom. The sprites are made by init(), which must succeed
 * before the picture setters are used.
 */
#include "frost/ui/Button.h"

#include "frost/text/Label.h"
#include "frost/ui/Picture.h"

namespace frost::ui {

namespace {

// The title's font when none was named: the default system font.
constexpr const char* DEFAULT_TITLE_FONT = "Arial";

}  // namespace

// A button whose init() fails has not gone through autoreleased(), so it is deleted directly.
Button* Button::create() {
    auto* button = new Button();
    if (button->init()) return autoreleased(button);
    delete button;
    return nullptr;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
    auto* button = new Button();
    if (button->init(normal, pressed, disabled, source)) return autoreleased(button);
    delete button;
    return nullptr;
}

bool Button::init() {
    if (!Widget::init()) return false;
    if (normal_) return true;  // already built (init called twice by a subclass)
    normal_ = NineSliceSprite::create();
    pressed_ = NineSliceSprite::create();
    disabled_ = NineSliceSprite::create();
    // Checked before any sprite is added, so a failure leaves no partial set among the children.
    if (!normal_ || !pressed_ || !disabled_) return false;
    addInternalChild(normal_, PICTURE_Z, NO_TAG);
    addInternalChild(pressed_, PICTURE_Z, NO_TAG);
    addInternalChild(disabled_, PICTURE_Z, NO_TAG);
    fitPictures();
    refreshLook(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  ImageSource source) {
    // Named with its class so that this version runs even if a subclass overrides init(). Pictures
    // that fail to load do not make the result false.
    if (!Button::init()) return false;
    setImages(normal, pressed, disabled, source);
    return true;
}

// ---------------------------------------------------------------- pictures

void Button::setImages(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
    setNormalImage(normal, source);
    setPressedImage(pressed, source);
    setDisabledImage(disabled, source);
}

// The order matters: the loaded flag is set before the look is refreshed, and the button takes its
// new size before the pictures are fitted to it.
void Button::setNormalImage(const std::string& name, ImageSource source) {
    normalLoaded_ = loadPicture(normal_, name, source);
    normal_->setCapInsets(capInsets_);
    takeNormalSize();
    fitPictures();
    refreshLook(true);
}

// Does not change the button's size; the pressed picture is fitted to the size already set.
void Button::setPressedImage(const std::string& name, ImageSource source) {
    pressedLoaded_ = loadPicture(pressed_, name, source);
    pressed_->setCapInsets(capInsets_);
    fitPictures();
    refreshLook(true);
}

void Button::setDisabledImage(const std::string& name, ImageSource source) {
    disabledLoaded_ = loadPicture(disabled_, name, source);
    disabled_->setCapInsets(capInsets_);
    fitPictures();
    refreshLook(true);
}

// Turning slices on keeps the current size; turning them off goes back to the normal picture's
// natural size.
void Button::setNineSlice(bool enabled) {
    if (enabled == nineSlice_) return;
    nineSlice_ = enabled;
    takeNormalSize();
    fitPictures();
}

// The insets are also kept in the button, because each picture setter applies them again after
// loading.
void Button::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    for (NineSliceSprite* picture : {normal_, pressed_, disabled_}) picture->setCapInsets(capInsets);
}

// With nine slices the size belongs to whoever set it, so a newly loaded picture must not replace
// it. Callers fit the pictures themselves afterwards, which covers a new picture of the same size.
void Button::takeNormalSize() {
    if (nineSlice_) return;
    setContentSize(naturalSize(normal_));
}

// Hidden pictures are fitted too, so they already have the right size when a look reveals them.
void Button::fitPictures() {
    for (NineSliceSprite* picture : {normal_, pressed_, disabled_}) fitPicture(picture, contentSize(), nineSlice_, zoom_);
    placeTitle();
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    fitPictures();
}

// ---------------------------------------------------------------- looks

void Button::onLookChanged(Look look) {
    // Goes through virtual methods, so a subclass can add its own reaction to each look.
    switch (look) {
        case Look::NORMAL: onStateNormal(); break;
        case Look::PRESSED: onStatePressed(); break;
        case Look::DISABLED: onStateDisabled(); break;
    }
}

void Button::showOnly(NineSliceSprite* picture) {
    for (NineSliceSprite* each : {normal_, pressed_, disabled_}) each->setVisible(each == picture);
}

void Button::onStateNormal() {
    showOnly(normal_);
    zoom_ = 1;
    fitPictures();
}

// Without a pressed picture the normal one stays, since the empty sprite would leave the button
// blank. With zoom enabled and the default scale of 0.1, zoom_ becomes 1.1. It must be set before
// fitPictures(), which applies it.
void Button::onStatePressed() {
    showOnly(pressedLoaded_ ? pressed_ : normal_);
    zoom_ = zoomOnPress_ ? 1 + zoomScale_ : 1;
    fitPictures();
}

void Button::onStateDisabled() {
    showOnly(disabledLoaded_ ? disabled_ : normal_);
    zoom_ = 1;
    fitPictures();
}

// Only stores the choice; zoom_ is worked out in onStatePressed(), so a button already pressed
// keeps its zoom until that runs again.
void Button::setZoomOnPress(bool enabled) { zoomOnPress_ = enabled; }

void Button::setZoomScale(float scale) { zoomScale_ = scale; }

// ---------------------------------------------------------------- title

Label* Button::ensureTitle() {
    // Makes the label from the stored font, size and colour, so these can be set before there is
    // any text. If creation fails, title_ stays null and the next call tries again.
    if (title_) return title_;
    title_ = titleFontFile_.empty() ? Label::createSystem("", DEFAULT_TITLE_FONT, titleFontSize_)
                                    : Label::createTtf("", titleFontFile_, titleFontSize_);
    if (!title_) return nullptr;
    title_->setColor(titleColor_);
    addInternalChild(title_, TITLE_Z, NO_TAG);
    // Gives a title made during a press the current zoom at once.
    placeTitle();
    return title_;
}

// Anchored at its middle, the label grows evenly to all sides when scaled. A 100 x 40 button puts
// it at (50, 20).
void Button::placeTitle() {
    if (!title_) return;
    title_->setAnchor({0.5f, 0.5f});
    title_->setPosition(contentSize().width / 2, contentSize().height / 2);
    title_->setScale(zoom_);
}

void Button::setTitleText(const std::string& text) {
    if (Label* title = ensureTitle()) title->setText(text);
}

std::string Button::titleText() const { return title_ ? title_->text() : std::string(); }

// Stored even without a label, for ensureTitle() to use later. An empty name switches an existing
// label back to the system font.
void Button::setTitleFontFile(const std::string& fontFile) {
    titleFontFile_ = fontFile;
    if (!title_) return;
    if (fontFile.empty()) {
        title_->setSystemFont(DEFAULT_TITLE_FONT, titleFontSize_);
    } else {
        title_->setTtfFont(fontFile, titleFontSize_);
    }
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (title_) title_->setFontSize(size);
}

void Button::setTitleColor(const Rgb8& color) {
    titleColor_ = color;
    if (title_) title_->setColor(color);
}

}  // namespace frost::ui
