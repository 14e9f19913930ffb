#include "frost/core/Renderer.h"

namespace frost {

Renderer::~Renderer() = default;

}  // namespace frost
