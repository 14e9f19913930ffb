/*
 * Counts references, destroys an object when the last one goes, and holds the pool that gives
 * references back later. autorelease() leaves the count unchanged: the pool takes over the
 * caller's reference, and drain() releases it once for each time the object was added.
 */
#include "frost/base/Object.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "frost/base/AutoreleasePool.h"

namespace frost {

namespace {
std::atomic<long> g_liveObjects{0};
Object::DestructionObserver g_destructionObserver = nullptr;
}  // namespace

Object::Object() { ++g_liveObjects; }

Object::~Object() {
    --g_liveObjects;
    // Derived destructors have already run, so the observer may use the pointer as a key but not
    // as its former derived type.
    if (watched_ && g_destructionObserver) g_destructionObserver(this);
}

void Object::setDestructionObserver(DestructionObserver observer) { g_destructionObserver = observer; }

void Object::retain() {
    assert(refCount_ > 0 && "retain of a destroyed object");
    ++refCount_;
}

void Object::release() {
    assert(refCount_ > 0 && "release of a destroyed object");
    if (--refCount_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

long Object::liveObjects() { return g_liveObjects.load(); }

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Object* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // A destructor that calls drain() returns here, and the outer loop handles whatever was added.
    if (draining_) return;
    draining_ = true;
    // Destructors may autorelease further objects; keep going until empty.
    while (!objects_.empty()) {
        std::vector<Object*> batch;
        batch.swap(objects_);
        for (Object* object : batch) object->release();
    }
    draining_ = false;
}

bool AutoreleasePool::contains(const Object* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace frost
