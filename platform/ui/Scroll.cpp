// Scrollbars and scroll views: values, drags and the content following the value.
#include <cmath>

#include "platform/ui.h"

namespace engine {
namespace {

bool Vertical(ScrollDirection d) { return d == ScrollDirection::BottomToTop || d == ScrollDirection::TopToBottom; }
bool Reversed(ScrollDirection d) { return d == ScrollDirection::RightToLeft || d == ScrollDirection::TopToBottom; }
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float RectMin(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float RectSize(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

// --- Scrollbar ---

void Scrollbar::setValue(float v) {
    // A NaN would differ from any stored value, so it is refused before it can be kept.
    if (!std::isfinite(v)) return;
    v = mathf::Clamp01(v);
    // Listeners hear of real changes only, so one that sets the same value again does not start a
    // loop.
    if (v == _value) return;
    _value = v;
    onValueChanged.Invoke(v);
}

void Scrollbar::Drag(Vector2 deltaPixels) {
    int axis = Vertical(direction) ? 1 : 0;
    RectTransform* rt = object().GetComponent<RectTransform>();
    // The handle's centre travels the track less its own length.
    float track = (rt ? RectSize(rt->screenRect(), axis) : 0) * (1 - mathf::Clamp01(size));
    // A handle as long as the track has nowhere to go. Otherwise, on a track of 200 pixels with
    // size 0.25 the handle travels 150, and a drag of 30 changes the value by 0.2.
    if (track <= 0) return;
    float d = Axis(deltaPixels, axis) / track;
    setValue(_value + (Reversed(direction) ? -d : d));
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float s = mathf::Clamp01(size);
    float start = _value * (1 - s);
    // Mirrors the handle's span: with size 0.25 and value 0 it covers 0.75 to 1 instead of 0 to
    // 0.25.
    if (Reversed(direction)) start = 1 - start - s;
    int axis = Vertical(direction) ? 1 : 0;
    if (axis == 0) {
        h->anchorMin = {start, 0};
        h->anchorMax = {start + s, 1};
    } else {
        h->anchorMin = {0, start};
        h->anchorMax = {1, start + s};
    }
}

void Scrollbar::Validate(Validation& v) const {
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(_value >= 0 && _value <= 1)) v.Error("value", "must lie in 0..1");
    if (!(size >= 0 && size <= 1)) v.Error("size", "must lie in 0..1");
}

// --- ScrollRect ---

Rect ScrollRect::viewScreen() const {
    // The viewport comes first, then this object's own rectangle; with neither the view is empty.
    if (RectTransform* v = viewport.get()) return v->screenRect();
    if (auto* own = object().GetComponent<RectTransform>()) return own->screenRect();
    return {};
}

float ScrollRect::axisNormalized(int axis) const {
    RectTransform* c = content.get();
    if (!c) return 0;
    Rect view = viewScreen(), cr = c->screenRect();
    float extra = RectSize(cr, axis) - RectSize(view, axis);
    // Content that fits the view has no scroll range, so the position is 0 and the division is
    // avoided.
    if (extra <= 1e-3f) return 0;
    // The value is the part of the surplus hidden before the view's lower edge. A view from 100
    // with size 200 over content from 0 with size 600 has a surplus of 400 and gives 0.25.
    return mathf::Clamp01((RectMin(view, axis) - RectMin(cr, axis)) / extra);
}

void ScrollRect::setAxisNormalized(int axis, float v) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(v)) return;
    v = mathf::Clamp01(v);
    UiPlacement p = c->placement();
    Rect view = viewScreen();
    float extra = RectSize(p.screen, axis) - RectSize(view, axis);
    if (extra <= 1e-3f) return;
    // Inverts axisNormalized: in the same example v = 1 wants the content's edge at 100 - 400 =
    // -300, a shift of -300 pixels.
    float shift = RectMin(view, axis) - v * extra - RectMin(p.screen, axis);
    // Pixels to the units of the content's parent: its own frame without its own scale.
    float ls = axis == 0 ? c->object().localScale().x : c->object().localScale().y;
    // anchoredPosition is not affected by the content's own scale, so that factor is divided out.
    // A scale of 0 leaves perUnit at 0, and the next line returns.
    float perUnit = Axis(p.frame.scale, axis) / (ls != 0 ? ls : 1);
    if (perUnit == 0) return;
    c->MoveBy(axis == 0 ? Vector2{shift / perUnit, 0} : Vector2{0, shift / perUnit});
}

Vector2 ScrollRect::normalizedPosition() const { return {axisNormalized(0), axisNormalized(1)}; }

void ScrollRect::setNormalizedPosition(Vector2 p) {
    if (horizontal) setAxisNormalized(0, p.x);
    if (vertical) setAxisNormalized(1, p.y);
    pushToScrollbars();
}

void ScrollRect::pushToScrollbars() {
    Scrollbar* bars[2] = {horizontal ? horizontalScrollbar.get() : nullptr,
                          vertical ? verticalScrollbar.get() : nullptr};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis]) continue;
        bars[axis]->setValue(axisNormalized(axis));
        // Records the pushed value so that the next Sync does not take it for a move of the bar.
        _applied[axis] = bars[axis]->value();
    }
}

void ScrollRect::Drag(Vector2 deltaPixels) {
    RectTransform* c = content.get();
    if (!c) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        Rect view = viewScreen(), cr = c->screenRect();
        float extra = RectSize(cr, axis) - RectSize(view, axis);
        if (extra <= 1e-3f) continue;
        // This is the position the content would have after the drag. From content edge 0, view
        // edge 100 and surplus 400, a drag of -100 gives 0.5; setAxisNormalized clamps it, so the
        // content stops at its ends.
        float n = (RectMin(view, axis) - (RectMin(cr, axis) + Axis(deltaPixels, axis))) / extra;
        setAxisNormalized(axis, n);
    }
    pushToScrollbars();
}

// Keeps bars and content in step. _applied holds the bar value last agreed on, which tells which
// side moved; if both did, the bar wins.
void ScrollRect::Sync() {
    Scrollbar* bars[2] = {horizontal ? horizontalScrollbar.get() : nullptr,
                          vertical ? verticalScrollbar.get() : nullptr};
    RectTransform* c = content.get();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar || !c) continue;
        Rect view = viewScreen(), cr = c->screenRect();
        float cs = RectSize(cr, axis);
        // The handle shows the visible share: a view of 200 over content of 600 gives about 0.33.
        bar->size = cs > 0 ? mathf::Clamp01(RectSize(view, axis) / cs) : 1;
        if (bar->value() != _applied[axis]) {
            setAxisNormalized(axis, bar->value());  // the value moved (code, a drag on the bar, the start)
        } else if (RectSize(cr, axis) - RectSize(view, axis) > 1e-3f) {
            bar->setValue(axisNormalized(axis));  // the content moved or changed size
        }
        // Read back from the bar, since setValue clamps and a listener may have changed the value
        // again.
        _applied[axis] = bar->value();
    }
}

void ScrollRect::Validate(Validation& v) const {
    // Without content, Drag, Sync and setAxisNormalized return or skip without moving anything.
    if (!content) v.Error("content", "links no rectangle");
    if (!horizontal && !vertical) v.Error("horizontal", "neither direction scrolls");
}

}  // namespace engine
