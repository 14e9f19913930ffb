#pragma once
// A widget showing one picture (an image file or a sprite frame).
//
// Without nine slices the widget takes the picture's size when a picture is
// loaded; a size set afterwards scales the picture to it. With nine slices
// the picture is stretched to the widget's size by the cap insets.
#include <string>

#include "frost/render/NineSliceSprite.h"
#include "frost/ui/Widget.h"

namespace frost::ui {

class ImageView : public Widget {
public:
    // No picture, size zero.
    static ImageView* create();
    // Null when the picture cannot be loaded.
    static ImageView* create(const std::string& name, ImageSource source = ImageSource::FILE);
    bool init() override;
    virtual bool init(const std::string& name, ImageSource source);

    // False (logged) when the picture cannot be loaded; nothing is shown then.
    bool loadTexture(const std::string& name, ImageSource source = ImageSource::FILE);
    void setNineSlice(bool enabled);
    bool isNineSlice() const { return nineSlice_; }
    // Picture points from the top-left corner, marking the centre slice.
    void setCapInsets(const Rect& capInsets);
    const Rect& capInsets() const { return capInsets_; }

    // The picture node, for its rendering type and frame.
    NineSliceSprite* renderer() const { return renderer_; }

protected:
    ImageView() = default;
    void onSizeChanged() override;

private:
    void fit();

    NineSliceSprite* renderer_ = nullptr;  // internal child
    bool nineSlice_ = false;
    Rect capInsets_;
};

}  // namespace frost::ui
