// The drawing surface a renderer keeps from page to page. Its owner holds it through this
// base and frees it with the layers; what it holds belongs to the renderer that made it.
#pragma once

namespace qel {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
};

}  // namespace qel
