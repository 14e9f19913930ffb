#pragma once
// One process-wide instance of T, created on first use.
//
// Managers, tables, caches and dispatchers derive from Singleton<Self>. The
// application deletes them at shut-down with a plain delete (or
// destroyInstance()); the destructor forgets the instance, so a later
// getInstance() builds a fresh object instead of handing out a dead one.
// Main thread only: there is no locking.

namespace nsKWEngine {

template <typename T>
class Singleton {
public:
    static T* getInstance() {
        if (!instance_) {
            T* created = new T();
            instance_ = created;
            base_ = created;
        }
        return instance_;
    }

    // True while an instance exists (does not create one).
    static bool hasInstance() { return instance_ != nullptr; }

    // Deletes the instance, if any; getInstance() afterwards creates a new one.
    static void destroyInstance() {
        T* doomed = instance_;
        instance_ = nullptr;
        base_ = nullptr;
        delete doomed;
    }

protected:
    Singleton() = default;
    ~Singleton() {
        // `base_` is compared instead of `instance_` because the derived part
        // of the object is already gone when this destructor runs.
        if (base_ == this) {
            instance_ = nullptr;
            base_ = nullptr;
        }
    }

public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    inline static T* instance_ = nullptr;
    inline static Singleton* base_ = nullptr;
};

}  // namespace nsKWEngine
