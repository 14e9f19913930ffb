#pragma once
// A program together with the values of its own uniforms.
//
// Values are stored by name and uploaded whenever something drawn with this
// state is drawn. Names the program does not have are ignored (logged once
// each). Locations are looked up again after the program is re-linked (for
// instance after a context loss), and the stored values are kept.
//
// getOrCreate() gives the program's one shared state (its default uniforms),
// which is what every node drawing with that program uses unless it was given
// a state of its own (create()). Nodes with different states are never
// batched together, so sharing a state is what lets sprites batch.
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "frost/base/Geometry.h"
#include "frost/base/Object.h"

namespace frost {

class ShaderProgram;
class Texture;

class ProgramState : public Object {
public:
    ~ProgramState() override;

    // The program's shared state, made on the first call. Autoreleased.
    // Null for a null program.
    static ProgramState* getOrCreate(ShaderProgram* program);
    // A new state of its own for the program. Autoreleased.
    static ProgramState* create(ShaderProgram* program);

    // The program the state was made for (the same object after a rebuild).
    ShaderProgram* program() const { return program_; }

    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, const Vec2& value);
    void setUniform(const std::string& name, const Vec3& value);
    void setUniform(const std::string& name, const Vec4& value);
    void setUniform(const std::string& name, const Mat4& value);
    // An int uniform (also a sampler given as a texture unit number).
    void setUniformInt(const std::string& name, int value);
    // A sampler: the texture is bound to a unit of its own (1 and up; unit 0
    // is the drawn texture) when the state is applied. Retained.
    void setUniformTexture(const std::string& name, Texture* texture);

    // Increases with every change of a value.
    unsigned version() const { return version_; }

    struct Value {
        enum class Kind { FLOAT, VEC2, VEC3, VEC4, MAT4, INT, TEXTURE };
        std::string name;
        Kind kind = Kind::FLOAT;
        std::array<float, 16> numbers{};
        int integer = 0;
        Texture* texture = nullptr;  // retained by the snapshot that holds it
    };
    // The values as they are now. Batches keep the snapshot they were made
    // with, so a change later in the frame does not reach quads already queued.
    class Snapshot {
    public:
        explicit Snapshot(std::vector<Value> values);
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        const std::vector<Value>& values() const { return values_; }
    private:
        std::vector<Value> values_;
    };
    std::shared_ptr<const Snapshot> snapshot() const;

    // Uploads the values of a snapshot to the program, which must be current.
    void apply(const Snapshot& values);
    void apply() { apply(*snapshot()); }

    // Looks a stored value up (for tests and tools); null when not set.
    const Value* find(const std::string& name) const;

private:
    explicit ProgramState(ShaderProgram* program);
    Value& slot(const std::string& name, Value::Kind kind);
    void warnUnknown(const std::string& name);
    void checkKnown(const std::string& name);

    ShaderProgram* program_;  // retained
    std::vector<Value> values_;
    std::vector<Texture*> textures_;  // retained, one per texture uniform
    unsigned version_ = 0;
    mutable std::shared_ptr<const Snapshot> snapshot_;
    mutable unsigned snapshotVersion_ = ~0u;
    std::unordered_set<std::string> warned_;
};

}  // namespace frost
