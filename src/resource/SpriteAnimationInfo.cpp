/*
 * Stores motions and frames, looks them up and copies them deeply. The add methods take raw
 * pointers into unique_ptr containers, so deleting a description frees its motions and their
 * frames. findEntry and frameAt return borrowed pointers that are valid only while the owner keeps
 * the object, whereas each clone is a raw pointer the caller must delete.
 */
#include "resource/SpriteAnimationInfo.h"

stAnimationMotionEntry::stAnimationMotionEntry(int startCount, int playLimit, std::string nextEntryName)
    : startCount(startCount), playLimit(playLimit), nextEntryName(std::move(nextEntryName)) {}

stAnimationMotionEntry::~stAnimationMotionEntry() = default;

void stAnimationMotionEntry::addAnimationMotionFrame(stAnimationMotionFrame* frame) {
    if (!frame) return;
    lastDelay = frame->delay;
    frames.emplace_back(frame);
}

const stAnimationMotionFrame* stAnimationMotionEntry::frameAt(int index) const {
    if (index < 0 || index >= frameCount()) return nullptr;
    return frames[static_cast<size_t>(index)].get();
}

stAnimationMotionEntry* stAnimationMotionEntry::clone() const {
    auto* copy = new stAnimationMotionEntry(startCount, playLimit, nextEntryName);
    copy->frames.reserve(frames.size());
    for (const auto& frame : frames) copy->frames.push_back(std::make_unique<stAnimationMotionFrame>(*frame));
    // Copied as it stands: it need not be the last frame's delay if the
    // frames were edited after they were added.
    copy->lastDelay = lastDelay;
    return copy;
}

stSpriteAnimationInfo::~stSpriteAnimationInfo() = default;

bool stSpriteAnimationInfo::addAnimationMotionEntry(const std::string& name, stAnimationMotionEntry* entry) {
    // Owned before anything else, so a refused entry is deleted on return: with a duplicate name
    // try_emplace does not move from `owned`. After a false result the caller's pointer is dead.
    std::unique_ptr<stAnimationMotionEntry> owned(entry);
    if (!owned) return false;
    return entries.try_emplace(name, std::move(owned)).second;
}

stAnimationMotionEntry* stSpriteAnimationInfo::findEntry(const std::string& name) const {
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : found->second.get();
}

int stSpriteAnimationInfo::frameCount() const {
    int total = 0;
    // No null test is needed for entries added through addAnimationMotionEntry, which rejects
    // null. Motions of 3 and 5 frames give 8.
    for (const auto& [name, entry] : entries) total += entry->frameCount();
    return total;
}

stSpriteAnimationInfo* stSpriteAnimationInfo::clone() const {
    auto* copy = new stSpriteAnimationInfo();
    for (const auto& [name, entry] : entries) copy->entries.emplace(name, entry->clone());
    return copy;
}
