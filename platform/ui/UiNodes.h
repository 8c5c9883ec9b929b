// Inside the widget implementation: the layout walk that places every widget of every canvas
// once and lists them in drawing order, for the draw list, the raycast and the pointer.
#pragma once

#include <vector>

#include "platform/ui.h"

namespace engine::uidetail {

// A child's placement in its parent's, and the offset that mirrors its anchoredPosition into
// its localPosition (its anchor reference point minus the parent's pivot).
struct ChildPlace {
    UiPlacement place;
    Vector2 mirrorOffset;
};
// rt may be null: the object then fills its parent's rectangle.
ChildPlace PlaceChild(const UiPlacement& parent, const RectTransform* rt, const Object& o);

// The placement that a tree outside every canvas gets: a canvas of the default settings.
UiPlacement DefaultCanvasPlacement(World& world);
Vector2 ScreenSize(World& world);
// The placement of any object: the canvas's for the outermost canvas object, else computed
// from that canvas down (objects without a RectTransform fill their parent).
UiPlacement ObjectPlacement(const Object& o);

struct UiNode {
    Object* object = nullptr;
    Canvas* canvas = nullptr;
    UiPlacement place;
    float alpha = 1;            // product of the CanvasGroups at and above
    bool interactable = true;   // likewise
    bool blocksRaycasts = true; // likewise
    int maskParent = -1;        // nearest enclosing mask node (a mask node: the one around it)
    int maskDepth = 0;          // masks around this node (a mask node: without itself)
    bool isMask = false;
    size_t end = 0;             // one past the last node of this node's subtree
};

// Runs the layout pass (layouts, scroll views, scrollbar handles, the localPosition mirror) and
// lists every active widget object of every canvas in drawing order.
std::vector<UiNode> BuildNodes(World& world);

// The mask shape of a node: the ellipse or rectangle of the Image on it, or its rectangle.
bool ShapeContains(const UiNode& node, const Image* image, Vector2 p);
bool MaskContains(const UiNode& node, Vector2 p);

// The nearest enabled component of type T at or above o.
template <class T>
T* NearestEnabled(Object* o) {
    for (; o; o = o->parent())
        for (T* c : o->GetComponents<T>())
            if (c->enabled()) return c;
    return nullptr;
}

}  // namespace engine::uidetail
