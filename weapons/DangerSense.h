// The hero's danger indicator: a small figure on the hero, shown while the danger warning is on.
// Its pieces wiggle +-10 degrees about their local z axis, and the whole figure keeps a fixed
// world orientation (upright, or upside down when the hero's head points down).
//
// Rules callers rely on:
// - Every wait and swing is its nominal time times the slow factor 0.1 on scaled game time, so
//   under the aiming time scale 0.1 the pieces swing at their nominal pace in real time.
// - The wiggle loop starts at the first Start and runs until the indicator is destroyed, shown or
//   not; hiding does not stop it and showing again does not restart it. Its tasks are bound to
//   the indicator's object and never touch it, or a piece, once destroyed.
// - The orientation is reset after the frame's moves (LateUpdate), only while shown.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/tasks.h"

namespace Weapons {

class DangerSense final : public engine::Component {
    ENGINE_COMPONENT(DangerSense)
public:
    engine::Ref<engine::Object> head;
    std::vector<engine::Ref<engine::Object>> items;

    void Fields(engine::FieldVisitor& v) override {
        v.field("head", head);
        v.field("items", items);
    }

    // Shows (true) or hides (false) the indicator's object.
    void SetActive(bool on);

    void Start() override;
    void LateUpdate() override;

    // The endless wiggle loop and one wiggle of one piece.
    engine::Task PlayAnim();
    engine::Task PlayItemAnim(size_t index);

    const std::vector<engine::Vector3>& initRotations() const { return _initRotations; }

private:
    std::vector<engine::Vector3> _initRotations;
};

}  // namespace Weapons
