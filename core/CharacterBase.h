// What the layers below the characters (the effects, weapons and blocks) see of a character:
// whether it lives, how a hazard kills it, the shock wave's push, and the few facts hazards test.
// Characters::Character is the one implementation; hazards look it up, like the character
// itself, on the object that carries the tag "Player" or "Enemy".
//
// Rules callers rely on:
// - isDead is false until death, then true for good.
// - A hazard names itself with SetDeathCause before it calls Dead(), so the death is reported
//   with its cause; a cause given to a character that is already dead is ignored.
// - AsHero() is the hero's side of the character (HeroBase), none for every enemy.
#pragma once

#include <string>
#include <utility>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tasks.h"

namespace Characters {

class HeroBase;

class CharacterBase : public engine::Component {
public:
    // Links to any character name this class in content ("enemy" of a kill zone).
    static constexpr std::string_view kTypeName = "Character";

    bool isDead = false;

    virtual void Dead() = 0;
    // Names what is about to kill this character, for the death's report.
    void SetDeathCause(std::string cause) {
        if (!isDead) _deathCause = std::move(cause);
    }
    const std::string& deathCause() const { return _deathCause; }
    // Throws the ragdoll away from the shock wave's centre.
    virtual void AffectByBrute(engine::Vector3 shockWavePos) = 0;
    // Tears off the joints of up to `slot` bones.
    virtual void DismemberedBody(int slot) = 0;
    // The run's random source (the device's), or this character's own without a device.
    virtual engine::Random& random() = 0;

    // The heavy brute, whom bombs, shock waves and kicked boxes spare.
    virtual bool IsBrute() const { return false; }
    virtual HeroBase* AsHero() { return nullptr; }
    // An enemy's answer to a kill by its own gear (the saw toilet laughs); callers start it and
    // bind it to the character's object. Completes at once unless a kind answers.
    virtual engine::Task OnSuccessfulAttack();

private:
    std::string _deathCause;
};

}  // namespace Characters
