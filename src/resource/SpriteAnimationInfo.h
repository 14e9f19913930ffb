#pragma once
// The animation description of one animated object: named motions, each a
// list of frames with their delays, a play limit and an optional motion to
// chain to. Descriptions are built in code (ResourceHelper), kept in the
// animation cache and copied for every object that plays them.
//
// Ownership is plain: a description owns its motions, a motion its frames.
// The records are not copyable; clone() makes the deep copy.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One frame of a motion.
struct stAnimationMotionFrame {
    // Values of `type`.
    static constexpr int TYPE_IMAGE_FILE = 1;    // `name` is an image file shown as the texture
    static constexpr int TYPE_SPRITE_FRAME = 2;  // `name` is a sprite-frame name of the frame cache

    stAnimationMotionFrame() = default;
    stAnimationMotionFrame(int type, std::string name, float delay)
        : type(type), name(std::move(name)), delay(delay) {}

    int type = TYPE_SPRITE_FRAME;
    std::string name;
    float delay = 0;  // seconds the frame is shown
};

// One named motion: frames in play order, owned.
struct stAnimationMotionEntry {
    // playLimit: passes before the motion stops; 0 or negative repeats
    // without end. nextEntryName: motion started when this one stops ("" for
    // none).
    stAnimationMotionEntry(int startCount, int playLimit, std::string nextEntryName);
    stAnimationMotionEntry(const stAnimationMotionEntry&) = delete;
    stAnimationMotionEntry& operator=(const stAnimationMotionEntry&) = delete;
    ~stAnimationMotionEntry();

    // Appends the frame, taking ownership, and copies its delay into
    // lastDelay. A null frame is ignored.
    void addAnimationMotionFrame(stAnimationMotionFrame* frame);

    // The frame at index, or null outside 0 ... frameCount() - 1.
    const stAnimationMotionFrame* frameAt(int index) const;
    int frameCount() const { return static_cast<int>(frames.size()); }
    // True when the motion stops after playLimit passes.
    bool isLimited() const { return playLimit > 0; }
    // A new deep copy, owned by the caller.
    stAnimationMotionEntry* clone() const;

    std::vector<std::unique_ptr<stAnimationMotionFrame>> frames;
    float lastDelay = 0;  // seconds; the delay of the frame added last
    int startCount = 0;
    int playLimit = 0;
    std::string nextEntryName;
};

// The description of one animated object: motions by name (byte-wise order).
struct stSpriteAnimationInfo {
    stSpriteAnimationInfo() = default;
    stSpriteAnimationInfo(const stSpriteAnimationInfo&) = delete;
    stSpriteAnimationInfo& operator=(const stSpriteAnimationInfo&) = delete;
    ~stSpriteAnimationInfo();

    // Stores the entry under the name and takes ownership, unless the name is
    // already present: then the first entry stays and this one is deleted.
    // Returns whether the entry was stored. A null entry is ignored.
    bool addAnimationMotionEntry(const std::string& name, stAnimationMotionEntry* entry);

    // The motion of that name, or null.
    stAnimationMotionEntry* findEntry(const std::string& name) const;
    int entryCount() const { return static_cast<int>(entries.size()); }
    // Frames of all motions together.
    int frameCount() const;
    // A new deep copy, owned by the caller.
    stSpriteAnimationInfo* clone() const;

    std::map<std::string, std::unique_ptr<stAnimationMotionEntry>> entries;
};
