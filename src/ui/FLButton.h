#pragma once
// A general-purpose button: a stretchable picture, a title and a subtitle
// in a contents layer that grows slightly while the button is pressed.
#include <functional>
#include <string>

#include "frost/render/NineSliceSprite.h"
#include "frost/text/Label.h"
#include "frost/ui/ImageView.h"
#include "frost/ui/Widget.h"

class FLButton : public frost::ui::Widget {
public:
    struct _Config {
        std::string imageFile;  // "" for no picture
        frost::Size size;       // points; zero takes the picture's size
        std::string title;
        std::string fontFile;  // TTF file; "" for no labels
        float titleFontSize = 0;     // points
        float subTitleFontSize = 0;  // points
    };
    using ClickListener = std::function<void(frost::Node*)>;

    static FLButton* create(const _Config& config);
    static FLButton* create(const std::string& imageFile, const frost::Size& size);
    static FLButton* create(const std::string& title, const std::string& fontFile, float titleFontSize);

    using frost::ui::Widget::init;
    virtual bool init(const _Config& config);
    virtual void initContents();
    virtual void initListener();
    // Centres the title when there is no subtitle text.
    virtual void updateTitlePosition();
    using frost::ui::Widget::onTouchBegan;
    using frost::ui::Widget::onTouchEnded;
    virtual void onTouchBegan();
    virtual void onTouchEnded();
    virtual void onClick();
    virtual void setScale9Enabled(bool enabled);
    virtual void setRenderingType(frost::NineSliceRendering type);
    // A non-zero fontSize (points) changes the label's size first.
    virtual void setTitle(const std::string& text, float fontSize = 0);
    virtual void setSubTitle(const std::string& text, float fontSize = 0);
    virtual const ClickListener& getOnClickListener() const { return onClickListener; }

    void setOnClickListener(ClickListener listener) { onClickListener = std::move(listener); }
    void setZoomScale(float scale) { zoomScale = scale; }
    float getZoomScale() const { return zoomScale; }
    bool isScale9Enabled() const { return scale9Enabled; }
    frost::Node* getContentsLayer() const { return contentsLayer; }
    frost::ui::ImageView* getImage() const { return image; }
    frost::Label* getTitle() const { return title; }
    frost::Label* getSubTitle() const { return subTitle; }
    const _Config& getConfig() const { return config; }

protected:
    FLButton() = default;
    void onSizeChanged() override;

private:
    frost::Label* makeLabel(const std::string& text, float fontSize);

    _Config config;
    float zoomScale = 0.05f;
    bool scale9Enabled = false;
    frost::Node* contentsLayer = nullptr;  // children, null until made
    frost::ui::ImageView* image = nullptr;
    frost::Label* title = nullptr;
    frost::Label* subTitle = nullptr;
    ClickListener onClickListener;
};
