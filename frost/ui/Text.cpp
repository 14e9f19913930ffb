/*
 * Wraps a Label in a widget and keeps the widget's size equal to the label's text box. Setters
 * that can alter the box change the label first and then call followLabel(), which copies the size
 * and centres the label. A comparison before each draw picks up changes made directly on the
 * label. init() creates the label, so it has to succeed before a font or text is set.
 */
#include "frost/ui/Text.h"

namespace frost::ui {

namespace {

constexpr const char* DEFAULT_FONT_NAME = "Arial";
constexpr float DEFAULT_FONT_SIZE = 20;

// Init does the whole setup and returns whether it worked: on true the widget is handed over
// autoreleased, on false it is deleted and the caller gets null.
template <typename T, typename Init>
T* made(T* widget, Init init) {
    if (init(widget)) return autoreleased(widget);
    delete widget;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- TextWidget

bool TextWidget::init() {
    if (!Widget::init()) return false;
    // A repeated init() keeps the label it has instead of adding a second one.
    if (label_) return true;
    label_ = Label::create();
    if (!label_) return false;
    addInternalChild(label_, -1, NO_TAG);
    followLabel();
    return true;
}

void TextWidget::setText(const std::string& text) {
    label_->setText(text);
    followLabel();
}

const std::string& TextWidget::text() const { return label_->text(); }

void TextWidget::setTextColor(const Rgba8& color) { label_->setTextColor(color); }

void TextWidget::followLabel() {
    setContentSize(label_->contentSize());
    label_->setAnchor({0.5f, 0.5f});
    // Needed even though onSizeChanged() centres too: that hook does not run when the size stays
    // equal.
    label_->setPosition(contentSize().width / 2, contentSize().height / 2);
}

// A size set from outside lasts until the next visit, where followLabel() restores the label's own
// size.
void TextWidget::onSizeChanged() {
    Widget::onSizeChanged();
    label_->setPosition(contentSize().width / 2, contentSize().height / 2);
}

void TextWidget::beforeVisitingChildren(Renderer* renderer, const AffineTransform& world) {
    Widget::beforeVisitingChildren(renderer, world);
    // Changes made straight on the label (kerning, alignment) show in the size too.
    if (!(label_->contentSize() == contentSize())) followLabel();
}

// ---------------------------------------------------------------- Text

Text* Text::create() {
    return made(new Text(), [](Text* t) {
        if (!t->init()) return false;
        t->applyFont(DEFAULT_FONT_SIZE);
        return true;
    });
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return made(new Text(), [&](Text* t) {
        if (!t->init()) return false;
        // Stored directly, because setFontFile() would apply the font once at the old size before
        // applyFont() sets the requested one.
        t->fontFile_ = fontFile;
        t->applyFont(fontSize);
        t->setText(text);
        return true;
    });
}

void Text::applyFont(float size) {
    if (fontFile_.empty()) {
        label_->setSystemFont(DEFAULT_FONT_NAME, size);
    } else {
        label_->setTtfFont(fontFile_, size);
    }
    followLabel();
}

void Text::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    applyFont(fontSize());
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    followLabel();
}

// A label without a positive size reports 20, so setFontFile() has a usable size to pass on.
float Text::fontSize() const { return label_->fontSize() > 0 ? label_->fontSize() : DEFAULT_FONT_SIZE; }

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size);
    followLabel();
}

void Text::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    label_->setAlignment(hAlignment, vAlignment);
    followLabel();
}

// ---------------------------------------------------------------- BitmapText

BitmapText* BitmapText::create() {
    return made(new BitmapText(), [](BitmapText* t) { return t->init(); });
}

BitmapText* BitmapText::create(const std::string& text, const std::string& fntFile) {
    return made(new BitmapText(), [&](BitmapText* t) {
        if (!t->init()) return false;
        t->setFontFile(fntFile);
        t->setText(text);
        return true;
    });
}

void BitmapText::setFontFile(const std::string& fntFile) {
    fontFile_ = fntFile;
    label_->setFontFile(fntFile);
    followLabel();
}

}  // namespace frost::ui
