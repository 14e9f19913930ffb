#pragma once
// A full-window container: content size = the window (design) size, placed by
// its lower-left corner. It has no input handling of its own.
#include "frost/core/Node.h"

namespace frost {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

}  // namespace frost
