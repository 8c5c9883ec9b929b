// The heavy brute. Bombs, shock waves and kicked boxes spare it; they test for this kind.
#pragma once

#include "characters/Enemy.h"

namespace Characters {

class BruteEnemy : public Enemy {
    ENGINE_COMPONENT(BruteEnemy)
public:
    void Awake() override {
        Enemy::Awake();
        Type = EnemyType::Brute;
    }
};

// True for the heavy brute, which bombs, shock waves and kicked boxes spare. The brute names its
// kind at creation, so the test holds from then on.
inline bool IsBrute(const Character* c) {
    const auto* e = dynamic_cast<const Enemy*>(c);
    return e && e->Type == EnemyType::Brute;
}

}  // namespace Characters
