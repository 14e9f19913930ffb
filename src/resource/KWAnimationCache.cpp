/*
 * Owns the descriptions in a sorted map and hands out clones, so a caller can change or delete its
 * copy without touching the stored one.
 */
#include "resource/KWAnimationCache.h"

bool KWAnimationCache::addSpriteAnimationInfo(const std::string& key, stSpriteAnimationInfo* info) {
    // Wrapped before the checks, so each way out frees it: for a key already present try_emplace
    // leaves the pointer unmoved, and it is deleted on return.
    std::unique_ptr<stSpriteAnimationInfo> owned(info);
    if (!owned) return false;
    return infos.try_emplace(key, std::move(owned)).second;
}

stSpriteAnimationInfo* KWAnimationCache::animationForKeyCache(const std::string& key) const {
    auto found = infos.find(key);
    if (found == infos.end()) return nullptr;
    return clone(found->second.get());
}

stSpriteAnimationInfo* KWAnimationCache::clone(const stSpriteAnimationInfo* info) {
    return info ? info->clone() : nullptr;
}

std::vector<std::string> KWAnimationCache::keys() const {
    std::vector<std::string> result;
    result.reserve(infos.size());
    for (const auto& [key, info] : infos) result.push_back(key);
    return result;
}

int KWAnimationCache::motionCount() const {
    int total = 0;
    // No null check is needed, as null descriptions are never stored.
    for (const auto& [key, info] : infos) total += info->entryCount();
    return total;
}

int KWAnimationCache::frameCount() const {
    int total = 0;
    for (const auto& [key, info] : infos) total += info->frameCount();
    return total;
}
