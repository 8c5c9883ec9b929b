// Interface widgets: components on scene objects that lay out rectangles on the screen, draw
// images and texts through the 2D overlay, take pointer presses, clicks and drags, and clip
// their children with stencil masks. Everything works headless (layout, hit tests, clicks,
// scrolling, the draw list); only the drawing of the list needs a window.
//
// Rules callers rely on:
// - Screen points are pixels of the logical screen (platform/screen.h), origin bottom-left, y up.
// - A Canvas is the root of a tree of widgets. It fills the screen and scales it from its
//   reference resolution (1080x1920 by default): one canvas unit is `scaleFactor()` pixels.
//   Canvases are drawn in ascending `sortingOrder` (equal orders in scene order), each one's
//   objects depth first in child order, so later siblings lie above earlier ones and a canvas of
//   a higher order lies above every widget of a lower one. A Canvas below another canvas is part
//   of the outer tree (its order is ignored).
// - A RectTransform places its rectangle in its parent's rectangle by anchors, pivot,
//   anchoredPosition and sizeDelta (canvas units); the object's localScale scales it (and all
//   below it) about its pivot. Rotation is not used by widgets. An object under a canvas without
//   a RectTransform fills its parent's rectangle.
// - The object's localPosition mirrors the anchoredPosition (the pivot relative to the parent's
//   pivot, in the parent's units); each layout pass writes it, inactive widgets included (they
//   are neither drawn nor hit, but their place can be read), and a localPosition changed by
//   code or a tween since the last pass becomes the new anchoredPosition.
// - Layout passes run in the UiSystem's LateFrame (frame step 7) before the draw list is filled,
//   and at the start of every UiRaycast, pointer event and ClickByPath. A pass first places the
//   children of each HorizontalLayout, then lets each ScrollRect follow its scrollbar (a value
//   changed since the last pass moves the content; otherwise the scrollbar follows the content),
//   then sizes scrollbar handles.
// - The topmost raycast target under the pointer takes a press. The nearest Button at or above
//   it gets the click when the pointer is released over the same button, and only if the button
//   is interactable (its own flag and every CanvasGroup above it) at press and at release. A
//   non-interactable button still covers what lies below it. A drag of more than dragThreshold
//   pixels that starts on a ScrollRect or Scrollbar cancels the click on a button inside it.
// - Click listeners run inside the pointer release (or ClickByPath): first the designer's bound
//   actions in list order, then the listeners added in code in the order they were added.
//   Listeners added or removed while a click runs take effect from the next click.
// - Draw list (engine::Overlay2D): UiSystem::BeginFrame clears it, UiSystem::LateFrame appends
//   the widgets. stencilDepth is the number of masks around a command. A Mask inside d masks
//   emits WriteMask (depth d, its image's shape and colour; the colour clear when
//   showMaskGraphic is off), then its contents (Inside, depth d + 1), then PopMask (depth d, the
//   same shape). An image with invertMask is drawn with Outside, depth d + 1: inside the d outer
//   masks, outside its own mask's shape. Widgets under no mask use StencilMode::None, depth 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw2d.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace engine {

class Canvas;
class RectTransform;
class Scrollbar;

// ---------------------------------------------------------------------------------------------
// Events and designer bindings

