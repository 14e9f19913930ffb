#pragma once
// Base of loading screens: a layer that owns a ResourceLoader with itself as
// listener, and logs the loader's reports. The concrete loading screen
// queues its tasks, starts the loader and overrides the reports to move its
// bar and change scene when all is loaded.
//
// The loader is made at creation and deleted with the layer; deleting it
// also stops its per-frame step, so a loading screen that goes away before
// the end leaves nothing scheduled behind. Map tasks read their chunks into
// the map cache (TiledManager).
#include <string>

#include "shell/BaseLayer.h"
#include "resource/ResourceLoaderListener.h"

class ResourceLoader;

class BaseLoadingLayer : public BaseLayer, public ResourceLoaderListener {
public:
    BaseLoadingLayer() = default;
    ~BaseLoadingLayer() override;

    // BaseLayer's creation, then the loader.
    bool init() override;

    // Log lines "[<function>_<line>:Loading] @@ ..." with the report's values.
    void onResourceLoadingProgressStart(const std::string& resourceName, float progress, float delta) override;
    void onResourceLoadingProgressEnd(const std::string& resourceName, float progress, float delta) override;
    void onResourceLoadingDone() override;

    ResourceLoader* getLoader() const { return loader; }

protected:
    ResourceLoader* loader = nullptr;  // owned
};
