#pragma once
// The pool that gives back the references of autoreleased objects. The scene
// runner drains it once per frame, after drawing, so an object created in a
// frame lives at least until that frame ends.
#include <vector>

namespace frost {

class Object;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Object* object);
    // Releases every object added so far, once per add. Objects autoreleased
    // by destructors during the drain are released in the same drain.
    void drain();
    bool contains(const Object* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Object*> objects_;
    bool draining_ = false;
};

}  // namespace frost
