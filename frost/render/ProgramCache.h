#pragma once
// The engine's programs, built once and shared by name.
//
// The standard programs are made on first request. After the GL context was
// recreated, rebuildAll() rebuilds every program in the cache from its
// sources (the engine's own; the game rebuilds programs it made itself when
// it hears EVENT_GRAPHICS_RESTORED).
#include <map>
#include <string>

namespace frost {

class ShaderProgram;

enum class StandardProgram {
    POSITION_TEXTURE_COLOR,      // sprites: world-space quads, the projection only
    POSITION_TEXTURE_COLOR_MVP,  // the same with u_modelView
    POSITION_COLOR,              // untextured geometry
};

class ProgramCache {
public:
    static ProgramCache& instance();

    // Null only when the driver refuses the standard sources (logged);
    // without a context the program is kept unbuilt until first use.
    ShaderProgram* standard(StandardProgram which);
    // A program added under `key`, or null.
    ShaderProgram* find(const std::string& key) const;
    // Retained; replaces (and releases) a program of the same key.
    void add(const std::string& key, ShaderProgram* program);

    // Rebuilds every cached program in the current context.
    void rebuildAll();
    // Deletes the programs' GL objects (the context is about to end on
    // purpose); they are built again when next used in a new context.
    void releaseGlObjects();
    // Releases every program (tests).
    void clear();

    ~ProgramCache();

private:
    ProgramCache() = default;
    std::map<std::string, ShaderProgram*> programs_;
};

// The engine's standard sprite program (what a sprite draws with by default).
ShaderProgram* standardSpriteProgram();

}  // namespace frost
