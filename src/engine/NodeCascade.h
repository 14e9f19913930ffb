#pragma once
// The colour and opacity pass-down of BaseNode and BaseSprite:
// plain engine nodes do not cascade them, so these bases copy them into
// their direct children themselves.
#include <cstdint>

#include "frost/core/Node.h"

namespace nsNodeCascade {
void setChildrenColor(frost::Node* parent, const frost::Rgb8& color);
void setChildrenOpacity(frost::Node* parent, uint8_t opacity);
// Gives a newly added child the parent's own colour and opacity.
void inheritColorAndOpacity(const frost::Node* parent, frost::Node* child);
}  // namespace nsNodeCascade
