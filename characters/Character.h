// The base of the hero and of every enemy kind: what all characters share. For now it holds
// death; animation states, outline, ragdoll and dismemberment join it with the characters' work.
//
// Rules callers rely on:
// - Dead() marks the character dead and reports the death once to the character manager; on a
//   character that is already dead it does nothing, so two hazards in one step count once.
// - Overrides of Dead() call this base version.
#pragma once

#include "platform/scene.h"

namespace Characters {

class Character : public engine::Component {
public:
    // False until death, then true for good.
    bool isDead = false;

    virtual void Dead();
};

}  // namespace Characters
