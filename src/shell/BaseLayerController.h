#pragma once
// Knows the layer and window classes behind the layer ids; the layer
// manager hands every request by id to it. The base knows none.

class BaseLayer;

class BaseLayerController {
public:
    BaseLayerController() = default;
    virtual ~BaseLayerController() = default;
    BaseLayerController(const BaseLayerController&) = delete;
    BaseLayerController& operator=(const BaseLayerController&) = delete;

    // A new autoreleased layer for the id, or null.
    virtual BaseLayer* getLayerByID(int /*id*/, void* /*data*/) { return nullptr; }
    virtual void addWaitngPopupLayer() {}
    virtual void removeWaitngPopupLayer() {}
};
