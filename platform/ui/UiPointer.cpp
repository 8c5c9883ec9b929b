// The interface raycast and the pointer routing: presses, drags, clicks, scripted clicks.
#include <cstdio>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/ui/UiNodes.h"

namespace engine {
namespace {

// Where a hit lands inside the masks around its node: inside every mask, or for an inverted
// image outside its own mask and inside the ones around that.
bool PassesMasks(const std::vector<uidetail::UiNode>& nodes, const uidetail::UiNode& n, const Image* img, Vector2 p) {
    // maskParent leads outward from the nearest mask and ends at -1, so a node under no mask
    // passes at once. For an inverted image in mask B inside mask A, a point in B fails, while a
    // point outside B must still lie in A.
    int m = n.maskParent;
    if (img && img->invertMask && m >= 0 && !n.isMask) {
        if (uidetail::MaskContains(nodes[m], p)) return false;
        m = nodes[m].maskParent;
    }
    for (; m >= 0; m = nodes[m].maskParent)
        if (!uidetail::MaskContains(nodes[m], p)) return false;
    return true;
}

// The object that handles a drag from o: the nearest enabled ScrollRect or Scrollbar.
Component* DragHandler(Object* o) {
    // Both kinds are tried on one object before its parent, so a scrollbar inside a scroll view
    // takes the drag itself.
    for (; o; o = o->parent()) {
        for (Scrollbar* s : o->GetComponents<Scrollbar>())
            if (s->enabled()) return s;
        for (ScrollRect* s : o->GetComponents<ScrollRect>())
            if (s->enabled()) return s;
    }
    return nullptr;
}

std::string PointText(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

}  // namespace

std::vector<UiHit> UiRaycast(World& world, Vector2 p) {
    std::vector<uidetail::UiNode> nodes = uidetail::BuildNodes(world);
    std::vector<UiHit> hits;
    // Nodes come in drawing order, so walking them, and the graphics on each, backwards lists the
    // topmost hit first. Callers rely on this when they take front() as what lies under the
    // pointer.
    for (size_t i = nodes.size(); i-- > 0;) {
        const uidetail::UiNode& n = nodes[i];
        if (!n.blocksRaycasts) continue;
        std::vector<Graphic*> graphics = n.object->GetComponents<Graphic>();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->enabled() || !g->raycastTarget) continue;
            auto* img = dynamic_cast<Image*>(g);
            if (!uidetail::ShapeContains(n, img, p) || !PassesMasks(nodes, n, img, p)) continue;
            hits.push_back({n.object, g, n.canvas, n.place.screen});
        }
    }
    return hits;
}

// --- UiEvents ---

void UiEvents::PointerDown(Vector2 p) {
    // A press can arrive while an earlier one is still held; that button must drop its pressed
    // look before _pressed is overwritten.
    if (Button* b = _pressed.get()) b->setPressed(false);
    _down = true;
    _dragging = false;
    _eligible = false;
    _pressPosition = _lastPosition = p;
    _pressed = nullptr;
    _drag = nullptr;
    std::vector<UiHit> hits = UiRaycast(_world, p);
    if (hits.empty()) return;
    Object* top = hits.front().object;
    if (Button* b = uidetail::NearestEnabled<Button>(top); b && b->IsInteractable()) {
        _pressed = b;
        _eligible = true;
        b->setPressed(true);
    }
    // Button and drag handler are both remembered, so a press on a button in a scroll view can
    // still become a click or a drag; PointerMove decides which.
    _drag = DragHandler(top);
}

void UiEvents::PointerMove(Vector2 p) {
    if (!_down) return;
    Vector2 delta = p - _lastPosition;
    _lastPosition = p;
    Component* drag = _drag.get();
    if (!drag) return;
    if (!_dragging) {
        // Measured from the press point, not the last move: with a threshold of 10, two moves of 6
        // in one direction start the drag on the second. That move itself scrolls nothing, so the
        // content does not jump by the distance already travelled.
        if ((p - _pressPosition).magnitude() < dragThreshold) return;
        // The drag takes the pointer from here on: the press no longer clicks.
        _dragging = true;
        _eligible = false;
        if (Button* b = _pressed.get()) b->setPressed(false);
        UiLayout(_world);
        return;
    }
    UiLayout(_world);
    if (auto* s = dynamic_cast<ScrollRect*>(drag)) s->Drag(delta);
    else if (auto* b = dynamic_cast<Scrollbar*>(drag)) b->Drag(delta);
}

