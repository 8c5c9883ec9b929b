// Canvas scaling, rectangle placement, the horizontal layout and the layout walk.
#include <algorithm>
#include <cmath>

#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/ui/UiNodes.h"

namespace engine {
namespace uidetail {

// Without a Screen system the layout still gets a positive size, 1080 by 1920.
Vector2 ScreenSize(World& world) {
    if (auto* s = world.system<Screen>()) return {static_cast<float>(s->width), static_cast<float>(s->height)};
    return {1080, 1920};
}

namespace {

// The two ratios are blended as logarithms, so opposite changes cancel: twice the width and half
// the height at match 0.5 give log2 values 1 and -1, a blend of 0 and a scale of 1. Match 0
// follows the width, match 1 the height. Sizes of 0 or below return 1, which keeps the divisions
// and log2 defined.
float ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    return std::exp2(mathf::Lerp(lw, lh, mathf::Clamp01(match)));
}

// rect is in canvas units and screen in pixels: 2160x3840 pixels at scale 2 give a rect of
// 1080x1920 units with its pivot at (540, 960).
UiPlacement FullScreen(Vector2 screen, float s) {
    UiPlacement p;
    p.rect = {0, 0, screen.x / s, screen.y / s};
    p.pivotPoint = {p.rect.width * 0.5f, p.rect.height * 0.5f};
    p.frame = {{0, 0}, {s, s}};
    p.screen = {0, 0, screen.x, screen.y};
    return p;
}

// A negative scale swaps the mapped corners, so the minimum and the absolute difference are taken
// to keep width and height from going negative.
Rect MapRect(const UiFrame& f, const Rect& r) {
    Vector2 a = f.ToScreen({r.x, r.y});
    Vector2 b = f.ToScreen({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

UiPlacement DefaultCanvasPlacement(World& world) {
    Vector2 screen = ScreenSize(world);
    return FullScreen(screen, ScaleFor(screen, {1080, 1920}, 0));
}

// Child rectangles stay in the same unit space as the parent's rect; local scale goes into the
// frame instead. An object without a RectTransform fills its parent's rect and pivots on the
// centre.
ChildPlace PlaceChild(const UiPlacement& parent, const RectTransform* rt, const Object& o) {
    ChildPlace out;
    UiPlacement& p = out.place;
    const Rect& pr = parent.rect;
    if (!rt) {
        p.rect = pr;
        p.pivotPoint = {pr.x + pr.width * 0.5f, pr.y + pr.height * 0.5f};
    } else {
        Vector2 aMin{pr.x + pr.width * rt->anchorMin.x, pr.y + pr.height * rt->anchorMin.y};
        Vector2 aMax{pr.x + pr.width * rt->anchorMax.x, pr.y + pr.height * rt->anchorMax.y};
        Vector2 span = aMax - aMin;
        // With stretched anchors sizeDelta is added to the span: anchors 0 and 1 in a parent 1000
        // wide with sizeDelta -40 give a width of 960, and with pivot 0.5 and no anchored offset
        // the rect starts at 20.
        Vector2 size = span + rt->sizeDelta;
        Vector2 anchorRef{aMin.x + span.x * rt->pivot.x, aMin.y + span.y * rt->pivot.y};
        // This is the distance from the parent's pivot to the anchor reference; localPosition
        // mirrors anchoredPosition plus this offset.
        out.mirrorOffset = anchorRef - parent.pivotPoint;
        p.pivotPoint = anchorRef + rt->effectiveAnchoredPosition(out.mirrorOffset);
        p.rect = {p.pivotPoint.x - size.x * rt->pivot.x, p.pivotPoint.y - size.y * rt->pivot.y, size.x, size.y};
    }
    Vector3 ls = o.localScale();
    const UiFrame& pf = parent.frame;
    p.frame.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
    // The offset keeps the pivot in place on screen while the object scales about it. With parent
    // scale 1, pivot at 100 and local scale 2 the offset becomes -100, and the pivot maps to -100
    // + 2 * 100 = 100 as before.
    p.frame.offset = {pf.offset.x + pf.scale.x * p.pivotPoint.x * (1 - ls.x),
                      pf.offset.y + pf.scale.y * p.pivotPoint.y * (1 - ls.y)};
    p.screen = MapRect(p.frame, p.rect);
    return out;
}

bool ShapeContains(const UiNode& node, const Image* image, Vector2 p) {
    const Rect& r = node.place.screen;
    if (!r.Contains(p)) return false;
    if (image && image->ellipse) {
        float rx = r.width * 0.5f, ry = r.height * 0.5f;
        // An ellipse without width or height holds no point, and its radius must not reach the
        // division below.
        if (rx <= 0 || ry <= 0) return false;
        float dx = (p.x - (r.x + rx)) / rx, dy = (p.y - (r.y + ry)) / ry;
        return dx * dx + dy * dy <= 1.0f;
    }
    return true;
}

// The first enabled Image gives the mask its shape; without one the mask is the plain rectangle.
bool MaskContains(const UiNode& node, Vector2 p) {
    const Image* shape = nullptr;
    for (Image* i : node.object->GetComponents<Image>())
        if (i->enabled()) {
            shape = i;
            break;
        }
    return ShapeContains(node, shape, p);
}

UiPlacement ObjectPlacement(const Object& obj) {
    const Canvas* canvas = nullptr;
    // The walk goes on to the root and overwrites the result, so the outermost enabled canvas
    // wins, as in UiCanvases.
    for (const Object* o = &obj; o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) canvas = c;
    std::vector<const Object*> chain;  // from obj up to, not including, the canvas object
    for (const Object* o = &obj; o && (!canvas || o != &canvas->object()); o = o->parent()) chain.push_back(o);
    UiPlacement p = canvas ? canvas->placement() : DefaultCanvasPlacement(obj.world());
    // Placed from the top down, since a child needs its parent's finished placement. Nothing is
    // cached, so a caller sees RectTransform changes at once; for the canvas object itself the
    // chain is empty and the canvas placement is returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = PlaceChild(p, (*it)->GetComponent<RectTransform>(), **it).place;
    return p;
}

namespace {

// An inactive widget is neither drawn nor hit, but code reads its place (a panel takes the resting
// spot of a part it slides in before the panel is first shown), so its localPosition mirror is
// written as for an active one.
void MirrorInactive(Object& o, const UiPlacement& parent) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    ChildPlace cp = PlaceChild(parent, rt, o);
    if (rt) rt->syncLocalPosition(cp.mirrorOffset);
    for (size_t i = 0; i < o.childCount(); ++i) MirrorInactive(*o.child(i), cp.place);
}

// Appends nodes depth first, parents before children, so a subtree takes up the range from its
// node's index up to, not including, its end.
void Walk(Object& o, const UiPlacement* parent, Canvas& canvas, const UiNode& up, std::vector<UiNode>& out) {
    if (!o.activeInHierarchy()) {
        if (parent) MirrorInactive(o, *parent);
        return;
    }
    // Starting from the parent's node passes down the group and mask state that the lines below
    // then narrow.
    UiNode n = up;
    n.object = &o;
    n.canvas = &canvas;
    n.isMask = false;
    if (!parent) {
        // The canvas object takes the canvas placement; its own RectTransform is not consulted.
        n.place = canvas.placement();
    } else {
        RectTransform* rt = o.GetComponent<RectTransform>();
        ChildPlace cp = PlaceChild(*parent, rt, o);
        if (rt) rt->syncLocalPosition(cp.mirrorOffset);
        n.place = cp.place;
    }
    o.ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
        if (!g->enabled()) return;
        // Nested groups multiply: alpha 0.5 inside 0.5 gives 0.25. The two flags can be switched
        // off on the way down but not back on.
        n.alpha *= g->alpha;
        n.interactable = n.interactable && g->interactable;
        n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
    });
    o.ForEachComponent<Mask>([&](Mask* m) {
        if (m->enabled()) n.isMask = true;
    });
    size_t index = out.size();
    out.push_back(n);
    UiNode childUp = n;
    if (n.isMask) {
        // The mask's own node keeps the outer maskParent; its descendants get this one. An index
        // is stored because out may reallocate as it grows.
        childUp.maskParent = static_cast<int>(index);
        childUp.maskDepth = n.maskDepth + 1;
    }
    // The children get a pointer to this local copy; a pointer into out would dangle once a nested
    // push_back reallocates it.
    UiPlacement place = n.place;
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), &place, canvas, childUp, out);
    out[index].end = out.size();
}

}  // namespace

