/*
 * Builds a button whose picture and labels hang under one contents layer, so a press can scale
 * what is seen while the button keeps its own size. init stores the config, makes the children,
 * installs the touch handlers and sets the size last; the size change then lays out the layer,
 * picture and title. Touches drive the scale, and a click runs the stored listener. Picture and
 * labels are optional, so the methods that use them check for null.
 */
#include "ui/FLButton.h"

#include "frost/text/TextAlignment.h"

using frost::ui::TouchEventType;

namespace {

FLButton* build(const FLButton::_Config& config, FLButton* button) {
    if (button->init(config)) return frost::autoreleased(button);
    delete button;
    return nullptr;
}

}  // namespace

FLButton* FLButton::create(const _Config& config) { return build(config, new FLButton()); }

FLButton* FLButton::create(const std::string& imageFile, const frost::Size& size) {
    _Config config;
    config.imageFile = imageFile;
    config.size = size;
    return create(config);
}

FLButton* FLButton::create(const std::string& titleText, const std::string& fontFile, float titleFontSize) {
    _Config config;
    config.title = titleText;
    config.fontFile = fontFile;
    config.titleFontSize = titleFontSize;
    return create(config);
}

bool FLButton::init(const _Config& value) {
    if (!Widget::init()) return false;
    config = value;
    setAnchor({0.5f, 0.5f});
    // Cascading has to be on here and on the contents layer, or a tint or fade set on the button
    // would stop before the picture and labels.
    setColorCascades(true);
    setOpacityCascades(true);
    initContents();
    initListener();
    // One non-zero side counts as a given size, so 100 x 0 is used as it stands. The size comes
    // after initContents because onSizeChanged can only lay out children that exist.
    const bool sizeGiven = config.size.width != 0 || config.size.height != 0;
    if (sizeGiven)
        setContentSize(config.size);
    else if (image)
        setContentSize(image->contentSize());
    return true;
}

frost::Label* FLButton::makeLabel(const std::string& text, float fontSize) {
    // A label needs a size to render at: a subtitle configured without one
    // takes the title's until setSubTitle gives it its own.
    const float size = fontSize > 0 ? fontSize : (config.titleFontSize > 0 ? config.titleFontSize : 1);
    frost::Label* label = frost::Label::createTtf(text, config.fontFile, size, frost::Size::ZERO,
                                                  frost::TextHAlignment::CENTER, frost::TextVAlignment::CENTER);
    if (!label) return nullptr;
    label->setAnchor({0.5f, 0.5f});
    label->setColor(frost::Rgb8::WHITE);
    contentsLayer->addChild(label);
    return label;
}

void FLButton::initContents() {
    contentsLayer = frost::Node::create();
    contentsLayer->setAnchor({0.5f, 0.5f});
    contentsLayer->setColorCascades(true);
    contentsLayer->setOpacityCascades(true);
    addChild(contentsLayer);
    if (!config.imageFile.empty()) {
        image = frost::ui::ImageView::create(config.imageFile, frost::ui::ImageSource::FILE);
        if (image) {
            image->setNineSlice(true);
            image->setAnchor({0, 0});
            image->setPosition(0, 0);
            contentsLayer->addChild(image);
            // The picture starts stretched as a whole, matching scale9Enabled being false.
            setRenderingType(frost::NineSliceRendering::SIMPLE);
        }
    }
    if (!config.fontFile.empty()) {
        title = makeLabel(config.title, config.titleFontSize);
        subTitle = makeLabel("", config.subTitleFontSize);
    }
}

void FLButton::initListener() {
    setTouchEnabled(true);
    setTouchHandler([this](frost::Object*, TouchEventType type) {
        if (type == TouchEventType::BEGAN) onTouchBegan();
        if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) onTouchEnded();
    });
    setClickHandler([this](frost::Object*) { onClick(); });
}

void FLButton::onTouchBegan() {
    // With the default zoomScale of 0.05 the layer goes to 1.05 about its centre anchor. The scale
    // is assigned, not multiplied, so repeated presses do not add up.
    if (contentsLayer) contentsLayer->setScale(1 + zoomScale);
}

void FLButton::onTouchEnded() {
    if (contentsLayer) contentsLayer->setScale(1.0f);
}

void FLButton::onClick() {
    if (!onClickListener) return;
    // The listener may drop the last other reference (closing its window).
    retain();
    // Runs a copy, because the listener may call setOnClickListener and so replace the function
    // object while it is executing.
    ClickListener listener = onClickListener;
    listener(this);
    release();
}

void FLButton::onSizeChanged() {
    Widget::onSizeChanged();
    const frost::Size size = contentSize();
    if (contentsLayer) {
        contentsLayer->setContentSize(size);
        // With the centre anchor this covers the button exactly: at 200 x 80 the layer sits at
        // (100, 40).
        contentsLayer->setPosition(size.width / 2, size.height / 2);
    }
    if (image) image->setContentSize(size);
    updateTitlePosition();
}

void FLButton::updateTitlePosition() {
    if (!title) return;
    // Once there is subtitle text the title stays where it was last put.
    if (subTitle && !subTitle->text().empty()) return;
    const frost::Size size = contentSize();
    title->setPosition(size.width / 2, size.height / 2);
}

void FLButton::setScale9Enabled(bool enabled) {
    if (enabled == scale9Enabled) return;
    scale9Enabled = enabled;
    setRenderingType(enabled ? frost::NineSliceRendering::SLICE : frost::NineSliceRendering::SIMPLE);
}

void FLButton::setRenderingType(frost::NineSliceRendering type) {
    if (image && image->renderer()) image->renderer()->setRenderingType(type);
}

void FLButton::setTitle(const std::string& text, float fontSize) {
    if (!title) return;
    if (fontSize != 0) title->setFontSize(fontSize);
    title->setText(text);
}

void FLButton::setSubTitle(const std::string& text, float fontSize) {
    if (!subTitle) return;
    if (fontSize != 0) subTitle->setFontSize(fontSize);
    subTitle->setText(text);
    updateTitlePosition();
}
