/*
 * Keeps the saw toilet walking until either the hero or the toilet dies. Start begins the patrol;
 * the attack zone only raises signals, and the laugh and the death cleanup both stop the walk
 * through CancelActions. The saw is reached through the general weapon reference by a cast, which
 * is why the content check insists on its type.
 */
#include "characters/toilet/SawToiletEnemy.h"

#include "characters/AnimationStates.h"
#include "characters/EnemyAttackZone.h"
#include "core/Util.h"
#include "platform/world.h"
#include "weapons/EnemyWeapon.h"
#include "weapons/toilet/Saw.h"
#include "weapons/toilet/SawDeadZone.h"

namespace Characters::Toilet {

void SawToiletEnemy::Fields(engine::FieldVisitor& v) {
    PatrolEnemy::Fields(v);
    v.field("helmet", helmet);
    v.field("anchor", anchor);
}

void SawToiletEnemy::Validate(engine::Validation& out) const {
    PatrolEnemy::Validate(out);
    if (!enemyWeapon)
        out.Error("enemyWeapon", "must be set to the toilet's saw");
    else if (!dynamic_cast<const Weapons::Toilet::Saw*>(enemyWeapon.get()))
        out.Error("enemyWeapon", "must be a Saw (its spin stops at the toilet's death)");
    // One zone that names this toilet is enough; zones naming another enemy do not count.
    bool zone = false;
    for (auto* z : object().GetComponentsInChildren<Weapons::Toilet::SawDeadZone>(true))
        zone = zone || z->enemy.get() == this;
    if (!zone) out.Error("SawDeadZone", "the toilet needs a kill zone below it that names it as its enemy");
}

void SawToiletEnemy::Start() {
    Type = EnemyType::Toilet;
    ChangeAnimationState(std::string(AnimationStates::kIdle), 0.25f);
    CheckToMove();
}

std::vector<std::string> SawToiletEnemy::BodyPartNames() const { return Utils::Util::GetToiletBodyPartNames(); }

// This is a plain function, not a coroutine: its work is done during the call, and the returned
// task is empty. A dead toilet still shows the label but raises no warning.
engine::Task SawToiletEnemy::AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) {
    if (EnemyAttackZone::LevelFinished(world()) || !EnemyAttackZone::LevelStarted(world())) return {};
    Attention().Forget(world(), &object());
    if (!isDead) zone.WarnHero(hero, true);
    return {};
}

engine::Task SawToiletEnemy::OnSuccessfulAttack() {
    engine::World& w = world();
    // The walk ends before the first wait, so the toilet does not keep patrolling through the
    // delay and the laugh.
    CancelActions();
    co_await engine::Delay(w, LaughDelay);
    ChangeAnimationState(Utils::Util::GetRandomAnimationState(world(), AnimationStates::kLaughBase, 1, 3), 0.25f);
    co_await engine::Delay(w, LaughTime);
    ChangeAnimationState(std::string(AnimationStates::kIdle), 0.25f);
}

void SawToiletEnemy::BeforeDead() {
    CancelActions();
    if (auto* p = helmet.get()) p->Drop();
    if (auto* p = anchor.get()) p->Drop();
    // The saw is dropped by the base right after; it must not go on spinning on the floor.
    if (auto* saw = dynamic_cast<Weapons::Toilet::Saw*>(enemyWeapon.get())) saw->SetActive(false);
}

}  // namespace Characters::Toilet
