#pragma once
// Root of a screen: content size = the window (design) size, placed by its
// lower-left corner at (0, 0).
#include "frost/core/Node.h"

namespace frost {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace frost
