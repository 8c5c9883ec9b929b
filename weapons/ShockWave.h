// The brute's ground slap: a particle effect with a spherical trigger that grows from nothing to
// its range in step with the particles (their size-over-lifetime curve, over their start
// lifetime), killing every living character it reaches but brutes, throwing their bodies away
// from its centre, and breaking breakable boxes.
//
// Rules callers rely on:
// - The object carries the particle system and a sphere collider set as a trigger; the zone is
//   off (radius 0) except while a wave grows.
// - Attack starts one wave: at the elapsed fraction p of the lifetime the radius is
//   range x curve(p); at the end the zone goes off and back to radius 0. A new Attack takes the
//   zone over: the running growth is killed first and the radius starts again from 0.
// - Characters already dead are skipped.
#pragma once

#include "platform/curve.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace Weapons {

class ShockWave final : public engine::Component {
    ENGINE_COMPONENT(ShockWave)
public:
    static constexpr float DefaultRange = 0.85f;

    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Attack();
    // Samples the size-over-lifetime curve at t = 0, 0.01, ... while t <= 1 (t summed in single
    // precision: 101 keys) into a curve of smooth keys.
    static engine::AnimationCurve ConvertSizeCurve(const engine::ParticleSystem& particles);

    float range() const { return _range; }
    const engine::AnimationCurve& curve() const { return _curve; }
    engine::SphereCollider* zone() const { return _collider.get(); }

private:
    float _range = DefaultRange;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::SphereCollider> _collider;
    engine::AnimationCurve _curve;
    engine::Tween _grow;
};

}  // namespace Weapons