std::vector<UiNode> BuildNodes(World& world) {
    // The order matters: layouts fix sizes and places, scroll views then read them and set the
    // bars' size and value, and the handles follow the bars. All of it comes before the walk,
    // which records the result. Sync can change a bar's value, so onValueChanged listeners may run
    // during layout.
    std::vector<Canvas*> canvases = UiCanvases(world);
    for (Canvas* c : canvases) {
        for (HorizontalLayout* l : world.ComponentsInChildren<HorizontalLayout>(c->object()))
            if (l->enabled()) l->Arrange();
        for (ScrollRect* s : world.ComponentsInChildren<ScrollRect>(c->object()))
            if (s->enabled()) s->Sync();
        for (Scrollbar* s : world.ComponentsInChildren<Scrollbar>(c->object()))
            if (s->enabled()) s->UpdateHandle();
    }
    std::vector<UiNode> nodes;
    for (Canvas* c : canvases) Walk(c->object(), nullptr, *c, UiNode{}, nodes);
    return nodes;
}

}  // namespace uidetail

// --- Canvas ---

float Canvas::scaleFactor() const {
    return uidetail::ScaleFor(uidetail::ScreenSize(world()), referenceResolution, matchWidthOrHeight);
}

UiPlacement Canvas::placement() const {
    return uidetail::FullScreen(uidetail::ScreenSize(world()), scaleFactor());
}

