#pragma once
// A named event with an untyped payload, delivered by a KWEventDispatcher.
//
// A sender creates the event with new and hands it to dispatchEvent, which
// delivers it to every listener of the name and then destroys it. The
// payload stays the sender's: the event never frees it. Payload forms:
// null, a small integer carried in the pointer itself (flag), the address of
// a KWByteArray or of one value on the sender's stack, a record handed over
// to the listener, or a record the sender keeps.
#include <cstdint>
#include <string>

#include "engine/KWObject.h"

namespace nsKWEngine {

class KWByteArray;
class KWEventDispatcher;

class KWEvent : public KWObject {
public:
    explicit KWEvent(const std::string& name, void* data = nullptr) : name(name), data(data) {}
    ~KWEvent() override = default;

    const std::string& getName() const { return name; }
    void* getData() const { return data; }
    // The dispatcher delivering the event (null before delivery).
    KWEventDispatcher* getDispatcher() const { return dispatcher; }

    // Flag payloads: a small integer carried in the pointer value.
    static void* flagData(intptr_t flag) { return reinterpret_cast<void*>(flag); }
    intptr_t getFlag() const { return reinterpret_cast<intptr_t>(data); }
    // Byte-array payloads: read from the array's read position, in the
    // order the sender wrote; do not keep the pointer.
    KWByteArray* getByteArray() const { return static_cast<KWByteArray*>(data); }

    std::string name;
    KWEventDispatcher* dispatcher = nullptr;
    void* data = nullptr;
};

}  // namespace nsKWEngine
