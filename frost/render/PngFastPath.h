#pragma once
// The quick way through the PNGs the game ships: 8-bit RGBA, not
// interlaced, nothing but IHDR, IDAT, IEND and text or time chunks. The
// pixel data is inflated in one go with libdeflate (several times quicker
// than zlib's stream) into a buffer of the exact size, then unfiltered row
// by row, each premultiplied as soon as the next row no longer needs
// it. Anything else - another colour type or depth, a chunk that could
// change the pixels (gamma, colour profile, transparency), a bad CRC, a
// stream of the wrong length - is left to libpng, which reads every PNG and
// words the errors.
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
