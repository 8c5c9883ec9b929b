// Pointer input: the primary button (mouse button 0 or the first touch), the pointer position
// and its motion, and the drag hook. Window events and scripted injections (tests, --script)
// go through one queue that BeginFrame (frame step 1) turns into this frame's state, so both
// behave the same.
//
// Rules callers rely on:
// - Positions are pixels of the logical screen (platform/screen.h), origin bottom-left, y up.
// - Down is true in exactly one frame per press, up in exactly one frame per release. A press
//   and release queued within one frame still give one held frame: the release shows the frame
//   after the press.
// - Held is true from the press frame through the frame before the release frame.
// - Losing window focus (or FocusLost()) releases a held pointer in the next frame.
// - Drag: a press whose ray hits a collider (through the picker, see setPicker) starts a drag on
//   that collider's object; every later frame in which the held pointer moved calls OnDrag on
//   each enabled component of that object while it is active. No picker or no hit: no drag.
#pragma once

#include <deque>
#include <functional>

#include "platform/geometry.h"
#include "platform/handle.h"
#include "platform/world.h"

namespace engine {

struct PointerEvent {
    Vector2 position;       // now
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the press began
    int button = 0;
};

class Input final : public System {
public:
    explicit Input(World& world) : _world(world) {}

    // The world's input; a world without one gets one on first use (no events ever arrive).
    static Input& Of(World& world);

    // --- frame state (button 0 is the primary one; others are always false) ---
    bool GetMouseButtonDown(int button) const { return button == 0 && _down; }
    bool GetMouseButton(int button) const { return button == 0 && _held; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _up; }
    Vector2 mousePosition() const { return _position; }
    Vector2 mouseDelta() const { return _delta; }
    // Horizontal pointer motion of this frame: 0.1 per logical pixel moved right (negative left).
    float horizontalMotion() const { return _delta.x * kMotionPerPixel; }
    float verticalMotion() const { return _delta.y * kMotionPerPixel; }
    // "Mouse X" and "Mouse Y" are the two motions above; other names give 0.
    float GetAxis(std::string_view name) const;
    int touchCount() const { return _held ? 1 : 0; }
    static constexpr float kMotionPerPixel = 0.1f;

    // --- injection: applied at the next BeginFrame, in call order ---
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    void Release() { Release(_queuedPosition); }
    void FocusLost();
    void Tap(Vector2 screen) { Press(screen); Release(screen); }

    // Finds the object whose collider a ray hits first (the physics wiring sets it).
    using Picker = std::function<Object*(const Ray&)>;
    void setPicker(Picker p) { _picker = std::move(p); }
    Object* dragTarget() const { return _dragTarget.get(); }

    void BeginFrame() override;

private:
    struct Event {
        enum Kind { Press, Move, Release, FocusLost } kind;
        Vector2 position;
    };
    void startDrag();
    World& _world;
    std::deque<Event> _queue;
    Vector2 _queuedPosition;
    Vector2 _position;
    Vector2 _lastPosition;
    Vector2 _delta;
    Vector2 _pressPosition;
    bool _down = false, _held = false, _up = false;
    bool _pressed = false;  // logical button state after the applied events
    Picker _picker;
    Ref<Object> _dragTarget;
};

}  // namespace engine
