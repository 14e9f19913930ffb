/*
 * Issues context generation numbers and drains the GL error queue. The last issued number survives
 * the loss of a context, so a new context gets a number no earlier one had.
 */
#include "frost/render/GlContext.h"

#include <GLES2/gl2.h>

#include "frost/base/Log.h"

namespace frost {

namespace {
uint64_t g_current = 0;
uint64_t g_lastIssued = 0;
}  // namespace

uint64_t GlContext::generation() { return g_current; }

void GlContext::contextCreated() { g_current = ++g_lastIssued; }

void GlContext::contextDestroyed() { g_current = 0; }

bool GlContext::checkErrors(const char* where) {
    if (!available()) return false;
    bool any = false;
    // GL can hold several error flags and each call returns and clears one, so loop until none is
    // left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log("GL error 0x%04x in %s", error, where);
        any = true;
    }
    return any;
}

}  // namespace frost
