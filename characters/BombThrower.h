// What the two bomb-throwing kinds share: once the level has started each watches the hero on
// its own, and while it sees him it announces the attack, turns to him, plays its throwing
// animation, lets its bomb fly at the kind's throw time and has the bomb grow back in its hand
// before the next throw. The kinds give the sight origin, the facing reference, the throw time
// and the rest state.
//
// Rules callers rely on:
// - The sight test (Check) is false without a level manager or hero, for a dead thrower and for
//   a thrower outside the camera's view; otherwise one ray from the sight origin toward the
//   hero's chest, on the default ray layers, is clear when its first hit is not on the layer
//   "Wall" (the hero need not be what it meets). The thrower's own colliders are passed over.
// - The watch loop waits for the level's start, 1 s more, then tests every 0.5 s and attacks at
//   most every 4 s; it ends for good at its first pass that finds the thrower or the hero dead.
// - Attack stops a running attack routine and starts a new one. Death stops it too (BeforeDead),
//   so a dead thrower never throws: its dropped bomb stays dropped.
// - Every wait runs on scaled game time; the loops are bound to the thrower's object and end
//   when it is destroyed.
#pragma once

#include <functional>
#include <string>

#include "characters/Enemy.h"
#include "platform/scene.h"

namespace Weapons {
class Bomb;
}

namespace Characters {

class BombThrower : public Enemy {
public:
    static constexpr float WatchSettle = 1.0f;
    static constexpr float WatchInterval = 0.5f;
    static constexpr float AttackInterval = 4.0f;
    static constexpr float AnnounceTime = 0.5f;
    static constexpr float RestTime = 0.5f;
    // An "Attack" clip this long would let the loop restart the routine before the bomb is handed
    // back to the hand, which leaves the thrower waiting for good.
    static constexpr float MaxAttackClip = 3.0f;

    void Attack(std::function<void()> onAttackComplete) override;
    void BeforeDead() override;
    void OnHeroRevived() override;
    void Validate(engine::Validation& out) const override;
    // The watch loop runs (it ends for good with the thrower's death or the hero's).
    bool watching() const { return _watching; }

    bool Check();
    // Yaw -90 when true, 0 when false, at once.
    void Flip(bool value);
    bool flip() const { return _flip; }
    bool ready() const { return _ready; }

    engine::Task CheckAndAttack();
    engine::Task AttackRoutine(std::function<void()> onAttackComplete);

protected:
    virtual engine::Object* SightOrigin() const = 0;
    virtual engine::Vector3 FacingReference() const = 0;
    virtual float ThrowTime() const = 0;
    virtual std::string RestState() const = 0;
    // The kind's own link that the sight ray starts from, for the content check.
    virtual const char* SightOriginField() const = 0;
    Weapons::Bomb* bomb() const;
    void FaceHero();

private:
    engine::RoutineHandle _attackRoutine;
    bool _ready = true;
    bool _flip = false;
    bool _watching = false;
};

}  // namespace Characters
