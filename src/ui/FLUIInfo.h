#pragma once
// A bundle of node properties (tag, z-order, anchor, position, visibility)
// applied to a node in one call.
#include <string>

#include "frost/core/Node.h"

struct FLUIInfo {
    int tag = -1;     // -1 leaves the node's tag alone
    int zOrder = 0;   // 0 leaves the node's z-order alone
    frost::Vec2 anchor;
    frost::Vec2 position;  // points
    std::string name;      // carried along; apply() does not use it
    bool visible = true;

    FLUIInfo() = default;
    FLUIInfo(int tag, int zOrder, frost::Vec2 anchor, frost::Vec2 position, std::string name)
        : tag(tag), zOrder(zOrder), anchor(anchor), position(position), name(std::move(name)) {}
    FLUIInfo(int tag, int zOrder) : tag(tag), zOrder(zOrder) {}
    FLUIInfo(int tag, std::string name) : tag(tag), name(std::move(name)) {}
    FLUIInfo(int tag, frost::Vec2 anchor, frost::Vec2 position, std::string name, bool visible)
        : tag(tag), anchor(anchor), position(position), name(std::move(name)), visible(visible) {}
    FLUIInfo(int tag, frost::Vec2 anchor, frost::Vec2 position, std::string name)
        : tag(tag), anchor(anchor), position(position), name(std::move(name)) {}
    FLUIInfo(frost::Vec2 anchor, frost::Vec2 position, std::string name)
        : anchor(anchor), position(position), name(std::move(name)) {}
    explicit FLUIInfo(std::string name) : name(std::move(name)) {}

    void apply(frost::Node* node) const;
};
