/*
 * Answers name lookups on a parsed group; objects are scanned in stored order, so each getObject
 * call is a linear pass.
 */
#include "map/TiledObjectGroup.h"

frost::ValueMap TiledObjectGroup::getObject(const std::string& name) const {
    for (const auto& object : objects) {
        if (frost::valueAt(object, "name").toString() == name) return object;
    }
    return {};
}

frost::Value TiledObjectGroup::getProperty(const std::string& name) const {
    return frost::valueAt(properties, name);
}
