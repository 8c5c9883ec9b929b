// The tutorial enemy of the first levels: stands idle in its skin and outline, never attacks,
// and dies by the hero's touch like every enemy.
#pragma once

#include "characters/Enemy.h"

namespace Characters {

class TutorialEnemy final : public Enemy {
    ENGINE_COMPONENT(TutorialEnemy)
public:
    void Start() override;
    // It never attacks and has nothing to clean up.
    void Attack(std::function<void()> onAttackComplete) override { (void)onAttackComplete; }
    void BeforeDead() override {}
};

}  // namespace Characters
