/*
 * Grows a trigger sphere and acts on what it touches. Awake samples the particle size curve and
 * switches the zone off; Attack switches it on and starts a tween that drives the radius from
 * those samples; OnTriggerEnter then deals with the colliders met. The curve is sampled once but
 * the lifetime is read at each Attack, so a later change to the particle settings alters the
 * duration and not the shape.
 */
#include "weapons/ShockWave.h"

#include <cmath>

#include "blocks/BreakableBox.h"
#include "core/CharacterBase.h"
#include "core/CameraManager.h"
#include "platform/world.h"

namespace Weapons {

void ShockWave::Validate(engine::Validation& out) const {
    const auto* particles = object().GetComponent<engine::ParticleSystem>();
    if (!particles)
        out.Error("particleSystem", "the wave's object needs its particle system");
    else if (!(std::isfinite(particles->startLifetime) && particles->startLifetime > 0))
        out.Error("particleSystem.startLifetime", "must be above 0 seconds: it is the wave's growing time");
    const auto* sphere = object().GetComponent<engine::SphereCollider>();
    if (!sphere)
        out.Error("collider", "the wave's object needs a sphere collider");
    else if (!sphere->isTrigger())
        out.Error("collider.isTrigger", "the wave's sphere must be a trigger");
}

void ShockWave::Awake() {
    _particleSystem = object().GetComponent<engine::ParticleSystem>();
    _collider = object().GetComponent<engine::SphereCollider>();
    if (auto* c = _collider.get()) c->setEnabled(false);
    if (auto* particles = _particleSystem.get()) _curve = ConvertSizeCurve(*particles);
}

// The multiplier is folded into the keys: a size of 0.5 under a multiplier of 2 is stored as 1,
// leaving Attack to apply only the range.
engine::AnimationCurve ShockWave::ConvertSizeCurve(const engine::ParticleSystem& particles) {
    engine::AnimationCurve curve;
    for (float t = 0; t <= 1.0f; t += 0.01f)
        curve.AddKey(t, particles.sizeOverLifetime.Evaluate(t) * particles.sizeOverLifetimeMultiplier);
    return curve;
}

void ShockWave::Attack() {
    if (auto* cam = Managers::CameraManager::Instance(world())) cam->Shake(0.8f, 0.5f);
    engine::ParticleSystem* particles = _particleSystem.get();
    if (particles) particles->Play();
    engine::SphereCollider* zone = _collider.get();
    // Without a sphere the camera shake and particles still play, but nothing is hit.
    if (!zone) return;
    // The newest wave owns the zone: an older growth must not switch it off half-way.
    _grow.Kill();
    // A growth cut short can leave its last radius behind, so it is cleared before the zone is
    // enabled.
    zone->setRadius(0);
    zone->setEnabled(true);
    const float lifetime = particles ? particles->startLifetime : 0.0f;
    engine::Ref<engine::SphereCollider> sphere(zone);
    // The tween reads the member through this pointer, so the component must outlive the growth.
    const engine::AnimationCurve* curve = &_curve;
    const float range = _range;
    // The progress runs linearly from 0 to 1 and the curve is applied here, so that a curve
    // above 1 is kept as it is.
    _grow = engine::tweens::Float(
                world(), [] { return 0.0f; },
                [sphere, curve, range](float p) {
                    // A range of 0.85 and a curve value of 0.5 give a radius of 0.425.
                    if (sphere) sphere->setRadius(range * curve->Evaluate(p));
                },
                1.0f, std::max(lifetime, 0.0f), &object())
                .SetEase(engine::Ease::Linear)
                .OnComplete([sphere] {
                    if (!sphere) return;
                    sphere->setEnabled(false);
                    sphere->setRadius(0);
                });
}

void ShockWave::OnTriggerEnter(engine::Collider& other) {
    engine::Object& o = other.object();
    if (o.CompareTag("Player") || o.CompareTag("Enemy")) {
        auto* c = o.GetComponent<Characters::CharacterBase>();
        // A spared character also returns here, so a tagged object is never tried as a box.
        if (!c || c->isDead || c->IsBrute()) return;
        // The cause is set first so that it is in place when Dead runs.
        c->SetDeathCause("shock wave");
        c->Dead();
        c->AffectByBrute(object().position());
        return;
    }
    // Reached only by objects with neither tag.
    if (auto* box = o.GetComponent<Blocks::BreakableBox>()) box->Break(nullptr);
}

}  // namespace Weapons
