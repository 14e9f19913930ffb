#pragma once
// Reference-counted base of every engine object.
//
// An object starts with a count of 1. create() functions hand the object to
// the current autorelease pool, which gives that reference back once the frame
// is over; whoever wants to keep the object retains it (a parent retains its
// children). An object that was never autoreleased and still has a count of 1
// may also be destroyed with a plain delete.
#include <cstdint>

namespace frost {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Puts the object in the current autorelease pool and returns it.
    Object* autorelease();

    unsigned referenceCount() const { return refCount_; }
    // Process-wide count of live objects, for leak checks in tests.
    static long liveObjects();

    // A registry that refers to objects without owning them (the scheduler's
    // callback targets) marks them, and its observer hears of their
    // destruction so it never calls a dead object. One observer per process.
    using DestructionObserver = void (*)(Object* dying);
    static void setDestructionObserver(DestructionObserver observer);
    void watchDestruction() { watched_ = true; }

private:
    unsigned refCount_ = 1;
    bool watched_ = false;
};

// Typed form of autorelease for create() functions: `return autoreleased(p);`.
template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

// Retains in the constructor and releases in the destructor: keeps an object
// alive across a call that may drop the last other reference to it.
template <typename T>
class RetainGuard {
public:
    explicit RetainGuard(T* object) : object_(object) { if (object_) object_->retain(); }
    RetainGuard(const RetainGuard&) = delete;
    RetainGuard& operator=(const RetainGuard&) = delete;
    ~RetainGuard() { if (object_) object_->release(); }
    T* get() const { return object_; }
private:
    T* object_;
};

}  // namespace frost