// A list of listeners called in the order they were added. Invoke works on a snapshot, so a
// listener may add or remove listeners (or destroy the widget) safely.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        _listeners.push_back({++_nextId, std::move(fn)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }
    void Invoke(Args... args) const {
        auto snapshot = _listeners;
        for (auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

// The named operations a component offers to designer bindings ("Show", "OnClickShop").
class UiActionTable {
public:
    void Add(std::string name, std::function<void()> fn);
    // An operation that takes the binding's argument text ("3", "true").
    void AddWithArgument(std::string name, std::function<void(std::string_view)> fn);
    // Runs the named operation; false when there is none of that name.
    bool Run(std::string_view name, std::string_view argument) const;
    bool Has(std::string_view name) const;

private:
    struct Entry {
        std::string name;
        std::function<void(std::string_view)> fn;
    };
    std::vector<Entry> _entries;
};

// Mixed into a component class to let designers bind buttons to its operations by name:
//     class ShopPanel : public Panel, public engine::UiActionTarget {
//         void UiActions(engine::UiActionTable& t) override { t.Add("Show", [this] { Show(); }); }
//     };
class UiActionTarget {
public:
    virtual ~UiActionTarget() = default;
    virtual void UiActions(UiActionTable& table) = 0;
};

// One designer binding of a click: an operation on a component of the target object.
// component names the class ("ShopPanel"); empty takes the first component offering the method.
// Every object also offers "SetActive" with the argument "true" or "false".
struct UiBinding {
    Ref<Object> target;
    std::string component;
    std::string method;
    std::string argument;
    void Fields(FieldVisitor& v) {
        v.field("target", target);
        v.field("component", component);
        v.field("method", method);
        v.field("argument", argument);
    }
};

// Runs a binding; false with the reason in error when the target or operation is missing.
bool RunUiBinding(const UiBinding& binding, std::string& error);
// Checks that a binding resolves now, without running it.
bool CheckUiBinding(const UiBinding& binding, std::string& error);

// Reports the picture a sprite field names as a field error, as the window would meet it: not a
// ".png" content path, a name that leaves the content folder, or a file that does not decode.
// An empty name is left to the caller.
void ValidateSprite(World& world, Validation& v, const std::string& field, const std::string& sprite);

// ---------------------------------------------------------------------------------------------
// Layout

// How a rectangle's own units map to screen pixels: screen = offset + local * scale, per axis.
struct UiFrame {
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
    Vector2 ToScreen(Vector2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    Vector2 ToLocal(Vector2 s) const {
        return {scale.x != 0 ? (s.x - offset.x) / scale.x : 0, scale.y != 0 ? (s.y - offset.y) / scale.y : 0};
    }
};

// Where a rectangle lies after layout.
struct UiPlacement {
    Rect rect;           // in its own units (the same numbers as in its parent's units)
    Vector2 pivotPoint;  // its pivot, in those units
    UiFrame frame;       // its own units to screen pixels (its scale included)
    Rect screen;         // the rectangle in screen pixels
};

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 1920};
    // 0 scales by the screen's width, 1 by its height, between them a blend (in log space).
    float matchWidthOrHeight = 0;

    // Pixels per canvas unit on the world's screen.
    float scaleFactor() const;
    // The canvas rectangle: the whole screen.
    UiPlacement placement() const;

    void Awake() override;
    void Fields(FieldVisitor& v) override {
        v.field("sortingOrder", sortingOrder);
        v.field("referenceResolution", referenceResolution);
        v.field("matchWidthOrHeight", matchWidthOrHeight);
    }
    void Validate(Validation& v) const override;
};

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Computed now from the canvas down (the localPosition mirror included, see the header rules).
    UiPlacement placement() const;
    Rect screenRect() const { return placement().screen; }
    // The rectangle in its own units; size() is its width and height.
    Rect rect() const { return placement().rect; }
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // Moves the rectangle by units of its parent (anchoredPosition and its mirror alike).
    void MoveBy(Vector2 units);
    // Sets the width (axis 0) or height (axis 1) in own units, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The canvas this rectangle belongs to, nullptr outside any canvas.
    Canvas* canvas() const;

    void Fields(FieldVisitor& v) override {
        v.field("anchorMin", anchorMin);
        v.field("anchorMax", anchorMax);
        v.field("pivot", pivot);
        v.field("anchoredPosition", anchoredPosition);
        v.field("sizeDelta", sizeDelta);
    }

    // For the layout pass. offset: the anchor reference point minus the parent's pivot.
    // The anchoredPosition to use now: the localPosition's if code moved it since the last pass.
    Vector2 effectiveAnchoredPosition(Vector2 offset) const;
    // Writes the mirror; with fieldWins the anchoredPosition field is taken as it stands.
    void syncLocalPosition(Vector2 offset, bool fieldWins = false);

private:
    Vector2 _written{0, 0};  // the localPosition the last pass wrote
    bool _mirrored = false;
};

// Multiplies the opacity of everything below it and can make it non-interactable or let the
// pointer pass through it.
class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void Fields(FieldVisitor& v) override {
        v.field("alpha", alpha);
        v.field("interactable", interactable);
        v.field("blocksRaycasts", blocksRaycasts);
    }
};

enum class UiAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                     LowerCenter, LowerRight };

// Places its active children (those with a RectTransform) left to right at their own widths
// (sizeDelta.x), with spacing and padding, aligned within its rectangle. It sets each child's
// anchors to one point and its anchoredPosition. fitWidth makes its own width fit the row.
class HorizontalLayout final : public Component {
    ENGINE_COMPONENT(HorizontalLayout)
public:
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    UiAlign childAlignment = UiAlign::MiddleCenter;
    bool fitWidth = false;