void Canvas::Awake() {
    // A world that shows widgets gets the interface systems with its first canvas. Physics events
    // dispatch inside the systems' fixed step, where the system list must not grow.
    if (!world().system<UiSystem>() && !world().time().inFixedStep) InstallUi(world());
}

// ScaleFor tolerates both mistakes, returning 1 for the reference and clamping the match, so they
// would otherwise show up as an odd scale.
void Canvas::Validate(Validation& v) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        v.Error("referenceResolution", "must be above 0 in both directions");
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1) v.Error("matchWidthOrHeight", "must lie in 0..1");
}

std::vector<Canvas*> UiCanvases(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) {
        if (!c->enabled()) continue;
        bool nested = false;
        // The walk from the outer canvas already reaches a nested one; listing both would give its
        // objects two sets of nodes. A disabled outer canvas does not count.
        for (Object* p = c->object().parent(); p && !nested; p = p->parent())
            p->ForEachComponent<Canvas>([&](Canvas* outer) {
                if (outer->enabled()) nested = true;
            });
        if (!nested) out.push_back(c);
    }
    // The stable sort keeps canvases of equal sortingOrder in the order they were found.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// The nodes are dropped; the call is made for its side effects on layouts, scroll views, handles
// and localPosition mirrors.
void UiLayout(World& world) { (void)uidetail::BuildNodes(world); }

// --- RectTransform ---

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (Object* o = &object(); o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) found = c;
    return found;
}

UiPlacement RectTransform::placement() const { return uidetail::ObjectPlacement(object()); }

