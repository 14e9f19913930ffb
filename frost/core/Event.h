#pragma once
// The event passed to listener callbacks. The game only passes it on.
#include <string>

namespace frost {

class Touch;

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type type() const { return type_; }

private:
    Type type_;
};

class CustomEvent : public Event {
public:
    CustomEvent(std::string name, void* userData) : Event(Type::CUSTOM), name_(std::move(name)), userData_(userData) {}
    const std::string& eventName() const { return name_; }
    void* userData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

}  // namespace frost
