// Pointer state per frame from the queue of window events and scripted injections.
#include "platform/input.h"

#include "platform/camera.h"

namespace engine {

Input& Input::Of(World& world) {
    if (auto* in = world.system<Input>()) return *in;
    return *world.AddSystem<Input>(world);
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return horizontalMotion();
    if (name == "Mouse Y") return verticalMotion();
    return 0.0f;
}

void Input::Press(Vector2 s) {
    _queue.push_back({Event::Press, s});
    _queuedPosition = s;
}
void Input::Move(Vector2 s) {
    _queue.push_back({Event::Move, s});
    _queuedPosition = s;
}
void Input::Release(Vector2 s) {
    _queue.push_back({Event::Release, s});
    _queuedPosition = s;
}
void Input::FocusLost() { _queue.push_back({Event::FocusLost, _queuedPosition}); }

void Input::BeginFrame() {
    _down = _up = false;
    _lastPosition = _position;
    // Apply events in order; a release (or focus loss) right after a press within this frame
    // waits for the next frame so that every press has a held frame.
    while (!_queue.empty()) {
        Event e = _queue.front();
        if ((e.kind == Event::Release || e.kind == Event::FocusLost) && _down) break;
        if (e.kind == Event::Press && (_up || _down)) break;  // one transition each way per frame
        _queue.pop_front();
        switch (e.kind) {
            case Event::Move:
                _position = e.position;
                break;
            case Event::Press:
                _position = e.position;
                if (!_pressed) {
                    _pressed = true;
                    _down = true;
                    _pressPosition = e.position;
                }
                break;
            case Event::Release:
                _position = e.position;
                [[fallthrough]];
            case Event::FocusLost:
                if (_pressed) {
                    _pressed = false;
                    _up = true;
                }
                break;
        }
    }
    _held = _pressed;
    _delta = _position - _lastPosition;
    if (_down) {
        _delta = Vector2{};
        startDrag();
    }
    if (_up) {
        _dragTarget = Ref<Object>();
        return;
    }
    if (_held && _delta.sqrMagnitude() > 0) {
        Object* target = _dragTarget.get();
        if (target && target->activeInHierarchy()) {
            PointerEvent ev{_position, _delta, _pressPosition, 0};
            // Copy the list: a handler may add or remove components.
            std::vector<Ref<Component>> comps;
            for (size_t i = 0; i < target->componentCount(); ++i) comps.emplace_back(target->component(i));
            for (auto& c : comps)
                if (Component* comp = c.get(); comp && comp->isActiveAndEnabled()) comp->OnDrag(ev);
        }
    }
}

void Input::startDrag() {
    _dragTarget = Ref<Object>();
    if (!_picker) return;
    Camera* cam = Camera::main(_world);
    if (!cam) return;
    Ray ray = cam->ScreenPointToRay(_position);
    _dragTarget = Ref<Object>(_picker(ray));
}

}  // namespace engine
