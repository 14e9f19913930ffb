#pragma once
// Factories of the interface's building blocks: labels in the game's fonts,
// tab buttons and tab menus, and sprite frames by name.
//
// The world-object factories and the speed of a speed level need the run's
// object classes, which sit in the game room above this one; they are built
// there, beside those classes, and nothing here depends on them.
#include <string>

#include "frost/render/SpriteFrame.h"
#include "frost/text/Label.h"
#include "frost/text/TextAlignment.h"
#include "frost/ui/Text.h"
#include "ui/KWTabMenu.h"
#include "ui/ResourceTag.h"

class NodeUtils {
public:
    // The game's TTF font.
    static constexpr const char* TTF_FONT = "fonts/SeoulNamsan.ttf";

    // The bitmap number font of a font tag; "" for a tag without one.
    static std::string getNumberFontFile(int tag);
    // The anchor of the two alignment codes: the first gives x (0 left edge,
    // 1 centre, 2 right edge), the second y (0 top edge, 1 centre, 2 bottom
    // edge); any other code centres.
    static frost::Vec2 getAnchor(int firstAlign, int secondAlign);

    // A cached sprite frame of that name, else a frame covering the whole
    // image file of that name; null when neither exists.
    static frost::SpriteFrame* initSpriteFrameWithName(const char* name);
    // An empty bitmap-font text in the number font of `tag`; kerning: extra
    // points between characters.
    static frost::ui::BitmapText* createTextBMFont(int tag, int firstAlign, int secondAlign, float kerning);
    // An empty label in the game's TTF font at fontSize points. `font` takes
    // no part (callers pass "" or the font's short name).
    static frost::Label* createTTFLabel(const std::string& font, float fontSize, int firstAlign, int secondAlign,
                                        float kerning);
    static frost::Label* createSystemFontLabel(const std::string& text, const std::string& fontName, float fontSize,
                                               int firstAlign, int secondAlign, const frost::Size& dimensions,
                                               frost::TextHAlignment hAlignment, frost::TextVAlignment vAlignment);
    // A tab showing its pressed picture while not selected.
    static KWTabButton* createTabButton(const std::string& normal, const std::string& selected,
                                        const std::string& disabled,
                                        frost::ui::ImageSource resourceType = frost::ui::ImageSource::FILE);
    static KWTabMenu* createTabMenu(frost::ui::LayoutType layoutType, float gap);
};