    // Places the children now (the layout pass calls it).
    void Arrange();
    void Fields(FieldVisitor& v) override {
        v.field("spacing", spacing);
        v.field("paddingLeft", paddingLeft);
        v.field("paddingRight", paddingRight);
        v.field("paddingTop", paddingTop);
        v.field("paddingBottom", paddingBottom);
        v.field("childAlignment", childAlignment);
        v.field("fitWidth", fitWidth);
    }
};

// ---------------------------------------------------------------------------------------------
// Graphics

// What draws and what the pointer hits: a rectangle with a colour (its alpha is the opacity).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    float opacity() const { return color.a; }
    void setOpacity(float a) { color.a = a; }

protected:
    void graphicFields(FieldVisitor& v) {
        v.field("color", color);
        v.field("raycastTarget", raycastTarget);
    }
};

// A picture (content path of a PNG, "UI/Sprites/Star.png") tinted by the colour, or a plain
// colour without one. ellipse draws (and hits) the ellipse inside the rectangle. invertMask
// draws it only outside the shape of the mask it lies in (and hits only there).
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    Image() = default;
    std::string sprite;
    bool ellipse = false;
    bool invertMask = false;
    Vector2 uvOffset{0, 0};
    Vector2 uvScale{1, 1};

    void Fields(FieldVisitor& v) override {
        v.field("sprite", sprite);
        graphicFields(v);
        v.field("ellipse", ellipse);
        v.field("invertMask", invertMask);
        v.field("uvOffset", uvOffset);
        v.field("uvScale", uvScale);
    }
    void Validate(Validation& v) const override;
};

// A label in UTF-8. Not a raycast target unless the designer says so. Invalid UTF-8 set by code
// is repaired (each bad byte becomes U+FFFD) so the renderer never sees it.
// An outline (outlineWidth canvas units round every glyph, in outlineColor) and a drop shadow
// (shadowOffset canvas units, right and down, in shadowColor) keep a label readable on any
// ground; both are drawn under the label and fade with it. A clear colour or a zero width or
// offset draws neither.
class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    float fontSize = 36;  // canvas units
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{0, 0};

    const std::string& text() const { return _text; }
    void setText(std::string_view utf8);

    void Fields(FieldVisitor& v) override;
    void Validate(Validation& v) const override;

private:
    std::string _text;
};

// Clips the objects below it to the shape of the Image on its own object (its rectangle without
// one): drawn inside only, hit inside only.
class Mask final : public Component {
    ENGINE_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    void Fields(FieldVisitor& v) override { v.field("showMaskGraphic", showMaskGraphic); }
};

// ---------------------------------------------------------------------------------------------
// Controls

// Takes clicks. The graphic on its own object is tinted by pressedTint while pressed and by
// disabledTint while not interactable.
class Button final : public Component {
    ENGINE_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<UiBinding> onClickBindings;  // designer bindings, run before onClick's listeners
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> onClick;

    // Interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    // A click as the pointer gives it: nothing unless active, enabled and interactable.
    // True when it clicked.
    bool Click();
    bool pressed() const { return _pressed; }
    void setPressed(bool on) { _pressed = on; }
    // The tint of its graphic now.
    Color tint() const;

    void Start() override;  // logs every designer binding that does not resolve
    void Fields(FieldVisitor& v) override {
        v.field("interactable", interactable);
        v.field("onClick", onClickBindings);
        v.field("pressedTint", pressedTint);
        v.field("disabledTint", disabledTint);
    }
    void Validate(Validation& v) const override;

private:
    bool _pressed = false;
};

enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value from 0 to 1 with a handle of `size` (0..1) along its track. Dragging it moves the value.
class Scrollbar final : public Component {
    ENGINE_COMPONENT(Scrollbar)
public:
    ScrollDirection direction = ScrollDirection::LeftToRight;
    float size = 0.2f;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamps to 0..1; listeners hear a change only.
    void setValue(float v);
    // Moves the value by a pointer motion in screen pixels.
    void Drag(Vector2 deltaPixels);
    // Sets the handle's anchors from value and size (the layout pass calls it).
    void UpdateHandle();

    void Fields(FieldVisitor& v) override {
        v.field("value", _value);
        v.field("direction", direction);
        v.field("size", size);
        v.field("handleRect", handleRect);
    }
    void Validate(Validation& v) const override;

private:
    float _value = 0;
};

