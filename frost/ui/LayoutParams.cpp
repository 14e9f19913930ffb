/*
 * Creates linear layout parameters, autoreleased, so whoever keeps them must retain them.
 */
#include "frost/ui/LayoutParams.h"

namespace frost::ui {

LinearLayoutParams* LinearLayoutParams::create() { return autoreleased(new LinearLayoutParams()); }

}  // namespace frost::ui