Vector2 RectTransform::effectiveAnchoredPosition(Vector2 offset) const {
    Vector3 l = object().localPosition();
    // A localPosition that differs from the last mirrored value was moved by other code, and it
    // wins over the field. With offset 50 and anchoredPosition 10 the mirror holds 60; setting
    // localPosition.x to 80 yields 30. Before the first sync localPosition is ignored.
    if (_mirrored && (l.x != _written.x || l.y != _written.y)) return Vector2{l.x, l.y} - offset;
    return anchoredPosition;
}

void RectTransform::syncLocalPosition(Vector2 offset, bool fieldWins) {
    // fieldWins skips reading localPosition back, for a caller that has just computed
    // anchoredPosition.
    if (!fieldWins) anchoredPosition = effectiveAnchoredPosition(offset);
    Vector2 want = anchoredPosition + offset;
    Vector3 l = object().localPosition();
    if (l.x != want.x || l.y != want.y) object().setLocalPosition({want.x, want.y, l.z});
    _written = want;
    _mirrored = true;
}

void RectTransform::MoveBy(Vector2 units) {
    anchoredPosition = anchoredPosition + units;
    if (!_mirrored) return;
    Vector3 l = object().localPosition();
    object().setLocalPosition({l.x + units.x, l.y + units.y, l.z});
    // Field, localPosition and _written move together, so a move made through localPosition and
    // not yet read back is kept: 80 against 60 becomes 85 against 65 after a move of 5.
    _written = _written + units;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Object* parent = object().parent();
    Rect pr = parent ? uidetail::ObjectPlacement(*parent).rect : uidetail::DefaultCanvasPlacement(world()).rect;
    float parentSize = axis == 0 ? pr.width : pr.height;
    // Inverts the size sum in PlaceChild: to be 300 wide with anchors 0 and 1 in a parent of 1000,
    // sizeDelta.x becomes -700.
    if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize;
    else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize;
}

// --- HorizontalLayout ---

void HorizontalLayout::Arrange() {
    RectTransform* own = object().GetComponent<RectTransform>();
    std::vector<RectTransform*> kids;
    float total = 0;
    for (size_t i = 0; i < object().childCount(); ++i) {
        Object* c = object().child(i);
        if (!c->activeSelf()) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) {
            kids.push_back(rt);
            // sizeDelta.x is the full width here because both anchors are set to one point below.
            total += rt->sizeDelta.x;
        }
    }
    // The check also keeps size() - 1 from wrapping around when there are no children.
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    // Must come before the placement is read, so that the children are laid out in the new width.
    if (fitWidth && own) own->SetSizeWithCurrentAnchors(0, paddingLeft + total + paddingRight);
    UiPlacement me = uidetail::ObjectPlacement(object());
    // The alignment value is read as a cell in a grid of three columns: 5 gives column 2 and row
    // 1, right and middle.
    int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    // Negative when the children overflow; centred ones then spill over both sides equally.
    float free = me.rect.width - paddingLeft - paddingRight - total;
    float x = paddingLeft + (col == 0 ? 0 : col == 1 ? free * 0.5f : free);
    float ay = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    for (RectTransform* rt : kids) {
        float w = rt->sizeDelta.x, h = rt->sizeDelta.y;
        rt->anchorMin = rt->anchorMax = {0, ay};
        // y runs from the anchor line to the child's pivot. In the top row with paddingTop 10,
        // height 40 and pivot 0.5 it is -30, which puts the child's top edge at -10.
        float y = row == 0   ? -paddingTop - h * (1 - rt->pivot.y)
                  : row == 1 ? (paddingBottom - paddingTop) * 0.5f + (rt->pivot.y - 0.5f) * h
                             : paddingBottom + h * rt->pivot.y;
        rt->anchoredPosition = {x + w * rt->pivot.x, y};
        Vector2 anchorRef{me.rect.x, me.rect.y + me.rect.height * ay};
        // The offset equals the mirrorOffset PlaceChild will compute. The field must win, or an
        // older localPosition would override the position just set.
        rt->syncLocalPosition(anchorRef - me.pivotPoint, true);
        x += w + spacing;
    }
}

}  // namespace engine
