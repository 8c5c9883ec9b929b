// The hero's side of a character as the layers below the characters see it: where his chest and
// hands are, whether he is in a move, and the danger warning that bombs and flying enemies
// raise. Characters::Hero is the one implementation; CharacterBase::AsHero() reaches it.
//
// Rules callers rely on: the warning is held per source object, see Hero::SetCollisionWarning.
#pragma once

#include "core/Enums.h"
#include "platform/math.h"

namespace engine {
class Object;
}

namespace Characters {

class CharacterBase;

class HeroBase {
public:
    virtual CharacterBase& character() = 0;
    virtual bool IsMoving() const = 0;
    virtual engine::Vector3 chestPosition() const = 0;
    // The direction of the move under way (the kick a box gets from him).
    virtual engine::Vector3 GetMoveDirection() const = 0;
    virtual engine::Object* GetHand(PositionType side) const = 0;
    virtual void SetCollisionWarning(bool on, engine::Object* source) = 0;
    virtual bool HasCollisionWarning(const engine::Object* source) const = 0;

protected:
    ~HeroBase() = default;
};

}  // namespace Characters
