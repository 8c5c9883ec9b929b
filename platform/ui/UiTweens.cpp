// Tweens on widgets through getters and setters that read as nothing once the widget is gone.
#include "platform/ui.h"
#include "platform/world.h"

namespace engine::tweens {

// Tweens a widget's colour, alpha, position or size by giving the general tween functions a
// getter, a setter and the widget's object. The lambdas capture a Ref instead of the widget's
// reference, so once the widget is gone the getter returns zero or clear and the setter does
// nothing.
Tween Fade(Graphic& g, float toAlpha, float duration) {
    Ref<Graphic> r(&g);
    return Fade(
        g.world(), [r] { return r ? r->color : Color::clear(); },
        [r](Color c) {
            if (r) r->color = c;
        },
        toAlpha, duration, &g.object());
}

// A node's alpha is the product of the groups at and above it, so this one tween fades the whole
// subtree.
Tween Fade(CanvasGroup& g, float toAlpha, float duration) {
    Ref<CanvasGroup> r(&g);
    return Float(
        g.world(), [r] { return r ? r->alpha : 0.0f; },
        [r](float a) {
            if (r) r->alpha = a;
        },
        toAlpha, duration, &g.object());
}

Tween ColorTo(Graphic& g, Color to, float duration) {
    Ref<Graphic> r(&g);
    return ColorTo(
        g.world(), [r] { return r ? r->color : Color::clear(); },
        [r](Color c) {
            if (r) r->color = c;
        },
        to, duration, &g.object());
}

Tween AnchorPos(RectTransform& rt, Vector2 to, float duration) {
    Ref<RectTransform> r(&rt);
    return Vector(
        rt.world(),
        [r] {
            // The tween runs on Vector3: x and y carry the position, z stays 0 and is dropped on
            // writing.
            Vector2 p = r ? r->anchoredPosition : Vector2{};
            return Vector3{p.x, p.y, 0};
        },
        [r](Vector3 v) {
            if (r) r->anchoredPosition = {v.x, v.y};
        },
        {to.x, to.y, 0}, duration, &rt.object());
}

Tween SizeDelta(RectTransform& rt, Vector2 to, float duration) {
    Ref<RectTransform> r(&rt);
    return Vector(
        rt.world(),
        [r] {
            Vector2 p = r ? r->sizeDelta : Vector2{};
            return Vector3{p.x, p.y, 0};
        },
        [r](Vector3 v) {
            if (r) r->sizeDelta = {v.x, v.y};
        },
        {to.x, to.y, 0}, duration, &rt.object());
}

}  // namespace engine::tweens
