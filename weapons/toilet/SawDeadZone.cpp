/*
 * Kills characters that touch the saw, noticed in two ways: the trigger's enter callback, and a
 * sweep in Update for those that crossed the zone between physics steps. Both hand the collider to
 * Strike, which alone decides who dies, so its isDead test covers a character reported by both.
 */
#include "weapons/toilet/SawDeadZone.h"

#include "blocks/HazardSweep.h"
#include "platform/world.h"

namespace Weapons::Toilet {

void SawDeadZone::Fields(engine::FieldVisitor& v) { v.field("enemy", enemy); }

void SawDeadZone::Validate(engine::Validation& out) const {
    // The Ref accepts any CharacterBase, so the exact kind is checked by type name.
    if (!enemy || enemy->typeName() != "SawToiletEnemy") out.Error("enemy", "must name the saw toilet the zone belongs to");
    const auto* zone = object().GetComponent<engine::Collider>();
    if (!zone || !zone->isTrigger()) out.Error("Collider", "the zone's object must carry a trigger collider");
}

void SawDeadZone::Update() {
    engine::Physics* physics = world().system<engine::Physics>();
    if (!physics || !Blocks::StepsToCheck(*physics, _checkedStep)) return;
    const Characters::CharacterBase* owner = enemy.get();
    engine::Collider* zone = object().GetComponent<engine::Collider>();
    if (!owner || owner->isDead || !zone || !zone->isTrigger() || !zone->inPhysics()) return;
    // A Strike earlier in this loop may remove a later collider, so each handle is tested again
    // just before use.
    for (auto& crossed : Blocks::CharactersCrossing(*physics, *zone))
        if (engine::Collider* c = crossed.get(); c && c->inPhysics()) Strike(*c);
}

void SawDeadZone::OnTriggerEnter(engine::Collider& other) { Strike(other); }

void SawDeadZone::Strike(engine::Collider& other) {
    engine::Object& o = other.object();
    if (!o.CompareTag("Player") && !o.CompareTag("Enemy")) return;
    Characters::CharacterBase* owner = enemy.get();
    if (!owner || owner->isDead) return;
    auto* victim = o.GetComponent<Characters::CharacterBase>();
    // The saw sits against its own toilet's body: that touch is no kill.
    if (!victim || victim->isDead || victim == owner) return;
    // The cause is set first so that it is already in place when Dead runs.
    victim->SetDeathCause("saw");
    victim->Dead();
    if (victim->AsHero()) owner->OnSuccessfulAttack().Forget(world(), &owner->object());
}

}  // namespace Weapons::Toilet
