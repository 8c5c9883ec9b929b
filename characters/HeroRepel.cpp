// The hero's side of what enemies, bombs and hazards do to him: the danger warning, the shield's
// push, the forced move after a push or a bounce, and his death.
#include <algorithm>
#include <optional>

#include "blocks/MovableBlock.h"
#include "blocks/RotatableBlock.h"
#include "characters/AimController.h"
#include "characters/AnimationStates.h"
#include "characters/Hero.h"
#include "core/Constants.h"
#include "core/TimeManager.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/DangerSense.h"

namespace Characters {

namespace S = AnimationStates;

void Hero::SetCollisionWarning(bool on, engine::Object* source) {
    // Nothing can hurt a spared hero: no danger is raised for him.
    if (_isMoving || isDead || (on && _spared)) return;
    _warningHolds.Prune();
    if (on) {
        _warningHolds.Raise(source);
    } else {
        _warningHolds.Release(source);
        // Another source still warns: its indicator and slow motion stay.
        if (_warningHolds.Any()) return;
    }
    if (auto* danger = dangerSense.get()) danger->SetActive(on);
    if (auto* time = Managers::TimeManager::Instance(world())) {
        if (on)
            time->EnableSlowMotion();
        else
            time->DisableSlowMotion();
    }
}

void Hero::Update() {
    // A source destroyed while holding the warning can no longer release it: its hold goes
    // with it, and with the last hold the indicator and (unless the player aims) slow motion.
    if (!_warningHolds.Prune() || _warningHolds.Any() || isDead) return;
    if (auto* danger = dangerSense.get()) danger->SetActive(false);
    auto* aim = AimController::Instance(world());
    if (aim && aim->IsAiming()) return;
    if (auto* time = Managers::TimeManager::Instance(world())) time->DisableSlowMotion();
}

namespace {

// A block that moves on its own: a mover's or a spinner's collider (or one below it).
bool IsMovingBlock(const engine::Collider& c) {
    const engine::Object& o = c.object();
    return o.GetComponentInParent<Blocks::MovableBlock>() || o.GetComponentInParent<Blocks::RotatableBlock>();
}

// How near a surface must stay to count as still holding the hero.
constexpr float kHoldSlack = 0.05f;
// A moving block he stands on that sank less than this is followed down, not fallen from.
constexpr float kRideGap = 0.5f;
// How far above his feet the look for the floor under them starts.
constexpr float kFootProbe = 0.1f;

}  // namespace

void Hero::LateUpdate() {
    FitBodyToPlace();
    KeepClearOfMovingBlocks();
}

void Hero::FitBodyToPlace() {
    auto* body = dynamic_cast<engine::CapsuleCollider*>(Collider());
    if (!body || isDead) return;
    if (!_standingBodyCenter) _standingBodyCenter = body->center();
    const bool hangs = placeType == PlaceType::Ceil && !_isMoving;
    if (hangs == _bodyHangs) return;
    _bodyHangs = hangs;
    // Hanging, the figure is the standing one upside down with its feet at the ceiling, HangDrop
    // above his origin: the mirror image about the line halfway up to it.
    engine::Vector3 c = *_standingBodyCenter;
    if (hangs) c.y = HangDrop - c.y;
    body->setCenter(c);
}

void Hero::KeepClearOfMovingBlocks() {
    if (isDead || _isMoving) return;
    engine::Collider* body = Collider();
    auto* physics = world().system<engine::Physics>();
    if (!body || !body->inPhysics() || !physics) return;
    const uint32_t walls = world().content().layers().GetMask({Layer::Wall});
    auto near = [&] {
        const engine::Bounds b = body->bounds();
        return physics->OverlapSphere(b.center, b.extents.magnitude() + kHoldSlack, walls);
    };
    engine::Collider* surface = _landingCollider.get();
    const bool onMover = surface && IsMovingBlock(*surface);

    // Standing on a moving block that sank a little, he keeps standing on it.
    if (onMover && placeType == PlaceType::Ground) {
        engine::RaycastHit below;
        const engine::Vector3 feet = object().position();
        if (physics->Raycast(chestPosition(), {0, -1, 0}, below, engine::Physics::kInfinity, walls) &&
            below.collider == surface && feet.y - below.point.y > 0 && feet.y - below.point.y < kRideGap) {
            object().setPosition({feet.x, below.point.y, feet.z});
            _landingPosition = object().position();
        }
    }

    // Out of every moving block that runs into him, by the shortest way; when that presses him
    // into another block he is dropped from where he was.
    const engine::Vector3 before = object().position();
    std::vector<engine::Collider*> pressing;
    engine::Collider* liftedBy = nullptr;
    for (engine::Collider* m : near()) {
        if (!m || !IsMovingBlock(*m)) continue;
        if (std::optional<engine::Vector3> out = physics->PushOut(*body, *m)) {
            object().setPosition(object().position() + *out);
            pressing.push_back(m);
            // Pushed up out of it: he stands on it now.
            if (out->y > 0.5f * out->magnitude()) liftedBy = m;
        }
    }
    if (!pressing.empty()) {
        for (engine::Collider* c : near()) {
            if (!c || std::find(pressing.begin(), pressing.end(), c) != pressing.end()) continue;
            if (physics->PushOut(*body, *c)) {
                object().setPosition(before);
                DropFrom(pressing);
                return;
            }
        }
        _landingPosition = object().position();
        if (liftedBy && placeType == PlaceType::Ground) {
            _landingCollider = engine::Ref<engine::Collider>(liftedBy);
            return;
        }
    }

    // The moving block he stood on has gone from under (or over, or beside) him: he is dropped.
    if (onMover && !HeldBy(*physics, *body, *surface, walls)) DropFrom({});
}

bool Hero::HeldBy(engine::Physics& physics, const engine::Collider& body, const engine::Collider& surface,
                  uint32_t walls) const {
    // Standing, the block must be right under his feet (a steep side he was pushed against is
    // no floor).
    if (placeType == PlaceType::Ground) {
        engine::RaycastHit below;
        const engine::Vector3 feet = object().position();
        return physics.Raycast(feet + engine::Vector3{0, kFootProbe, 0}, {0, -1, 0}, below, kFootProbe + kHoldSlack,
                               walls) &&
               below.collider == &surface;
    }
    // Hanging or clinging, it holds him from his surface's side only: a block touching his
    // flank holds nothing.
    const engine::Vector3 toward = StartSurfaceDirection() * kHoldSlack;
    return physics.Touches(body, toward, surface) && !physics.Touches(body, toward * -1.0f, surface);
}

void Hero::DropFrom(const std::vector<engine::Collider*>& passing) {
    auto* physics = world().system<engine::Physics>();
    if (!physics) return;
    const uint32_t walls = world().content().layers().GetMask({Layer::Wall});
    const engine::Vector3 down{0, -1, 0};
    for (const engine::RaycastHit& hit : physics->RaycastAll(chestPosition(), down, engine::Physics::kInfinity, walls)) {
        if (!hit.collider || std::find(passing.begin(), passing.end(), hit.collider) != passing.end()) continue;
        // Nowhere lower to go: the ground he stands on, right at his feet.
        if (hit.collider == _landingCollider.get() && object().position().y - hit.point.y < kHoldSlack) return;
        _moveDirection = down;
        _attack = false;
        DropCollisionWarnings();
        MoveOrAttack({hit.point, engine::Ref<engine::Collider>(hit.collider)}).Forget(world(), &object());
        return;
    }
}

void Hero::DropCollisionWarnings() {
    _warningHolds.Clear();
    if (auto* danger = dangerSense.get()) danger->SetActive(false);
}

void Hero::Dead() {
    if (isDead || _spared) return;
    // The source is cancelled and not replaced, so every later hero wait ends cancelled.
    StopMove();
    if (!_tokenSource) {
        _tokenSource.emplace();
        _tokenSource->Cancel();
    }
    ClearWebRopes();
    DropCollisionWarnings();
    Character::Dead();
    if (auto* time = Managers::TimeManager::Instance(world())) time->SlowMotionWhenCharacterDead().Forget(world());
}


void Hero::SetRepelAffect() {
    if (isDead) return;
    // The running move stops where it is; _isMoving keeps its value.
    StopMove();
    _tokenSource.emplace();
    StartMoveTween(object().position() + _moveDirection * 0.15f, nullptr, 0.5f);
}

engine::Task Hero::MoveAfterRepel(engine::Vector3 direction) {
    if (isDead) co_return;
    _moveDirection = direction;
    _attack = false;
    _repel = true;
    std::optional<SurfaceHit> hit = GetRaycastHit(direction, Layer::Wall);
    // No surface that way: the hero stays where the push left him, still repelled.
    if (!hit) co_return;
    DropCollisionWarnings();
    MoveOrAttack(*hit).Forget(world(), &object());
}

engine::Task Hero::MoveFromAirAfterRepel(engine::Vector3 L) {
    if (isDead) co_return;
    StartMove(Turn::TowardLanding, L);
    ChangeAnimationStateAcceptDuplicate(std::string(S::kRepelByShield), 0.25f);
    // No web was shot, so the ropes are left as they are; the forced move ends at the landing.
    StartMoveTween(L, LandingEnd({.keepRopes = true, .endRepel = true}));
    co_return;
}

}  // namespace Characters
