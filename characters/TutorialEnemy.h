// The tutorial enemy of the first levels: stands idle in its skin and outline, never attacks,
// and dies by the hero's touch like every enemy.
#pragma once

#include "characters/Enemy.h"

namespace Characters {

class TutorialEnemy final : public Enemy {
    ENGINE_COMPONENT(TutorialEnemy)
public:
    void Start() override;
};

}  // namespace Characters
