// A human with a baton: walks its patrol (3D points) and strikes when the hero comes into its
// attack zone; the hero dies if he is still inside at the hit moment (0.35 of the "Attack" clip).
// Its baton is its main prop, dropped at death.
#pragma once

#include "characters/MeleeEnemy.h"

namespace Characters {

class BatonEnemy : public MeleeEnemy {
    ENGINE_COMPONENT(BatonEnemy)
public:
    const PatrolMember& Member() const override { return PatrolMembers::Baton; }
    void Start() override;
    // The fraction of the "Attack" clip after which the hit moment comes.
    virtual float WaitToInvokeAttackComplete() const { return 0.35f; }

protected:
    float HitFraction() const override { return WaitToInvokeAttackComplete(); }
    std::string RestState() const override;
};

}  // namespace Characters
