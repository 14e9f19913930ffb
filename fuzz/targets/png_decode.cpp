// PNG decoding of outside bytes: decoded or refused, never a huge buffer.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "frost/render/Image.h"

// Decodes each input as a picture and checks the accepted ones for side length and buffer size.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    frost::Image image;
    if (!image.decode(data, size)) return 0;
    // Four bytes per pixel, widened before multiplying: a 3 by 2 picture must hold 24 bytes.
    const std::size_t expected = std::size_t(image.width()) * std::size_t(image.height()) * 4;
    if (image.width() > frost::Image::MAX_SIDE || image.height() > frost::Image::MAX_SIDE)
        fuzzsupport::finding("a picture larger than a texture was decoded");
    if (image.pixels().size() != expected) fuzzsupport::finding("pixel buffer and size disagree");
    return 0;
}
