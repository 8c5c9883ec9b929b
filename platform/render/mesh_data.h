// Triangle meshes of the primitives, built on the CPU in game space (internal to the renderer).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace engine {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float smoothNormal[3];  // direction the outline pushes this vertex (shared by split corners)
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Every triangle is wound counter-clockwise as seen from outside on a screen with y up. The
// coarser builds of the round primitives (detail 1 and 2) are for parts drawn small (a limb a
// few pixels across): the same shape with fewer segments; a box or a quad is the same at every
// detail.
MeshData BuildPrimitive(PrimitiveType type, int detail = 0);

}  // namespace engine
