#pragma once
// Resource tags of the interface: the bitmap number fonts by tag.
namespace nsResourceTag {
namespace nsFontNumberTag {
enum _enTag {
    f_18x18_a = 38,
    f_18x18_b = 39,
    f_18x18_c = 40,
    f_20x18_a = 41,
    f_20x18_b = 42,
    f_20x20_a = 43,
    f_20x22_a = 44,
    f_22x22_a = 45,
    f_22x24_a = 46,
    f_26x26_a = 47,
    f_28x28_a = 48,
    f_32x32_a = 49,
    f_32x32_b = 50,
    f_38x38_a = 51,
    f_40x40_a = 52,
};
}  // namespace nsFontNumberTag
}  // namespace nsResourceTag

// The two alignment codes of the label factories. The first picks the
// anchor's x, the second its y (see NodeUtils).
enum _enTextVAlignType { TextVAlignLeft = 0, TextVAlignCenter = 1, TextVAlignRight = 2 };
enum _enTextHAlignType { TextHAlignTop = 0, TextHAlignCenter = 1, TextHAlignBottom = 2 };
