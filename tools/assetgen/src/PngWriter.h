#pragma once
// PNG output through libpng: 8-bit RGBA, no time stamp or text chunks, so the
// same pixels always give the same file.
#include <cstdint>
#include <string>

namespace assetgen {

// rgba holds width * height * 4 straight-alpha bytes, rows top to bottom.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

}  // namespace assetgen
