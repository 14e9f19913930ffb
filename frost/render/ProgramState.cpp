/*
 * Stores uniform values by name for one program and uploads them when asked. The setters write
 * through slot(), which raises version_; snapshot() copies the values when the version has moved
 * on, and apply() sends such a copy to GL. Textures are retained twice over, by the state while
 * they are set and by each snapshot that holds them, so a queued batch can outlive a change. Names
 * are checked early if the program is linked, and again in apply().
 */
#include "frost/render/ProgramState.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "frost/base/Log.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/Texture.h"

namespace frost {

// The program must not be null; both factories check that first.
ProgramState::ProgramState(ShaderProgram* program) : program_(program) { program_->retain(); }

ProgramState::~ProgramState() {
    // The program's pointer to its shared state holds no reference, so it is cleared here. The
    // comparison matters because a state from create() also ends here and must leave the shared
    // one alone. It precedes release(), which may delete the program.
    if (program_->sharedState_ == this) program_->sharedState_ = nullptr;
    for (Texture* texture : textures_) texture->release();
    program_->release();
}

ProgramState* ProgramState::getOrCreate(ShaderProgram* program) {
    if (!program) return nullptr;
    if (program->sharedState_) return program->sharedState_;
    auto* state = new ProgramState(program);
    program->sharedState_ = state;
    // Nothing here keeps the shared state alive: once its last holder lets go, the next call makes
    // a new one without the old values.
    return autoreleased(state);
}

ProgramState* ProgramState::create(ShaderProgram* program) {
    if (!program) return nullptr;
    return autoreleased(new ProgramState(program));
}

ProgramState::Snapshot::Snapshot(std::vector<Value> values) : values_(std::move(values)) {
    for (const Value& value : values_)
        if (value.texture) value.texture->retain();
}

ProgramState::Snapshot::~Snapshot() {
    for (const Value& value : values_)
        if (value.texture) value.texture->release();
}

std::shared_ptr<const ProgramState::Snapshot> ProgramState::snapshot() const {
    // While no setter has run, callers get the same pointer back. After a change a new snapshot is
    // made, and holders of the old one keep the old values.
    if (!snapshot_ || snapshotVersion_ != version_) {
        snapshot_ = std::make_shared<const Snapshot>(values_);
        snapshotVersion_ = version_;
    }
    return snapshot_;
}

// The reference must be written at once and not kept, since adding another name may move the
// vector. The version rises even when the same value is set again.
ProgramState::Value& ProgramState::slot(const std::string& name, Value::Kind kind) {
    checkKnown(name);
    ++version_;
    auto found = std::find_if(values_.begin(), values_.end(), [&](const Value& v) { return v.name == name; });
    if (found == values_.end()) {
        values_.push_back(Value{});
        found = values_.end() - 1;
        found->name = name;
    }
    // The other fields stay as they were: a name that turns from texture to number keeps its
    // texture retained until that is replaced or the state is destroyed.
    found->kind = kind;
    return *found;
}

// The value is stored either way; apply() skips names without a location.
void ProgramState::checkKnown(const std::string& name) {
    // Only a linked program can tell; otherwise apply() checks later.
    if (program_->isLinked() && program_->uniformLocation(name) < 0) warnUnknown(name);
}

void ProgramState::warnUnknown(const std::string& name) {
    // insert() reports true for a new name alone, which limits the log to one line per name and
    // state.
    if (!warned_.insert(name).second) return;
    log("ProgramState: the program has no uniform \"%s\"; value ignored", name.c_str());
}

void ProgramState::setUniform(const std::string& name, float value) {
    slot(name, Value::Kind::FLOAT).numbers[0] = value;
}

void ProgramState::setUniform(const std::string& name, const Vec2& value) {
    auto& v = slot(name, Value::Kind::VEC2);
    v.numbers[0] = value.x;
    v.numbers[1] = value.y;
}

void ProgramState::setUniform(const std::string& name, const Vec3& value) {
    auto& v = slot(name, Value::Kind::VEC3);
    v.numbers[0] = value.x;
    v.numbers[1] = value.y;
    v.numbers[2] = value.z;
}

void ProgramState::setUniform(const std::string& name, const Vec4& value) {
    auto& v = slot(name, Value::Kind::VEC4);
    v.numbers = {value.x, value.y, value.z, value.w};
}

void ProgramState::setUniform(const std::string& name, const Mat4& value) {
    slot(name, Value::Kind::MAT4).numbers = value.m;
}

void ProgramState::setUniformInt(const std::string& name, int value) {
    slot(name, Value::Kind::INT).integer = value;
}

void ProgramState::setUniformTexture(const std::string& name, Texture* texture) {
    // An earlier texture under this name stays set, and the version does not change.
    if (!texture) {
        log("ProgramState: null texture for \"%s\" ignored", name.c_str());
        return;
    }
    auto& v = slot(name, Value::Kind::TEXTURE);
    // Retained before the old one is released, so setting the same texture again cannot destroy
    // it.
    texture->retain();
    if (v.texture) {
        // Removes a single entry: a texture set under two names is listed and retained twice, and
        // the other name still needs its reference.
        auto old = std::find(textures_.begin(), textures_.end(), v.texture);
        if (old != textures_.end()) textures_.erase(old);
        v.texture->release();
    }
    v.texture = texture;
    textures_.push_back(texture);
}

// The pointer is good until a setter adds a new name, which may move the values.
const ProgramState::Value* ProgramState::find(const std::string& name) const {
    auto found = std::find_if(values_.begin(), values_.end(), [&](const Value& v) { return v.name == name; });
    return found == values_.end() ? nullptr : &*found;
}

void ProgramState::apply(const Snapshot& values) {
    GLint textureUnit = 1;
    for (const Value& value : values.values()) {
        const int location = program_->uniformLocation(value.name);
        if (location < 0) {
            warnUnknown(value.name);
            // Skipped before a unit is taken, so three textures with the middle one unknown use
            // units 1 and 2.
            continue;
        }
        const float* n = value.numbers.data();
        switch (value.kind) {
            case Value::Kind::FLOAT: glUniform1f(location, n[0]); break;
            case Value::Kind::VEC2: glUniform2f(location, n[0], n[1]); break;
            case Value::Kind::VEC3: glUniform3f(location, n[0], n[1], n[2]); break;
            case Value::Kind::VEC4: glUniform4f(location, n[0], n[1], n[2], n[3]); break;
            // OpenGL ES 2 accepts no transposing here, so the sixteen numbers must already be in
            // column order.
            case Value::Kind::MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, n); break;
            case Value::Kind::INT: glUniform1i(location, value.integer); break;
            case Value::Kind::TEXTURE:
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + textureUnit));
                glBindTexture(GL_TEXTURE_2D, value.texture->glName());
                glUniform1i(location, textureUnit);
                // Makes unit 0 active again, so that later binds reach the drawn texture's unit
                // and not this one.
                glActiveTexture(GL_TEXTURE0);
                ++textureUnit;
                break;
        }
    }
}

}  // namespace frost
