#pragma once
// The small enums the widgets share.
namespace frost::ui {

// What a widget's touch handler hears.
enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

// What a list view's selection handler hears.
enum class ItemSelectEvent { SELECT_STARTED = 0, SELECT_ENDED = 1 };

// Where a widget's picture comes from: an image file, or a sprite frame of the
// sprite-frame cache by name.
enum class ImageSource { FILE = 0, FRAME = 1 };

enum class LayoutType { ABSOLUTE, VERTICAL, HORIZONTAL };

// Where a child sits across a linear layout's direction.
enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

// A bright widget shows its normal look (NORMAL) or its pressed look (HIGHLIGHT).
enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };

enum class ScrollDirection { VERTICAL, HORIZONTAL };

enum class BackgroundFill { NONE, SOLID };

// The side a loading bar fills from.
enum class LoadingBarDirection { LEFT, RIGHT };

}  // namespace frost::ui
