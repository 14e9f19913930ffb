#pragma once
// What the scene runner draws a frame with. The GL renderer of the render room
// derives from it; core itself never draws. Nodes receive it in visit/draw and
// downcast it to the renderer they know. A run without a renderer (headless
// without GL) still visits every frame so layout happens; draw gets null then.

namespace frost {

class Renderer {
public:
    virtual ~Renderer();
    // Called by the scene runner around the visit of the running scene.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace frost
