#pragma once
// The quick way through the PNGs the game ships: 8-bit RGBA, not
// interlaced, with no chunk that could change the pixels (gamma, colour
// profile, chromaticities). libspng decodes them straight into a buffer of
// the exact size, noticeably quicker than libpng's row-by-row reader, and
// the rows are then premultiplied. Anything else - another colour type or
// depth, interlacing, a pixel-changing chunk, damage of any kind - is left
// to libpng, which reads every PNG and words the errors.
#include <cstddef>
#include <vector>

namespace frost::png_fast {

// Premultiplied RGBA rows, top first (as Image keeps them), into `pixels`,
// and the size. False when the file is not one this path takes; `pixels` is
// then unspecified. `maxSide` bounds both sides (pixels) before anything
// is allocated.
bool decodeRgba8(const unsigned char* bytes, std::size_t length, int maxSide, std::vector<unsigned char>& pixels,
                 int& width, int& height);

}  // namespace frost::png_fast
