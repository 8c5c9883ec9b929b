// An enemy kind for tests that need an enemy but none of a kind's own behaviour: it never
// attacks and has nothing to clean up before it dies.
#pragma once

#include <functional>

#include "characters/Enemy.h"

namespace testsupport {

class StandingEnemy : public Characters::Enemy {
    ENGINE_COMPONENT(StandingEnemy)
public:
    void Attack(std::function<void()> onAttackComplete) override { (void)onAttackComplete; }
    void BeforeDead() override {}
};

}  // namespace testsupport
