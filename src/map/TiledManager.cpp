#include "map/TiledManager.h"

#include <filesystem>

#include "engine/KWByteArray.h"
#include "engine/KWFileUtils.h"
#include "engine/Logger.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "map/MapFile.h"
#include "map/TiledMapInfo.h"

using nsKWEngine::KWByteArray;
using nsKWEngine::KWFileUtils;

namespace {
// The object keys the conversion reads, made once rather than per look-up.
const std::string kKey_x = "x";
const std::string kKey_y = "y";
const std::string kKey_width = "width";
const std::string kKey_height = "height";
const std::string kKey_special = "special";
}  // namespace

TiledManager::TiledManager() = default;

TiledManager::~TiledManager() { removeAllMapInfo(); }

void TiledManager::readMAP(const std::string& tmxPath) {
    // A path read twice ("tiled/fever_snow.tmx" is listed twice) goes through
    // the same steps; the entry cached first stays.
    const std::string name = MapFile::nameFor(tmxPath);
    if (name.empty()) {
        frost::log("[readMAP:TMX] no map file name for \"%s\"", tmxPath.c_str());
        return;
    }
    // Only a binary file among the packaged files counts; a copy in the
    // writable directory is read in its place, but never on its own.
    if (!frost::FileSystem::instance()->exists(name)) {
        frost::log("[%s_%d:%s] not find %s", "readMAP", 216, "TMX", name.c_str());
        readTMX(tmxPath);
        return;
    }
    frost::log("[%s_%d:%s] find %s", "readMAP", 221, "TMX", name.c_str());
    frost::log("!!!!! fullPath : %s", KWFileUtils::getFullPath(name, false).c_str());

    std::unique_ptr<stMapInfo> info = readBinary(name);
    if (!info) {
        frost::log("[readMAP:TMX] unusable %s, reading %s instead", name.c_str(), tmxPath.c_str());
        readTMX(tmxPath);
        return;
    }
    frost::log("!!!!! Save TiledMap : %s", tmxPath.c_str());
    cache(tmxPath, std::move(info));
}

std::unique_ptr<stMapInfo> TiledManager::readBinary(const std::string& name) {
    std::unique_ptr<KWByteArray> bytes(KWFileUtils::readByteArrayFile(name, true));
    if (!bytes) {
        frost::log("!!!!! Save null : %s", KWFileUtils::getFullPath(name, true).c_str());
        const frost::Data packaged = frost::FileSystem::instance()->readData(name);
        if (packaged.empty()) return nullptr;
        bytes = std::make_unique<KWByteArray>();
        bytes->writeBytes(reinterpret_cast<const char*>(packaged.bytes()), static_cast<uint32_t>(packaged.size()));
    }
    return MapFile::read(*bytes);
}

std::unique_ptr<stMapInfo> TiledManager::convertFile(const std::string& tmxPath) {
    auto* tmx = new TiledMapInfo();
    const bool parsed = tmx->initWithTMXFile(tmxPath);
    std::unique_ptr<stMapInfo> info = parsed ? convert(*tmx) : nullptr;
    tmx->release();
    if (!parsed)
        frost::log("[readTMX:TMX] can not parse %s", tmxPath.c_str());
    else if (!info)
        frost::log("[readTMX:TMX] %s is not a usable map", tmxPath.c_str());
    return info;
}

void TiledManager::readTMX(const std::string& tmxPath) {
    if (hasMapInfo(tmxPath)) return;
    std::unique_ptr<stMapInfo> info = convertFile(tmxPath);
    if (!info) return;
    const std::string name = MapFile::nameFor(tmxPath);
    if (!name.empty()) writeBinary(name, *info);
    cache(tmxPath, std::move(info));
}

std::unique_ptr<stMapInfo> TiledManager::convert(const TiledMapInfo& tmx) {
    auto info = std::make_unique<stMapInfo>();
    // The sizes are finite floats; a width beyond the int range is refused
    // by the header test anyway.
    const auto columns = static_cast<double>(tmx.mapSize.width);
    const int width = columns >= 0 && columns <= stMapInfo::MAX_WIDTH ? static_cast<int>(columns) : -1;
    const auto rows = static_cast<double>(tmx.mapSize.height);
    const int height = rows >= 0 && rows <= 1e9 ? static_cast<int>(rows) : -1;
    if (!info->reset(width, height, tmx.tileSize.width, tmx.tileSize.height)) return nullptr;

    for (const TiledObjectGroup* group : tmx.objectGroups) {
        for (const auto& object : group->objects) {
            stMapObjectInfo placed;
            placed.x = frost::valueAt(object, kKey_x).toFloat();
            placed.y = frost::valueAt(object, kKey_y).toFloat();
            placed.width = frost::valueAt(object, kKey_width).toFloat();
            placed.height = frost::valueAt(object, kKey_height).toFloat();
            const frost::Value& special = frost::valueAt(object, kKey_special);
            placed.special = special.isNull() ? 0 : special.toInt();
            info->addObject(placed);
        }
    }
    return info;
}

void TiledManager::writeBinary(const std::string& name, const stMapInfo& info) {
    // Relative to the process's current directory, and only into a "map/"
    // folder that is already there: running the game from the asset root
    // with one produces the binary files to ship. Without one (the usual
    // start, from anywhere) there is nothing wrong, so one quiet line.
    const std::string folder = name.substr(0, name.rfind('/') + 1);
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        nsKWEngine::Logger::getInstance()->d("TMX", "can not create file %s: no %s folder here", name.c_str(),
                                             folder.c_str());
        return;
    }
    KWByteArray bytes;
    MapFile::write(info, bytes);
    KWFileUtils::writeByreArrayFile(name, &bytes, false);
}

bool TiledManager::bake(const std::string& tmxPath, const std::string& outFile) {
    const std::unique_ptr<stMapInfo> info = convertFile(tmxPath);
    if (!info) return false;
    KWByteArray bytes;
    MapFile::write(*info, bytes);
    return frost::FileSystem::instance()->writeData(outFile, bytes.getBuffer2(), bytes.getWriterIndex());
}

void TiledManager::cache(const std::string& tmxPath, std::unique_ptr<stMapInfo> info) {
    maps_.emplace(tmxPath, std::move(info));
}

stMapInfo* TiledManager::getMapInfo(const std::string& tmxPath) {
    frost::log("@@ map getMapInfo %s", tmxPath.c_str());
    const auto it = maps_.find(tmxPath);
    if (it == maps_.end()) {
        frost::log("@@ map getMapInfo error");
        return nullptr;
    }
    return it->second.get();
}

void TiledManager::removeMapInfo(const std::string& tmxPath) { maps_.erase(tmxPath); }

void TiledManager::removeAllMapInfo() { maps_.clear(); }
