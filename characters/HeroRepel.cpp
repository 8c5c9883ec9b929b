// The hero's side of what enemies, bombs and hazards do to him: the danger warning, the shield's
// push, the forced move after a push or a bounce, and his death.
#include "characters/AimController.h"
#include "characters/AnimationStates.h"
#include "characters/Hero.h"
#include "core/Constants.h"
#include "core/TimeManager.h"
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
