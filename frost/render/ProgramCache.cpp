/*
 * Keeps shader programs by key, holding one reference for each entry, and makes the standard ones
 * when they are first asked for. standard() looks its key up, and on a miss creates the program
 * from built-in sources and adds it. Around a change of GL context the entries stay in place:
 * releaseGlObjects() drops their GL side beforehand, and rebuildAll() or a later ensureBuilt()
 * restores it in the same objects, so pointers held elsewhere stay good. The map has no lock of
 * its own.
 */
#include "frost/render/ProgramCache.h"

#include "frost/base/Log.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/Shaders.h"

namespace frost {

namespace {

// The value after the switch must match the fallback in sourcesOf, or a program would be cached
// under another one's key.
const char* keyOf(StandardProgram which) {
    switch (which) {
        case StandardProgram::POSITION_TEXTURE_COLOR: return "frost.positionTextureColor";
        case StandardProgram::POSITION_TEXTURE_COLOR_MVP: return "frost.positionTextureColorMvp";
        case StandardProgram::POSITION_COLOR: return "frost.positionColor";
    }
    return "frost.positionTextureColor";
}

struct Sources {
    const char* vertex;
    const char* fragment;
};

Sources sourcesOf(StandardProgram which) {
    switch (which) {
        case StandardProgram::POSITION_TEXTURE_COLOR: return {shaders::SPRITE_VERT_NO_MVP, shaders::SPRITE_FRAG};
        case StandardProgram::POSITION_TEXTURE_COLOR_MVP: return {shaders::SPRITE_VERT, shaders::SPRITE_FRAG};
        case StandardProgram::POSITION_COLOR: return {shaders::COLOR_VERT, shaders::COLOR_FRAG};
    }
    return {shaders::SPRITE_VERT_NO_MVP, shaders::SPRITE_FRAG};
}

}  // namespace

ProgramCache& ProgramCache::instance() {
    static ProgramCache cache;
    return cache;
}

ProgramCache::~ProgramCache() {
    // At process exit the context is gone; only the objects are released.
    for (auto& entry : programs_) {
        // Has to come first, as release() may delete the object.
        entry.second->reset();
        entry.second->release();
    }
}

ShaderProgram* ProgramCache::standard(StandardProgram which) {
    const std::string key = keyOf(which);
    if (ShaderProgram* found = find(key)) {
        // An entry can be present but unbuilt, for instance after releaseGlObjects().
        found->ensureBuilt();
        return found;
    }
    const Sources sources = sourcesOf(which);
    ShaderProgram* program = ShaderProgram::create(sources.vertex, sources.fragment);
    // A failure is not cached, so the next request tries again.
    if (!program) {
        log("ProgramCache: standard program %s failed to build", key.c_str());
        return nullptr;
    }
    // The cache takes its own reference here. The caller gets a borrowed pointer and must retain
    // it to keep it past a replacement or clear().
    add(key, program);
    return program;
}

ShaderProgram* ProgramCache::find(const std::string& key) const {
    auto found = programs_.find(key);
    return found == programs_.end() ? nullptr : found->second;
}

void ProgramCache::add(const std::string& key, ShaderProgram* program) {
    if (!program) return;
    // Retained before the old entry is released, so adding the same program under its own key
    // again cannot destroy it.
    program->retain();
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        found->second->release();
        found->second = program;
        return;
    }
    programs_.emplace(key, program);
}

void ProgramCache::rebuildAll() {
    for (auto& [key, program] : programs_) {
        // Copies, so that neither reset() nor compile() can alter the text being compiled.
        const std::string vertex = program->vertexSource();
        const std::string fragment = program->fragmentSource();
        program->reset();
        if (!program->compile(vertex, fragment) || !program->link()) {
            log("ProgramCache: %s did not rebuild", key.c_str());
            // A program that fails stays in the cache, and the rest are still rebuilt.
            continue;
        }
        // Uniform locations belong to a linked program, so this must follow link().
        program->refreshUniforms();
    }
}

void ProgramCache::releaseGlObjects() {
    for (auto& entry : programs_) entry.second->releaseGlObjects();
}

void ProgramCache::clear() {
    // Drops just the cache's reference; a program retained elsewhere lives on, while the next
    // standard() call makes a new one.
    for (auto& entry : programs_) entry.second->release();
    programs_.clear();
}

ShaderProgram* standardSpriteProgram() {
    return ProgramCache::instance().standard(StandardProgram::POSITION_TEXTURE_COLOR);
}

}  // namespace frost
