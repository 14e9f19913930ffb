/*
 * Builds a shader program from fragment source, holds its program state and compiles the program
 * again when the graphics context is restored. The constructor registers a listener for the
 * restore event, and either init method then supplies the source, which is kept because the
 * rebuild needs it. The rebuild works on the same program object, so sprites holding the state
 * need not be given a new one.
 */
#include "effect/ShaderNode.h"

#include "engine/Logger.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/render/ProgramState.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/Shaders.h"

namespace {
constexpr const char* LOG_TAG = "ShaderNode";
// Ahead of every scene-graph listener, so effects are whole again before any
// screen reacts to the restored context.
constexpr int FOREGROUND_PRIORITY = -1;
}  // namespace

ShaderNode::ShaderNode() {
    foregroundListener = frost::CustomEventListener::create(frost::EVENT_GRAPHICS_RESTORED,
                                                            [this](frost::CustomEvent*) { rebuildProgram(); });
    // Held by us too: a dispatcher reset (scene runner purge) drops its own
    // reference, and the destructor must still be able to unregister it.
    foregroundListener->retain();
    frost::SceneRunner::instance()->eventDispatcher()->addWithPriority(foregroundListener, FOREGROUND_PRIORITY);
}

ShaderNode::~ShaderNode() {
    if (programState) programState->release();
    // The listener's callback captures this, so it has to leave the dispatcher before the object
    // is gone.
    frost::SceneRunner::instance()->eventDispatcher()->removeListener(foregroundListener);
    foregroundListener->release();
}

bool ShaderNode::initGLProgramState2(const std::string& source) {
    frost::ShaderProgram* program = frost::ShaderProgram::create(frost::shaders::SPRITE_VERT_NO_MVP, source);
    if (!program) {
        nsKWEngine::Logger::getInstance()->e(LOG_TAG, "the effect shader does not build");
        return false;
    }
    frost::ProgramState* state = frost::ProgramState::getOrCreate(program);
    if (!state) return false;
    // Retained before the old state is released, so the state survives even when both are the same
    // object. A failure above leaves the previous state and source in place.
    state->retain();
    if (programState) programState->release();
    programState = state;
    fragmentSource = source;
    return true;
}

bool ShaderNode::initGLProgramState(const std::string& fileName) {
    const std::string source = frost::FileSystem::instance()->readText(fileName);
    if (source.empty()) {
        nsKWEngine::Logger::getInstance()->e(LOG_TAG, "no shader source in %s", fileName.c_str());
        return false;
    }
    return initGLProgramState2(source);
}

void ShaderNode::rebuildProgram() {
    // The event can arrive before a program was built.
    if (!programState) return;
    frost::ShaderProgram* program = programState->program();
    program->reset();
    if (!program->compile(frost::shaders::SPRITE_VERT_NO_MVP, fragmentSource) || !program->link()) {
        nsKWEngine::Logger::getInstance()->e(LOG_TAG, "the effect shader does not rebuild");
        return;
    }
    // Linking assigns uniform locations anew, so those known from before the rebuild no longer
    // count.
    program->refreshUniforms();
}