// A view on a larger content rectangle that the pointer drags. The content stays within the
// view (clamped, no inertia). The normalized position is 0 with the content's left (bottom)
// edge on the view's and 1 with its right (top) edge on the view's; the scrollbars show it.
class ScrollRect final : public Component {
    ENGINE_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: its own rectangle
    bool horizontal = true;
    bool vertical = false;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    // Moves the content by a pointer motion in screen pixels and updates the scrollbars.
    void Drag(Vector2 deltaPixels);
    // The layout pass: follow the scrollbars or update them (see the header rules).
    void Sync();

    void Fields(FieldVisitor& v) override {
        v.field("content", content);
        v.field("viewport", viewport);
        v.field("horizontal", horizontal);
        v.field("vertical", vertical);
        v.field("horizontalScrollbar", horizontalScrollbar);
        v.field("verticalScrollbar", verticalScrollbar);
    }
    void Validate(Validation& v) const override;

private:
    Rect viewScreen() const;
    float axisNormalized(int axis) const;
    void setAxisNormalized(int axis, float v);
    void pushToScrollbars();
    float _applied[2] = {-1, -1};  // scrollbar values at the last sync, per axis
};

// ---------------------------------------------------------------------------------------------
// Systems, raycast, pointer

// One widget under a screen point.
struct UiHit {
    Object* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect screenRect;
};

// Every raycast target under the point, topmost first (valid until the next frame's destruction).
std::vector<UiHit> UiRaycast(World& world, Vector2 screenPoint);
// True when some widget under the point takes the pointer.
inline bool PointerOverUi(World& world, Vector2 screenPoint) { return !UiRaycast(world, screenPoint).empty(); }
// Runs one layout pass over every canvas now.
void UiLayout(World& world);
// The canvases in drawing order.
std::vector<Canvas*> UiCanvases(World& world);

// Fills the draw list with the widgets each frame.
class UiSystem final : public System {
public:
    explicit UiSystem(World& world) : _world(world) {}
    void BeginFrame() override;
    void LateFrame() override;
    // Appends the widgets to the overlay now (after a layout pass).
    void Fill(Overlay2D& overlay);

private:
    World& _world;
};

// Pointer routing: presses, drags and clicks. Fed each frame from engine::Input (read in
// BeginFrame), or directly through PointerDown/Move/Up.
class UiEvents final : public System {
public:
    explicit UiEvents(World& world) : _world(world) {}
    float dragThreshold = 10;  // pixels

    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    bool pointerDown() const { return _down; }
    // The button a press holds now, the drag target (ScrollRect or Scrollbar) while dragging.
    Button* pressedButton() const { return _pressed.get(); }
    Component* dragTarget() const { return _dragging ? _drag.get() : nullptr; }
    // The last button that took a click, and how many clicks buttons have taken.
    Button* lastClicked() const { return _lastClicked.get(); }
    uint64_t clickCount() const { return _clicks; }

    void BeginFrame() override;

private:
    World& _world;
    bool _down = false;
    bool _dragging = false;
    bool _eligible = false;
    Vector2 _pressPosition;
    Vector2 _lastPosition;
    Ref<Button> _pressed;
    Ref<Component> _drag;
    Ref<Button> _lastClicked;
    uint64_t _clicks = 0;
};

// Adds the Overlay2D, UiSystem and UiEvents systems that the world lacks; returns the events.
UiEvents& InstallUi(World& world);

// Scripted input: presses and releases at the centre of the widget at the object path
// ("Canvas/HomePanel/PlayButton"). True when a button on that object (or the nearest at or above
// it) took the click; otherwise false with a warning naming the path and the reason (missing,
// inactive, covered by another widget, not interactable).
bool ClickByPath(World& world, std::string_view path);

// ---------------------------------------------------------------------------------------------
// Tweens on widgets (scaled time, default easing; they die with the widget's object). Scale
// tweens are tweens::Scale on the object; tweens::LocalMove moves it through the mirror.
namespace tweens {
Tween Fade(Graphic& g, float toAlpha, float duration);
Tween Fade(CanvasGroup& g, float toAlpha, float duration);
Tween ColorTo(Graphic& g, Color to, float duration);
Tween AnchorPos(RectTransform& r, Vector2 to, float duration);
Tween SizeDelta(RectTransform& r, Vector2 to, float duration);
}  // namespace tweens

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAlign, "Left", "Center", "Right");
ENGINE_ENUM_NAMES(engine::TextVAlign, "Top", "Middle", "Bottom");
ENGINE_ENUM_NAMES(engine::UiAlign, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
ENGINE_ENUM_NAMES(engine::ScrollDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
