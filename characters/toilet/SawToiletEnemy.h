// The saw toilet: walks to and fro along a horizontal line carrying a spinning saw. It has no
// attack of its own: the saw's kill zone (SawDeadZone) kills, and its attack zone only shows the
// attention label and warns the hero. When the saw has killed the hero it stops and laughs. The
// hero kills it by touching its body, like every enemy.
//
// Rules callers rely on:
// - The patrol and the laugh are bound to the toilet's object and end when it is destroyed;
//   the laugh and death stop the patrol for good.
// - Death stops the saw's spin before the base drops it, and drops the helmet and the anchor.
// - OnSuccessfulAttack is the laugh: callers start it and bind it to this toilet's object.
#pragma once

#include <vector>

#include "characters/PatrolEnemy.h"

namespace Characters::Toilet {

class SawToiletEnemy final : public PatrolEnemy {
    ENGINE_COMPONENT(SawToiletEnemy)
public:
    static constexpr float LaughDelay = 0.15f;
    static constexpr float LaughTime = 1.8f;

    engine::Ref<Weapons::EnemyWeapon> helmet;
    engine::Ref<Weapons::EnemyWeapon> anchor;

    const PatrolMember& Member() const override { return PatrolMembers::SawToilet; }
    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Start() override;

    std::vector<std::string> BodyPartNames() const override;
    // The saw kills on its own; nothing calls this kind's attack.
    void Attack(std::function<void()> onAttackComplete) override { (void)onAttackComplete; }
    // The laugh after the saw has killed the hero.
    engine::Task OnSuccessfulAttack() override;
    void BeforeDead() override;
    // On its attack zone: from Play until the level is decided, the attention label and, while
    // the toilet lives, the hero's warning (the zone is its source). It never attacks there.
    engine::Task AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) override;

    // Stops the walk where it is; nothing restarts it.
    void CancelActions() { StopPatrol(); }
};

}  // namespace Characters::Toilet
