#pragma once
// Which GL context the render room is drawing into.
//
// GL objects (textures, programs, buffers) belong to the context they were
// made in. Every context a backend makes current gets a new generation
// number; an object remembers the generation it was made in and knows its
// handle is meaningless once the number has moved on (the context was lost
// and made anew). Generation 0 means "no context": headless runs without GL
// keep their textures and programs as CPU-side data until a context exists.
#include <cstdint>

namespace frost {

class GlContext {
public:
    // The current generation, 0 while no context is current.
    static uint64_t generation();
    static bool available() { return generation() != 0; }

    // Called by a backend right after it made a new context current.
    static void contextCreated();
    // Called by a backend before (or after) its context goes away.
    static void contextDestroyed();

    // Logs pending GL errors with `where`, and reports whether there were any.
    static bool checkErrors(const char* where);
};

}  // namespace frost
