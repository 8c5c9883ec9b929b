#include "core/ContactShadow.h"

#include <algorithm>

#include "core/Constants.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace Managers {

void ContactShadow::LateUpdate() {
    engine::Object* t = target.get();
    if (!t) return;
    if ((t->position() - _lastTarget).sqrMagnitude() < 1e-6f) return;
    Place();
}

void ContactShadow::Place() {
    engine::Object* t = target.get();
    engine::Physics* physics = world().system<engine::Physics>();
    if (!t || !physics) return;
    _lastTarget = t->position();
    const uint32_t walls = world().content().layers().GetMask({Layer::Wall});
    engine::RaycastHit hit;
    // From a little above the target, so feet that sink a hair into the floor still find it.
    const engine::Vector3 from = _lastTarget + engine::Vector3(0, 0.3f, 0);
    _onSurface = physics->Raycast(from, engine::Vector3::down(), hit, reach, walls) && hit.collider;
    auto* r = object().GetComponent<engine::MeshRenderer>();
    if (r) r->setEnabled(_onSurface);
    if (!_onSurface) return;
    const float above = std::max(0.0f, _lastTarget.y - hit.point.y);
    const float k = 1.0f - 0.6f * std::clamp(above / fadeHeight, 0.0f, 1.0f);
    // On the front face of what it lies on, a hair toward the camera.
    const float front = hit.collider->bounds().min().z - 0.02f;
    object().setRotation(engine::Quaternion::identity());
    object().setPosition({_lastTarget.x, hit.point.y - height * k * 0.5f, front});
    object().setLocalScale({width * k, height * k, 1});
    if (r)
        if (auto m = r->material()) m->color.a = opacity * k;
}

}  // namespace Managers
