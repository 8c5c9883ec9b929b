/*
 * Drives a throw from two routines: the watch loop decides when, and a separate attack routine
 * announces, throws and rearms. The sight test is asked by the loop and again after the
 * announcement, so a hero who hides in between is spared. Shared flags tie the steps together:
 * _ready holds the next throw back until the bomb is prepared, and _watching keeps a second loop
 * from starting.
 */
#include "characters/BombThrower.h"

#include <cmath>

#include "characters/AnimationStates.h"
#include "characters/CurrentHero.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
#include "core/GameControl.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/Bomb.h"

namespace Characters {

namespace S = AnimationStates;

namespace {

}  // namespace

void BombThrower::Validate(engine::Validation& out) const {
    if (!enemyWeapon)
        out.Error("enemyWeapon", "must name the thrower's bomb");
    else if (!dynamic_cast<const Weapons::Bomb*>(enemyWeapon.get()))
        out.Error("enemyWeapon", "must be a Bomb");
    if (!SightOrigin()) out.Error(SightOriginField(), "must name the point the thrower looks from");
    const auto* animator = object().GetComponentInChildren<engine::Animator>(true);
    const engine::AnimationClip* clip = animator ? animator->GetClip(S::kAttack) : nullptr;
    // The limit keeps the cycle inside AttackInterval: 0.5 s of announcement, the clip, then 0.5 s
    // of rest. A 2.5 s clip takes 3.5 s of the 4 s; a 3 s clip would take all 4, so exactly 3 is
    // refused. The negated comparison refuses NaN as well.
    if (!clip)
        out.Error("Animator", "needs the clip \"Attack\": the throw is timed on it");
    else if (!(clip->length < MaxAttackClip))
        out.Error("Animator", "the clip \"Attack\" must be shorter than 3 s, or the thrower stops throwing");
}

Weapons::Bomb* BombThrower::bomb() const { return dynamic_cast<Weapons::Bomb*>(enemyWeapon.get()); }

void BombThrower::Flip(bool value) {
    _flip = value;
    object().setEulerAngles({0, value ? -90.0f : 0.0f, 0});
}

void BombThrower::FaceHero() {
    // A hero level with the reference counts as being on the greater-x side: with the reference at
    // x 2, a hero at 2 or 5 gives yaw -90 and a hero at 1 gives 0.
    if (Hero* hero = CurrentHero(world())) Flip(FacingReference().x <= hero->object().position().x);
}

bool BombThrower::Check() {
    Hero* hero = CurrentHero(world());
    if (!hero || isDead) return false;
    if (auto* cam = Managers::CameraManager::Instance(world()))
        if (!cam->CheckObjectIsVisible(Collider())) return false;
    engine::Object* origin = SightOrigin();
    auto* physics = world().system<engine::Physics>();
    if (!origin || !physics) return false;
    const engine::Vector3 from = origin->position();
    const engine::Vector3 v = hero->chestPosition() - from;
    const float length = v.magnitude();
    // A near-zero distance gives a zero direction instead of a division by zero.
    const engine::Vector3 direction = length > 1e-5f ? v / length : engine::Vector3{};
    // The thrower's own body is no screen: a hand on the far side of it would otherwise find
    // the line clear whatever stands between.
    const int wall = world().content().layers().NameToLayer(Layer::Wall);
    for (const engine::RaycastHit& hit : physics->RaycastAll(from, direction)) {
        if (!hit.collider || hit.collider->object().IsChildOf(&object())) continue;
        return hit.collider->object().layer() != wall;
    }
    return false;
}

engine::Task BombThrower::CheckAndAttack() {
    engine::World& w = world();
    _watching = true;
    co_await engine::WaitUntil(w, [&w] {
        auto* gm = Managers::GameControl::Instance(w);
        return gm && gm->LevelStarted();
    });
    co_await engine::Delay(w, WatchSettle);
    for (;;) {
        Hero* hero = CurrentHero(world());
        if (isDead || (hero && hero->isDead)) {
            _watching = false;
            co_return;
        }
        if (Check()) {
            Attack(nullptr);
            // The loop does not wait for the attack routine, so an attack called off after its
            // announcement still takes the full 4 s before the next sight test.
            co_await engine::Delay(w, AttackInterval);
        } else {
            co_await engine::Delay(w, WatchInterval);
        }
    }
}

void BombThrower::Attack(std::function<void()> onAttackComplete) {
    if (_attackRoutine) StopRoutine(_attackRoutine);
    _attackRoutine = StartRoutine(AttackRoutine(std::move(onAttackComplete)));
}

void BombThrower::OnHeroRevived() {
    // A hero revived before the loop's next pass finds it still running; a second loop would
    // attack on its own schedule beside it.
    if (isDead || _watching) return;
    CheckAndAttack().Forget(world(), &object());
}

void BombThrower::BeforeDead() {
    // The throw dies with the thrower: its bomb is dropped and must stay dropped.
    if (_attackRoutine) StopRoutine(_attackRoutine);
}

engine::Task BombThrower::AttackRoutine(std::function<void()> onAttackComplete) {
    engine::World& w = world();
    engine::Log::Info("!!!");
    FaceHero();
    Attention().Forget(w, &object());
    co_await engine::Delay(w, AnnounceTime);
    if (!Check()) {
        engine::Log::Info("Cancel bomb attack");
        co_return;
    }
    engine::Log::Info("Bomb attack");
    Weapons::Bomb* held = bomb();
    if (!held) co_return;
    co_await engine::WaitUntil(w, [this] { return _ready; });
    FaceHero();
    ChangeAnimationStateAcceptDuplicate(std::string(S::kAttack), 0.25f);
    const float throwTime = ThrowTime();
    co_await engine::Delay(w, throwTime);
    // The bomb goes with the thrower's tree; look it up again after the waits.
    if ((held = bomb())) held->Throw();
    _ready = false;
    const engine::AnimationClip* clip = GetAnimationClip(std::string(S::kAttack));
    // The throw splits the clip: a throw time of 0.45 s in a 2 s clip leaves 1.55 s to wait. With
    // no clip the result is negative and the wait is skipped.
    const float rest = (clip ? clip->length : 0.0f) - throwTime;
    if (rest > 0) co_await engine::Delay(w, rest);
    if (onAttackComplete) onAttackComplete();
    ChangeAnimationState(RestState(), 0.25f);
    co_await engine::Delay(w, RestTime);
    // The callback may come after the thrower is destroyed, so it holds a Ref and tests it instead
    // of using this.
    engine::Ref<BombThrower> self(this);
    if ((held = bomb())) held->PrepareWeapon([self] {
            if (BombThrower* t = self.get()) t->_ready = true;
        });
}

}  // namespace Characters
