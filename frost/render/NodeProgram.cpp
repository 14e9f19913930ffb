// Node's program accessors live here rather than in the core room: programs
// and program states are render types, and the core only keeps the state as
// an opaque object.
#include "frost/core/Node.h"
#include "frost/render/ProgramState.h"
#include "frost/render/Sprite.h"

namespace frost {

ShaderProgram* Node::program() const { return programOf(this); }

void Node::setProgram(ShaderProgram* program) {
    if (!program) {
        setProgramState(nullptr);
        return;
    }
    setProgramOf(this, program);
}

}  // namespace frost
