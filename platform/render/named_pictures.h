// The pictures a tree of objects names in its components' fields (internal to the renderer;
// PreparePictures in platform/render.h loads them).
#pragma once

#include <set>
#include <string>

namespace engine {

class Object;

// Adds to `out` every content path ending in ".png" (any case) in the fields of the components
// of `root` and of all its descendants, active or not.
void CollectNamedPictures(Object& root, std::set<std::string>& out);

}  // namespace engine