void UiEvents::PointerUp(Vector2 p) {
    if (!_down) return;
    // The release position counts as a last move, so a release far from the press can still turn
    // it into a drag and cancel the click.
    PointerMove(p);
    Button* pressed = _pressed.get();
    bool eligible = _eligible;
    // The press is cleared before Click() runs, so code called from the click that sends new
    // pointer events starts from a clean state.
    _down = false;
    _dragging = false;
    _eligible = false;
    _pressed = nullptr;
    _drag = nullptr;
    if (!pressed) return;
    pressed->setPressed(false);
    if (!eligible) return;
    // A new raycast, because the interface may have changed since the press: the topmost hit must
    // still lead to the same button. The count rises only when Click() returns true, which
    // ClickByPath uses to tell success.
    std::vector<UiHit> hits = UiRaycast(_world, p);
    if (hits.empty() || uidetail::NearestEnabled<Button>(hits.front().object) != pressed) return;
    if (pressed->Click()) {
        _lastClicked = pressed;
        ++_clicks;
    }
}

void UiEvents::BeginFrame() {
    // Reads the input system's frame state; whichever of the two systems steps first, each press
    // and release is seen exactly once.
    Input* in = _world.system<Input>();
    if (!in) return;
    Vector2 pos = in->mousePosition();
    // Down is handled before up, so a press and release within one frame still make a click.
    if (in->GetMouseButtonDown(0)) PointerDown(pos);
    else if (_down && in->GetMouseButton(0) && (pos.x != _lastPosition.x || pos.y != _lastPosition.y)) PointerMove(pos);
    if (in->GetMouseButtonUp(0) && _down) PointerUp(pos);
}

// Adds only the systems that are missing, so a repeated call returns the UiEvents already
// installed.
UiEvents& InstallUi(World& world) {
    if (!world.system<Overlay2D>()) world.AddSystem<Overlay2D>();
    if (!world.system<UiSystem>()) world.AddSystem<UiSystem>(world);
    if (auto* e = world.system<UiEvents>()) return *e;
    return *world.AddSystem<UiEvents>(world);
}

// --- scripted clicks ---

bool ClickByPath(World& world, std::string_view path) {
    auto fail = [&](const std::string& why) {
        Log::Warning("ClickByPath \"" + std::string(path) + "\": " + why);
        return false;
    };
    Object* o = world.FindByPath(path);
    if (!o) return fail("no object at this path");
    if (!o->activeInHierarchy()) return fail("the object is inactive");
    Button* target = uidetail::NearestEnabled<Button>(o);
    if (!target) return fail("no button at or above the object");
    std::vector<uidetail::UiNode> nodes = uidetail::BuildNodes(world);
    // The node is that of the object at the path, not of the button, so a path to a label inside a
    // button clicks at the label's centre.
    const uidetail::UiNode* node = nullptr;
    for (auto& n : nodes)
        if (n.object == o) node = &n;
    if (!node) return fail("the object is not under an active canvas");
    const Rect& r = node->place.screen;
    Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Tested before the click so that the failure can name the object in the way.
    std::vector<UiHit> hits = UiRaycast(world, c);
    if (hits.empty()) return fail("nothing takes the pointer at " + PointText(c));
    if (uidetail::NearestEnabled<Button>(hits.front().object) != target)
        return fail("covered at " + PointText(c) + " by " + hits.front().object->path());
    if (!target->IsInteractable()) return fail("the button is not interactable");
    // The world's pointer routing when there is one (a press in progress is given up).
    UiEvents local(world);
    UiEvents& events = world.system<UiEvents>() ? *world.system<UiEvents>() : local;
    uint64_t before = events.clickCount();
    events.PointerDown(c);
    events.PointerUp(c);
    if (events.clickCount() == before) return fail("the click did not reach the button");
    return true;
}

}  // namespace engine
