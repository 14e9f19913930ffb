#pragma once
// The cache of map chunks, keyed by TMX path ("tiled/01_003.tmx").
//
// The loading screen fills it, one readMAP per chunk; runs read it with
// getMapInfo. A chunk comes from its binary file "map/<base name>.map" when
// the packaged files hold one and it is usable (a copy of that name in the
// writable directory is read in its place); otherwise the TMX file is
// converted and the binary file written to "map/" under the process's
// current directory, when that folder exists (a conversion by hand: run
// from the asset root with one); without it one debug line says so. The
// build bakes every chunk into the pack's map/ (tools/mapbake), so a
// normal start reads no TMX. Entries are never replaced
// once cached.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/Singleton.h"
#include "map/MapInfo.h"

class TiledMapInfo;

class TiledManager : public nsKWEngine::Singleton<TiledManager> {
public:
    TiledManager();
    ~TiledManager();

    // Caches the chunk, from its binary file when the packaged files have one
    // and it is usable, else from the TMX file.
    void readMAP(const std::string& tmxPath);
    // Converts the TMX file into the cache and writes its binary file. Does
    // nothing for a cached path; caches nothing (logged) when the file does
    // not parse or has no usable header.
    void readTMX(const std::string& tmxPath);
    // The cached chunk (still owned by the cache), or null.
    stMapInfo* getMapInfo(const std::string& tmxPath);
    void removeMapInfo(const std::string& tmxPath);
    void removeAllMapInfo();

    bool hasMapInfo(const std::string& tmxPath) const { return maps_.count(tmxPath) != 0; }
    std::size_t getMapInfoCount() const { return maps_.size(); }

    // Converts the TMX file and writes its binary file to `outFile` (any
    // path), as readTMX would write it; the cache is left alone. The build
    // bakes the packaged chunks with it. False (logged) when the chunk does
    // not convert or the file cannot be written.
    static bool bake(const std::string& tmxPath, const std::string& outFile);

    // The compact form of a parsed TMX model, or null (logged) when its
    // header cannot make a chunk.
    static std::unique_ptr<stMapInfo> convert(const TiledMapInfo& tmx);

private:
    // The TMX file parsed and converted, or null (logged).
    static std::unique_ptr<stMapInfo> convertFile(const std::string& tmxPath);
    // The binary file's bytes decoded, or null when there is none or it is
    // unusable.
    std::unique_ptr<stMapInfo> readBinary(const std::string& name);
    void writeBinary(const std::string& name, const stMapInfo& info);
    void cache(const std::string& tmxPath, std::unique_ptr<stMapInfo> info);

    std::map<std::string, std::unique_ptr<stMapInfo>> maps_;
};
