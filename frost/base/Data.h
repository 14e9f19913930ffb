/*
 * Wraps a byte vector so that a copy duplicates the bytes and a move hands the buffer over.
 */
#pragma once
// An owned, movable byte buffer.
#include <cstddef>
#include <vector>

namespace frost {

class Data {
public:
    Data() = default;
    explicit Data(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    // Copies the range, so the caller may free or reuse its own buffer afterwards.
    Data(const unsigned char* bytes, std::size_t size) : bytes_(bytes, bytes + size) {}

    const unsigned char* bytes() const { return bytes_.data(); }
    unsigned char* bytes() { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    const std::vector<unsigned char>& vector() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace frost
