#pragma once
// A linked GLSL ES program with the engine's attribute and uniform names.
//
// Attributes are bound to fixed locations before linking, so every program
// shares one vertex layout: a_position = 0, a_texCoord = 1, a_color = 2.
// The standard uniforms u_projection (mat4) and u_texture (sampler, unit 0)
// are resolved after linking; a program may lack either.
//
// Without a GL context (headless runs without GL) compile() and link() keep
// the sources and succeed; the program is built the first time it is used
// with a context current. A program whose context was lost is rebuilt by its
// owner: reset() forgets the dead handles, then compile(), link() and
// refreshUniforms(). Should the owner not do so, use() rebuilds it from the
// sources it kept (with a log line) rather than draw with dead handles.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "frost/base/Object.h"

namespace frost {

class ProgramState;

class ShaderProgram : public Object {
public:
    static constexpr unsigned ATTRIB_POSITION = 0;
    static constexpr unsigned ATTRIB_TEX_COORD = 1;
    static constexpr unsigned ATTRIB_COLOR = 2;

    ~ShaderProgram() override;

    // Compiles, binds the standard attributes, links and resolves the standard
    // uniforms. Compile or link errors are logged and give null. Autoreleased.
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);

    // Forgets the GL handles without deleting them (they died with the old
    // context).
    void reset();
    // Deletes the GL objects while their context is still current; the
    // program is built again from its sources on next use.
    void releaseGlObjects() { deleteHandles(); }
    // Compiles both shaders (keeping the sources). False with a log line on errors.
    bool compile(const std::string& vertexSource, const std::string& fragmentSource);
    // Binds the standard attributes and links. False with a log line on errors.
    bool link();
    // Looks the standard uniforms up again and forgets every cached location.
    void refreshUniforms();

    // Makes the program current, building it first when it is not built in
    // the current context. False when it cannot be built.
    bool use();
    // Builds the program in the current context when it is not built there
    // yet (without making it current). False without a context or on errors.
    bool ensureBuilt();
    bool isLinked() const;

    unsigned glName() const { return program_; }
    int projectionLocation() const { return projectionLocation_; }
    int textureLocation() const { return textureLocation_; }
    // Location of a uniform in the current link (-1 when the program has none
    // of that name or is not linked); cached until the next link.
    int uniformLocation(const std::string& name);
    // Counts the links; a program state re-resolves its locations when it changes.
    uint64_t linkSerial() const { return linkSerial_; }

    const std::string& vertexSource() const { return vertexSource_; }
    const std::string& fragmentSource() const { return fragmentSource_; }

private:
    friend class ProgramState;
    ShaderProgram() = default;
    bool buildFromSources();
    void deleteHandles();
    bool compileNow();

    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned vertexShader_ = 0;
    unsigned fragmentShader_ = 0;
    unsigned program_ = 0;
    uint64_t generation_ = 0;  // the context the handles belong to
    bool compiled_ = false;
    bool linked_ = false;
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
    uint64_t linkSerial_ = 0;
    std::unordered_map<std::string, int> locations_;
    ProgramState* sharedState_ = nullptr;  // not retained; it retains this program
};

}  // namespace frost
