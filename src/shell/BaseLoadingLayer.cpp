/*
 * Makes one loader when the layer is initialised, gives it a function for reading maps, and writes
 * a log line for each report the loader sends back to this layer.
 */
#include "shell/BaseLoadingLayer.h"

#include "engine/Logger.h"
#include "map/TiledManager.h"
#include "resource/ResourceLoader.h"

namespace {
nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }
}  // namespace

BaseLoadingLayer::~BaseLoadingLayer() { delete loader; }

bool BaseLoadingLayer::init() {
    if (!BaseLayer::init()) return false;
    if (!loader) {
        // Made only while the pointer is null, so a repeated init keeps the loader already owned
        // instead of leaking it.
        loader = new ResourceLoader(this);
        loader->setMapReader([](const std::string& tmxPath) {
            TiledManager::getInstance()->readMAP(tmxPath);
            // Success is judged by the cache: the result is true only if the path has map info
            // after the read.
            return TiledManager::getInstance()->hasMapInfo(tmxPath);
        });
    }
    return true;
}

void BaseLoadingLayer::onResourceLoadingProgressStart(const std::string& resourceName, float progress, float delta) {
    logger()->__Log__("[%s_%d:%s] @@ Start resourceName : %s, progress : %f, delta : %f",
                      "onResourceLoadingProgressStart", 34, "Loading", resourceName.c_str(), progress, delta);
}

void BaseLoadingLayer::onResourceLoadingProgressEnd(const std::string& resourceName, float progress, float delta) {
    logger()->__Log__("[%s_%d:%s] @@ End resourceName : %s, progress : %f, delta : %f", "onResourceLoadingProgressEnd",
                      39, "Loading", resourceName.c_str(), progress, delta);
}

void BaseLoadingLayer::onResourceLoadingDone() {
    logger()->__Log__("[%s_%d:%s] @@ done", "onResourceLoadingDone", 44, "Loading");
}
