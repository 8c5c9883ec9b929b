// The tutorial toilet of the first levels: plays one of its numbered action states, never
// attacks, and dies by the hero's touch like every enemy. It keeps its designed look.
#pragma once

#include "characters/Enemy.h"

namespace Characters::Toilet {

class TutorialToiletEnemy final : public Enemy {
    ENGINE_COMPONENT(TutorialToiletEnemy)
public:
    void Start() override;
    // It never attacks and has nothing to clean up.
    void Attack(std::function<void()> onAttackComplete) override { (void)onAttackComplete; }
    void BeforeDead() override {}
};

}  // namespace Characters::Toilet
