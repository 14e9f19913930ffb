/*
 * Swaps a node's program state for that of a flash shader while the action runs, then puts the old
 * look back. start saves the target's program and state and installs the flash state, update feeds
 * the shader the amount for the progress, and stop zeroes the amount and restores what was saved.
 * The saved pointers are retained, so they stay valid while the target draws with something else.
 */
#include "effect/ActionFlash.h"

#include "effect/FlashShaderNode.h"
#include "engine/Logger.h"
#include "frost/core/Node.h"
#include "frost/render/ProgramState.h"
#include "frost/render/ShaderProgram.h"

ActionFlash::ActionFlash() = default;

ActionFlash::~ActionFlash() { releaseSavedLook(); }

ActionFlash* ActionFlash::create(float duration, const frost::Rgb8& color) {
    auto* action = new ActionFlash();
    if (!action->initWithDurationAndColor(duration, color)) {
        delete action;
        return nullptr;
    }
    return frost::autoreleased(action);
}

bool ActionFlash::initWithDurationAndColor(float duration, const frost::Rgb8& flashColor) {
    if (!init(duration)) return false;
    color = flashColor;
    return true;
}

void ActionFlash::start(frost::Node* target) {
    frost::IntervalAction::start(target);
    if (!target) return;
    saveTargetLook(target);
    // Built at the first start and kept for later ones, so saveTargetLook can recognise the flash
    // state by its pointer.
    if (!flashNode) flashNode.reset(FlashShaderNode::create(color));
    if (!flashNode) {
        nsKWEngine::Logger::getInstance()->e("ActionFlash", "no flash shader, the target keeps its look");
        return;
    }
    // Given at every start, so a repeated flash flashes on every pass.
    target->setProgramState(flashNode->getGLProgramState());
}

// For example 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 1 - 2 * 0.25 = 0.5.
float ActionFlash::intensityAt(float t) { return t <= 0.5f ? 2 * t : 1 - 2 * (t - 0.5f); }

void ActionFlash::update(float t) {
    if (flashNode) flashNode->updateFlashColor(intensityAt(t));
}

void ActionFlash::stop() {
    if (flashNode) flashNode->updateFlashColor(0);
    // Done ahead of the base class's stop, because the restore reads the target through
    // getTarget().
    if (getTarget()) restoreTargetLook();
    frost::IntervalAction::stop();
}

ActionFlash* ActionFlash::clone() const { return create(getDuration(), color); }

ActionFlash* ActionFlash::reverse() const { return nullptr; }

void ActionFlash::saveTargetLook(frost::Node* target) {
    // Started again without a stop in between: the target already draws with
    // our flash, and what it had before is saved already.
    if (flashNode && target->programStateObject() == flashNode->getGLProgramState()) return;
    // Drops the references of an earlier save, which would leak once the pointers are overwritten.
    releaseSavedLook();
    savedProgram = target->program();
    savedState = target->programState<frost::ProgramState>();
    if (savedProgram) savedProgram->retain();
    if (savedState) savedState->retain();
}

void ActionFlash::restoreTargetLook() {
    frost::Node* target = getTarget();
    // A state brings its program and uniforms with it, so the bare program is set only when the
    // target had no state.
    if (savedState) {
        target->setProgramState(savedState);
    } else {
        target->setProgram(savedProgram);
    }
    releaseSavedLook();
}

void ActionFlash::releaseSavedLook() {
    if (savedProgram) savedProgram->release();
    if (savedState) savedState->release();
    // Cleared so that the destructor, which runs this again after a stop, releases nothing twice.
    savedProgram = nullptr;
    savedState = nullptr;
}
