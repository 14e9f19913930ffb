#pragma once
// The process-wide store of animation descriptions by key ("plist/c_tavo.plist",
// "COIN_GOLD", ...). Descriptions are registered while the loading screen runs
// and stay until shut-down; every animated object asks for its own copy.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "resource/SpriteAnimationInfo.h"

class KWAnimationCache : public nsKWEngine::Singleton<KWAnimationCache> {
public:
    KWAnimationCache() = default;
    ~KWAnimationCache() = default;

    // Takes ownership of the description. When the key is present already
    // the cache keeps the description it has and deletes this one. Returns
    // whether the description was stored; a null one is ignored.
    bool addSpriteAnimationInfo(const std::string& key, stSpriteAnimationInfo* info);

    // A new deep copy of the description under the key (owned by the
    // caller), or null when the key is absent.
    stSpriteAnimationInfo* animationForKeyCache(const std::string& key) const;

    // The deep copy used above; null for null.
    static stSpriteAnimationInfo* clone(const stSpriteAnimationInfo* info);

    bool hasKey(const std::string& key) const { return infos.count(key) != 0; }
    // Keys in byte-wise order.
    std::vector<std::string> keys() const;
    // Totals over every description: descriptions, motions and frames.
    int descriptionCount() const { return static_cast<int>(infos.size()); }
    int motionCount() const;
    int frameCount() const;

private:
    std::map<std::string, std::unique_ptr<stSpriteAnimationInfo>> infos;
};
