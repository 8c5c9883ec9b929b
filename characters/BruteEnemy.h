// The heavy brute: patrols its floor (the shared patrol), and when the hero enters its attack
// zone during play it runs at a hero who stands still on its own floor and otherwise slaps the
// ground, releasing its shock wave. Three touches of the hero kill it: the first two make it reel
// and throw the hero back the way he came, the third kills it. A hero who touches it while it
// runs, or in the strike window of its slap, dies instead. Bombs, shock waves and kicked boxes
// spare it (IsBrute).
//
// Rules callers rely on:
// - Attack (from the zone) is ignored while the brute reels; otherwise it shows the attention
//   label, cancels the attack under way and the patrol, and (alive, with a hero) starts the run
//   or the slap toward the hero's position at that moment.
// - Every start of the patrol stops the one stored and its walk tween first, so a brute walks
//   one patrol at a time. The slap and the run restart it at their end; a reel restarts it 1 s
//   after its clip only for a living brute that is not attacking and not reeling again.
// - Overlapping reels: only the latest one restores _hitting and the body. A dead brute's body
//   stays as its death set it.
// - The contact kill needs a living hero and a living brute. BeforeDead stops the patrol, the
//   attack and the move tween and clears _attacking.
// - The reel is a task bound to the brute's object; every wait runs on scaled game time.
#pragma once

#include "characters/PatrolEnemy.h"

namespace Weapons {
class ShockWave;
}

namespace Characters {

class BruteEnemy : public PatrolEnemy {
    ENGINE_COMPONENT(BruteEnemy)
public:
    static const PatrolMember kPatrol;
    static constexpr int Touches = 3;
    static constexpr float StrikeFraction = 0.45f;
    static constexpr float ReelRest = 1.0f;

    float runSpeed = 1.0f;
    engine::Ref<Weapons::ShockWave> shockWave;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    const PatrolMember& Member() const override { return kPatrol; }
    void Awake() override;
    void Start() override;

    engine::Collider* GetLandingCollider();
    void Attack(std::function<void()> onAttackComplete) override;
    void CancelAttack();
    engine::Task ShockWaveAttack(engine::Vector3 target);
    engine::Task RunAttack(engine::Vector3 target);
    engine::Task Hit(bool front);
    void HandleContact(const engine::Collision& contact) override;
    void BeforeDead() override;
    engine::Task AttackZoneFlow(EnemyAttackZone& zone, engine::Ref<Hero> hero) override;

    int hitCount() const { return _hitCount; }
    bool attacking() const { return _attacking; }
    bool hitting() const { return _hitting; }
    bool attackUnderWay() const { return _attacking || IsRunning(_attackRoutine); }
    engine::Collider* landingCollider() const { return _landingCollider.get(); }

private:
    // A fresh patrol in place of the stored one (and its walk tween).
    void RestartPatrol();
    void AttackEnd();

    int _hitCount = Touches;
    engine::RoutineHandle _attackRoutine;
    engine::Ref<engine::Collider> _landingCollider;
    bool _attacking = false;
    bool _hitting = false;
    // Numbers the reels, so that only the latest one ends the reeling.
    int _reel = 0;
};

// True for the heavy brute, which bombs, shock waves and kicked boxes spare. The brute names its
// kind at creation, so the test holds from then on.
inline bool IsBrute(const Character* c) {
    return c && c->IsBrute();
}

}  // namespace Characters
