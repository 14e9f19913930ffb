/*
 * Splits a frame name into its stem and its index, after dropping a ".png" ending.
 */
#include "FrameRequest.h"

#include <cctype>

namespace assetgen {

FrameRequest FrameRequest::parse(const std::string& name) {
    FrameRequest request;
    request.name = name;
    std::string base = name;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    const size_t n = base.size();
    // Only an underscore followed by exactly two digits counts: "run_07" gives index 7, while
    // "run_7" and "run_123" stay whole with index -1.
    if (n >= 3 && base[n - 3] == '_' && std::isdigit(static_cast<unsigned char>(base[n - 2])) &&
        std::isdigit(static_cast<unsigned char>(base[n - 1]))) {
        request.index = (base[n - 2] - '0') * 10 + (base[n - 1] - '0');
        request.stem = base.substr(0, n - 3);
    } else {
        request.stem = base;
    }
    return request;
}

}  // namespace assetgen
