#pragma once
// Small pieces the ready, pause and result windows share: pictures and
// buttons placed by their lower-left corner inside a window's container
// (a missing picture is logged and left out, never a crash), labels in the
// game's fonts, the player's data, language texts and the standard message
// box of these windows.
#include <functional>
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/ui/UiTypes.h"
#include "ui/MessageBoxData.h"

namespace frost {
class Node;
class Sprite;
class Label;
}  // namespace frost

class KWButton;
class UserData;

namespace nsRunWindowParts {

// Message texts are looked up in this language.
inline constexpr const char* LANGUAGE = "KR";
// The pulse of a number that just appeared: up to 1.2 and back in 0.1 s each.
inline constexpr float PULSE_SCALE = 1.2f;
inline constexpr float PULSE_SECONDS = 0.1f;

// The player's data of the running application, or null.
UserData* userData();
// A language text ("" for an unknown id).
std::string text(int id);

// Centre of an element of `size` whose lower-left corner is `corner`.
frost::Vec2 centreOf(const frost::Vec2& corner, const frost::Size& size);
// A sprite of sprite frame `frame` with its lower-left corner at `corner`,
// z-order and tag `tag`.
frost::Sprite* addFrameAt(frost::Node* parent, const char* frame, const frost::Vec2& corner, int tag);
// A nine-slice of `frame` stretched to `size`, its lower-left corner at
// `corner`.
frost::Node* addStretchedAt(frost::Node* parent, const char* frame, const frost::Rect& capInsets,
                            const frost::Size& size, const frost::Vec2& corner, int tag);
// A KWButton of the three pictures (sprite frames or files) with its
// lower-left corner at `corner`, z-order and tag `tag`, wired to `handler`.
KWButton* addButtonAt(frost::Node* parent, const char* const (&pictures)[3], frost::ui::ImageSource source,
                      const frost::Vec2& corner, int tag,
                      std::function<void(frost::Object*, frost::ui::TouchEventType)> handler);
// A TTF label of the game's font, `fontSize` points, anchored by the two
// alignment codes of NodeUtils::createTTFLabel, at `anchorAt`.
frost::Label* addLabel(frost::Node* parent, const std::string& text, float fontSize, int firstAlign,
                       int secondAlign, const frost::Vec2& anchorAt, int tag);
// Scales the node up from `baseScale` and back to it once.
void pulse(frost::Node* node, float baseScale = 1.0f);

// The standard box of these windows: the text with the buttons, left to
// right, as window 11 over a gray veil (pops in, closes without the shrink).
void openStandardBox(const std::string& message, std::vector<stMessageButton> buttons,
                     const frost::Rect& rect = stMessageBoxData::STANDARD_RECT, bool showEffect = true);

}  // namespace nsRunWindowParts
