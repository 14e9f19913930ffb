#pragma once
// Owner of one GL program state built from the standard sprite vertex shader
// and a fragment shader of the game's own. The state is what a sprite is given
// to draw with the effect. When the graphics context is recreated (the app
// came back to the foreground after losing it) the program is compiled and
// linked again from the kept fragment source; the state keeps its uniform
// values across that rebuild, so sprites go on drawing the same effect.
//
// Not an engine node: the owner (an action or a trail sprite) holds it by
// pointer and deletes it.
#include <string>

namespace frost {
class CustomEventListener;
class ProgramState;
class Sprite;
}  // namespace frost

class ShaderNode {
public:
    ShaderNode();
    virtual ~ShaderNode();
    ShaderNode(const ShaderNode&) = delete;
    ShaderNode& operator=(const ShaderNode&) = delete;

    // Kept for sprites that would follow a target; nothing needs it yet.
    virtual void setTarget(frost::Sprite* /*target*/) {}

    // Builds the program from the standard vertex shader and the source, and
    // takes its program state. True when a state exists; false (with a log
    // line) when the source does not compile or link.
    bool initGLProgramState2(const std::string& fragmentSource);
    // The same with the fragment source read from a file (resolved by the
    // engine's file search). False when the file is missing or empty.
    bool initGLProgramState(const std::string& fileName);

    // Null until a program was built.
    frost::ProgramState* getGLProgramState() const { return programState; }
    const std::string& getFragmentSource() const { return fragmentSource; }

protected:
    // Re-links the program after the graphics context was recreated.
    void rebuildProgram();

    frost::ProgramState* programState = nullptr;  // retained
    std::string fragmentSource;
    frost::CustomEventListener* foregroundListener = nullptr;  // retained while registered
};
