/*
 * Turns a press, drag and release into one shot. The press stores an anchor and a first direction;
 * each held frame builds the line from the stored direction, plans the shot for it, and only then
 * reads the pointer to get the direction for the next frame. The release fires the stored line, so
 * the shot matches what was last shown, one frame behind the pointer.
 */
#include "characters/AimController.h"

#include "core/TimeManager.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

engine::Vector2 Unit(engine::Vector2 v) {
    const float m = v.magnitude();
    // Scales to length 1, so (3,4) becomes (0.6, 0.8). Vectors of 1e-5 or shorter become zero
    // instead of being divided by almost nothing.
    return m > 1e-5f ? engine::Vector2{v.x / m, v.y / m} : engine::Vector2{0, 0};
}

}  // namespace

void AimController::Awake() {
    PublishInstance<AimState>(*this);
    _camera = engine::Camera::main(world());
}

engine::Camera* AimController::camera() {
    // Looked up again whenever the stored reference is empty, for example when no main camera
    // existed at Awake.
    if (!_camera) _camera = engine::Camera::main(world());
    return _camera.get();
}

void AimController::SetHero(Characters::Hero* hero) {
    _hero = engine::Ref<Characters::Hero>(hero);
    if (hero) hero->SetLookAtTarget(lookAtTarget.get());
}

void AimController::ActiveAim() { active = true; }

void AimController::DisableAim() {
    active = false;
    _isHolding = false;
    if (auto* p = pointer.get()) p->SetActive(false);
    HideNoRunMark();
}

void AimController::UpdatePlan() {
    Characters::Hero* h = _hero.get();
    // Without a hero the plan is the empty one, which counts as a miss.
    _plan = h ? h->PlanShot({_from.x, _from.y, 0}, {_to.x, _to.y, 0}) : Characters::ShotPlan{};
    engine::Object* mark = noRunMark.get();
    if (!mark) return;
    if (_plan.runs()) {
        mark->SetActive(false);
        return;
    }
    const engine::Vector2 at = _plan.surface ? engine::Vector2{_plan.point.x, _plan.point.y} : _to;
    mark->setPosition({at.x, at.y, MarkDepth});
    mark->SetActive(true);
}

void AimController::HideNoRunMark() {
    _plan = {};
    if (auto* mark = noRunMark.get()) mark->SetActive(false);
}

bool AimController::CheckAimAvailable(engine::Vector2 screenPoint) const {
    if (disableAimUiElements.empty()) return true;
    for (const engine::UiHit& hit : engine::UiRaycast(world(), screenPoint)) {
        for (const auto& blocked : disableAimUiElements) {
            const engine::Object* b = blocked.get();
            // Unset entries in the list are skipped, and a hit on a child blocks the press just
            // like a hit on the element itself.
            if (b && hit.object && (hit.object == b || hit.object->IsChildOf(b))) return false;
        }
    }
    return true;
}

std::pair<engine::Vector2, engine::Vector2> AimController::GetAnchors(engine::Vector2 p) {
    Characters::Hero* h = _hero.get();
    engine::Camera* cam = camera();
    if (!h || !cam) return {p, {0, 1}};
    const engine::Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, cam->nearClipPlane});
    const engine::Vector3 chest = h->chestPosition();
    const engine::Vector2 v{w.x - chest.x, w.y - chest.y};
    // The touch lies on the chest: aim straight up, anchored at the touch itself.
    if (v.x * v.x + v.y * v.y < 1e-5f * 1e-5f) return {p, {0, 1}};
    const engine::Vector2 dir = Unit(v);
    // The anchor sits behind the touch along the aim, so a pointer that has not moved keeps its
    // direction. A touch at (500,300) aiming (1,0) puts the anchor at (480,300), and the
    // difference (20,0) gives (1,0) again.
    return {p - dir * AnchorOffset, dir};
}

void AimController::GetLinePoints() {
    Characters::Hero* h = _hero.get();
    if (!h) return;
    const engine::Vector3 c = h->chestPosition();
    const engine::Vector2 chest{c.x, c.y};
    // Both points lie on one ray from the chest, at 0.25 and 1.5 units. A zero direction puts both
    // on the chest itself.
    _from = chest + _anchorDir * PointerDistance;
    _to = chest + _anchorDir * TargetDistance;
}

engine::Vector2 AimController::GetAnchorDir(engine::Vector2 screenPoint) const {
    return Unit(screenPoint - _anchorPos);
}

void AimController::Update() {
    if (!active) return;
    engine::Input& input = engine::Input::Of(world());
    const engine::Vector2 position = input.mousePosition();
    const bool down = input.GetMouseButtonDown(0);
    // Returns before _isHolding is set, so dragging off a blocked element afterwards does not
    // start an aim.
    if (down && !CheckAimAvailable(position)) return;
    Characters::Hero* h = _hero.get();
    auto* time = Managers::TimeManager::Instance(world());
    if (down) {
        _isHolding = true;
        if (time) time->EnableSlowMotion();
        if (auto* p = pointer.get()) p->SetActive(true);
        std::tie(_anchorPos, _anchorDir) = GetAnchors(position);
        if (h) h->SetLookAtActive(true);
    }
    if (_isHolding && input.GetMouseButton(0)) {
        GetLinePoints();
        if (auto* p = pointer.get()) {
            p->setPosition({_from.x, _from.y, MarkDepth});
            // A zero direction has no angle, so the pointer keeps its last rotation.
            if (_anchorDir.x != 0 || _anchorDir.y != 0)
                p->setRotation(engine::Quaternion::FromToRotation({0, 1, 0}, {_anchorDir.x, _anchorDir.y, 0}));
        }
        if (auto* t = lookAtTarget.get()) t->setPosition({_to.x, _to.y, 0});
        UpdatePlan();
        // Has to stay last in this block: changing the direction earlier would make the line and
        // the plan disagree with the order that shotPlan() relies on.
        _anchorDir = GetAnchorDir(position);
    }
    if (_isHolding && input.GetMouseButtonUp(0)) {
        _isHolding = false;
        if (time) time->DisableSlowMotion();
        // Copied before HideNoRunMark below empties _plan. The release is counted even when there
        // is no hero to shoot.
        _lastReleasePlan = _plan;
        ++_releases;
        if (h) {
            h->Shoot({_from.x, _from.y, 0}, {_to.x, _to.y, 0});
            h->SetLookAtActive(false);
        }
        if (auto* p = pointer.get()) p->SetActive(false);
        HideNoRunMark();
    }
}
