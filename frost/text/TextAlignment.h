#pragma once
// How lines sit inside a label's box (horizontally) and how the block of
// lines sits inside a box of fixed height (vertically).

namespace frost {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace frost
