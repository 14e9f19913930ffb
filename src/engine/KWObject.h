#pragma once
// Base of the in-house classes: an engine reference-counted object that can
// hand out itself through the IObject interface.
#include "frost/base/Object.h"

namespace nsKWEngine {

class IObject {
public:
    virtual ~IObject() = default;
    virtual IObject* getSelf() = 0;
};

// frost::Object comes first so that member-function pointers of derived
// classes can be cast to frost::Object member pointers and called.
class KWObject : public frost::Object, public IObject {
public:
    KWObject() = default;
    ~KWObject() override = default;
    KWObject* getSelf() override { return this; }
};

}  // namespace nsKWEngine
