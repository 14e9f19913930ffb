#pragma once
// Small pieces the character windows and the quest board share: pictures
// added by frame name (a missing frame is logged and skipped, never a
// crash), the player's data, language texts, and opening a message box or
// a window the way these screens do.
#include <memory>
#include <string>

#include "frost/base/Geometry.h"
#include "frost/core/Node.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"

class UserData;
struct stMessageBoxData;
class BaseLayer;

namespace nsCharacterQuestParts {

// The lobby's top bar (gold, gems, potions) is this tall; windows opened
// from the lobby leave it uncovered so the balances stay in sight.
inline constexpr float TOP_BAR_HEIGHT = 56;
// The card and message texts are looked up in this language.
inline constexpr const char* LANGUAGE = "KR";

// The player's data of the running application, or null.
UserData* userData();
// A language text ("" for an unknown id).
std::string text(int id);

// A sprite of the frame at `position` in `parent` (z-order and tag given);
// null, with a log line, when the frame is not loaded.
frost::Sprite* addSprite(frost::Node* parent, const std::string& frame, const frost::Vec2& position, int z = 0,
                         int tag = frost::Node::NO_TAG);
// A nine-slice of the frame stretched to `size`, its insets a third of the
// frame on each side.
frost::NineSliceSprite* addNineSlice(frost::Node* parent, const std::string& frame, const frost::Size& size,
                                     const frost::Vec2& position, int z = 0, int tag = frost::Node::NO_TAG);

// The visible screen less the top bar: the veil of windows opened from the
// lobby that keep the top bar in sight.
frost::Rect veilBelowTopBar();

// Opens window `id` on the running scene with `data` and a gray veil over
// `veil`; null when the window could not be opened.
BaseLayer* openWindow(int id, void* data, bool showEffect, bool closeWithEffect, const frost::Rect& veil);
// Opens a message box (window 11) with the given effects and a gray veil
// over the whole visible screen; the window takes the box.
BaseLayer* openMessageBox(std::unique_ptr<stMessageBoxData> box, bool showEffect, bool closeWithEffect);
// "Not enough gold. Visit the shop?": no, then yes opening the shop on its
// gold page.
void openNotEnoughGoldBox();
// The shop (window 16) on its gold page, with neither effect.
void openPurchaseCoinWindow();

}  // namespace nsCharacterQuestParts
