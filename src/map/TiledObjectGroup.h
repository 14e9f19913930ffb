#pragma once
// One object group of a TMX map: its offset and its objects, each a map of
// attribute and property values, in document order.
#include <string>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"
#include "frost/base/Value.h"

class TiledObjectGroup : public frost::Object {
public:
    TiledObjectGroup() = default;
    ~TiledObjectGroup() override = default;

    // The first object whose "name" reads as `name`, else an empty map.
    frost::ValueMap getObject(const std::string& name) const;
    // The group property, or a null value.
    frost::Value getProperty(const std::string& name) const;

    std::string groupName;
    frost::Vec2 positionOffset;   // pixels: the group's x and y times the tile size
    frost::ValueMap properties;
    std::vector<frost::ValueMap> objects;
};
