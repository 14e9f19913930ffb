/*
 * Builds a GL program from a vertex and a fragment shader source, and builds it again from the
 * kept sources once the GL context has been replaced. compile() stores the sources and leaves the
 * GL work for later when no context is available; use() then builds what is missing before it
 * binds the program. Handles count only in the context generation they were made in, so a stale
 * one is forgotten rather than used or deleted. Shaders must be compiled before link(), and
 * refreshUniforms() follows a link to fetch the new locations.
 */
#include "frost/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "frost/base/Log.h"
#include "frost/render/GlContext.h"

namespace frost {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null, so a length of 1 is an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compileShader(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log("ShaderProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
        infoLog(shader, false).c_str());
    // The log goes with the shader, so it is read before this.
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() { deleteHandles(); }

// Without a context, two non-empty sources are enough to get a program back; shader errors then
// surface at the first use().
ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new ShaderProgram();
    if (!program->compile(vertexSource, fragmentSource) || !program->link()) {
        delete program;
        return nullptr;
    }
    program->refreshUniforms();
    return autoreleased(program);
}

// Makes no GL calls. The sources stay, so the program can be rebuilt, and so does linkSerial_.
void ShaderProgram::reset() {
    vertexShader_ = fragmentShader_ = program_ = 0;
    generation_ = 0;
    compiled_ = linked_ = false;
    projectionLocation_ = textureLocation_ = -1;
    locations_.clear();
}

void ShaderProgram::deleteHandles() {
    // After a context change the same numbers may name other objects, so only handles of the
    // current generation are deleted. Generation 0 means nothing was built.
    if (generation_ != 0 && generation_ == GlContext::generation()) {
        if (program_) glDeleteProgram(program_);
        if (vertexShader_) glDeleteShader(vertexShader_);
        if (fragmentShader_) glDeleteShader(fragmentShader_);
    }
    reset();
}

bool ShaderProgram::compile(const std::string& vertexSource, const std::string& fragmentSource) {
    deleteHandles();
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    if (!GlContext::available()) return true;  // built on first use
    return compileNow();
}

bool ShaderProgram::compileNow() {
    vertexShader_ = compileShader(GL_VERTEX_SHADER, vertexSource_);
    fragmentShader_ = compileShader(GL_FRAGMENT_SHADER, fragmentSource_);
    generation_ = GlContext::generation();
    compiled_ = vertexShader_ != 0 && fragmentShader_ != 0;
    return compiled_;
}

bool ShaderProgram::link() {
    if (!GlContext::available()) return !vertexSource_.empty() && !fragmentSource_.empty();
    if (!compiled_ || generation_ != GlContext::generation()) {
        log("ShaderProgram: link without compiled shaders");
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    // Attribute bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(program_, ATTRIB_POSITION, "a_position");
    glBindAttribLocation(program_, ATTRIB_TEX_COORD, "a_texCoord");
    glBindAttribLocation(program_, ATTRIB_COLOR, "a_color");
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("ShaderProgram: program does not link: %s", infoLog(program_, true).c_str());
        glDeleteProgram(program_);
        program_ = 0;
        linked_ = false;
        return false;
    }
    linked_ = true;
    // Tells one link from the next even if GL hands out the same program number again.
    ++linkSerial_;
    locations_.clear();
    return true;
}

void ShaderProgram::refreshUniforms() {
    locations_.clear();
    if (!isLinked()) {
        projectionLocation_ = textureLocation_ = -1;
        return;
    }
    projectionLocation_ = glGetUniformLocation(program_, "u_projection");
    textureLocation_ = glGetUniformLocation(program_, "u_texture");
}

// linked_ stays true when the context goes away; the generation check catches that. Linked in
// generation 1 with generation() now at 2, this gives false.
bool ShaderProgram::isLinked() const {
    return linked_ && program_ != 0 && generation_ == GlContext::generation() && GlContext::available();
}

bool ShaderProgram::buildFromSources() {
    if (vertexSource_.empty() || fragmentSource_.empty()) return false;
    // Handles from an earlier context died with it: forget, do not delete.
    if (generation_ != GlContext::generation()) reset();
    if (!compileNow() || !link()) return false;
    refreshUniforms();
    return true;
}

bool ShaderProgram::ensureBuilt() {
    if (!GlContext::available()) return false;
    if (isLinked()) return true;
    // A first build has generation_ 0 and is not logged as a rebuild.
    if (generation_ != 0 && generation_ != GlContext::generation())
        log("ShaderProgram: rebuilding a program left from a lost context");
    return buildFromSources();
}

// On false the previously bound program stays bound.
bool ShaderProgram::use() {
    if (!ensureBuilt()) return false;
    glUseProgram(program_);
    return true;
}

// Does not trigger a build, so it gives -1 until the program is linked. A -1 for an unknown name
// is cached too, until the next link or refresh.
int ShaderProgram::uniformLocation(const std::string& name) {
    if (!isLinked()) return -1;
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const int location = glGetUniformLocation(program_, name.c_str());
    locations_.emplace(name, location);
    return location;
}

}  // namespace frost
