// Particle simulation: emission schedule, motion and ageing. Runs headless as well.
#include <cmath>
#include <optional>

#include "platform/content.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"

namespace engine {

// Emits particles on a schedule of bursts and a steady rate, then moves, resizes, fades and
// retires them. Update, or Play with a step of 0, feeds Simulate, which first advances the
// particles alive and then, while playing, calls spawn for what the step owes. Emit goes to spawn
// directly and works without playing. They share _particles, which spawn stops filling at
// maxParticles, and one random generator. Positions are in world or local space according to
// simulationSpace, and bounds converts them to match.
void ParticleSystem::Fields(FieldVisitor& v) {
    v.field("duration", duration);
    v.field("looping", looping);
    v.field("playOnAwake", playOnAwake);
    v.field("useUnscaledTime", useUnscaledTime);
    v.field("startLifetime", startLifetime);
    v.field("startSpeed", startSpeed);
    v.field("startSize", startSize);
    v.field("startColor", startColor);
    v.field("gravityModifier", gravityModifier);
    v.field("maxParticles", maxParticles);
    v.field("rateOverTime", rateOverTime);
    v.field("bursts", bursts);
    v.field("shape", shape);
    v.field("shapeRadius", shapeRadius);
    v.field("shapeAngle", shapeAngle);
    v.field("simulationSpace", simulationSpace);
    v.field("sizeOverLifetimeEnabled", sizeOverLifetimeEnabled);
    v.field("sizeOverLifetime", sizeOverLifetime);
    v.field("sizeOverLifetimeMultiplier", sizeOverLifetimeMultiplier);
    v.field("fadeOut", fadeOut);
    v.field("collideWithGround", collideWithGround);
    v.field("planar", planar);
    v.field("planeZ", planeZ);
    v.field("groundLayers", groundLayers);
    v.field("material", material);
    v.field("seed", seed);
}

void ParticleSystem::Validate(Validation& v) const {
    if (startLifetime <= 0) v.Error("startLifetime", "must be above 0");
    if (duration <= 0) v.Error("duration", "must be above 0");
    for (size_t i = 0; i < bursts.size(); ++i)
        if (bursts[i].count < 0) v.Error("bursts[" + std::to_string(i) + "].count", "must not be negative");
    for (size_t i = 0; i < groundLayers.size(); ++i)
        if (world().content().layers().NameToLayer(groundLayers[i]) < 0)
            v.Error("groundLayers[" + std::to_string(i) + "]", "no layer named '" + groundLayers[i] + "'");
    material.Validate(world(), v, "material");
}

// Gives minus infinity when there is no physics system or nothing below, a height no particle can
// fall under, so in Simulate such particles never land.
float ParticleSystem::groundBelow() const {
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    Physics* physics = world().system<Physics>();
    if (!physics) return kNone;
    // Named layers start from an empty mask and each adds its bit: layers 3 and 5 give 8 | 32 =
    // 40. Unknown names add nothing; Validate reports them.
    uint32_t mask = groundLayers.empty() ? Physics::DefaultRaycastLayers : 0u;
    for (const std::string& name : groundLayers)
        if (int layer = world().content().layers().NameToLayer(name); layer >= 0) mask |= 1u << layer;
    // From a little above the emitter: one placed on a floor's top, or a hair inside it (a dead
    // figure's feet), still finds that floor; a ray starting inside a collider never meets it.
    constexpr float kLookFromAbove = 0.02f;
    RaycastHit hit;
    if (!physics->Raycast(object().position() + Vector3::up() * kLookFromAbove, Vector3::down(), hit,
                          Physics::kInfinity, mask))
        return kNone;
    return hit.point.y;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && !_playing) Play();
}

void ParticleSystem::Update() {
    const Time& t = world().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// Restarts the schedule but keeps particles still alive. The generator is seeded only if it was
// not yet, so a second Play continues the random sequence instead of repeating it.
void ParticleSystem::Play() {
    if (!_seeded) {
        _rng.seed(static_cast<unsigned>(seed <= 0 ? 1 : seed));
        _seeded = true;
    }
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _nextBurst = 0;
    // Bursts at time 0 come out at once, so the effect shows in the frame that played it.
    Simulate(0);
}

// Without clear, particles already out live on: Simulate ages and moves them before it looks at
// _playing.
void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

float ParticleSystem::SizeOverLifetimeAt(float t) const {
    if (!sizeOverLifetimeEnabled) return 1.0f;
    return sizeOverLifetime.Evaluate(t) * sizeOverLifetimeMultiplier;
}

void ParticleSystem::Emit(int n) {
    if (!_seeded) {
        _rng.seed(static_cast<unsigned>(seed <= 0 ? 1 : seed));
        _seeded = true;
    }
    std::optional<float> ground;
    for (int i = 0; i < n; ++i) spawn(ground);
}

// At maxParticles the request is dropped, not queued. The caller's ground starts empty and is
// filled by the first particle that needs it.
void ParticleSystem::spawn(std::optional<float>& ground) {
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    Vector3 dir;
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // Picks points in a cube until one lies in the unit ball, which keeps directions even;
            // about half the tries succeed. Near-zero vectors are refused because they normalise
            // badly.
            for (int tries = 0; tries < 16; ++tries) {
                dir = {u(_rng), u(_rng), u(_rng)};
                if (dir.sqrMagnitude() > 1e-4f && dir.sqrMagnitude() <= 1) break;
            }
            dir = dir.normalized();
            if (dir.sqrMagnitude() == 0) dir = Vector3::up();
            if (shape == ParticleShape::Hemisphere && dir.y < 0) dir.y = -dir.y;
            break;
        }
        case ParticleShape::Cone: {
            // shapeAngle is measured from the up axis: 30 gives tilts between 0 and 30 degrees,
            // and turn covers the full circle.
            float a = std::fabs(u(_rng)) * shapeAngle * kDeg2Rad;
            float turn = u(_rng) * kPi;
            dir = {std::sin(a) * std::cos(turn), std::cos(a), std::sin(a) * std::sin(turn)};
            break;
        }
        case ParticleShape::Circle: {
            float turn = u(_rng) * kPi;
            dir = {std::cos(turn), std::sin(turn), 0};
            break;
        }
    }
    Particle p;
    Vector3 local = dir * (shapeRadius * std::fabs(u(_rng)));
    Quaternion rot = object().rotation();
    // World particles take the emitter's pose once, here, and do not follow it later. Local ones
    // stay relative to it and get no planar clamp or ground lookup.
    if (simulationSpace == ParticleSpace::World) {
        p.position = object().TransformPoint(local);
        p.velocity = rot * dir * startSpeed;
        if (planar) {
            p.position.z = planeZ;
            p.velocity.z = 0;
        }
    } else {
        p.position = local;
        p.velocity = dir * startSpeed;
    }
    if (collideWithGround && simulationSpace == ParticleSpace::World) {
        // One look down per emission: a burst's particles share their ground.
        if (!ground) ground = groundBelow();
        p.groundY = *ground;
    }
    p.lifetime = std::max(1e-4f, startLifetime);
    p.size = startSize * SizeOverLifetimeAt(0);
    p.color = startColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // A negative or non-finite step counts as 0: nothing moves, yet bursts that are due still come
    // out.
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    // Age and move what is alive.
    Vector3 gravity = Vector3{0, -9.81f, 0} * gravityModifier;
    // Survivors are packed to the front in order; keep never passes i, so no unread particle is
    // overwritten.
    size_t keep = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        if (!p.landed) {
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            if (p.position.y < p.groundY) {
                p.position.y = p.groundY;
                p.velocity = {};
                p.landed = true;
            }
        }
        float f = p.age / p.lifetime;
        p.size = startSize * SizeOverLifetimeAt(f);
        p.color = startColor;
        if (fadeOut) p.color.a = startColor.a * (1 - f);
        _particles[keep++] = p;
    }
    _particles.resize(keep);
    if (!_playing) return;
    std::optional<float> ground;  // looked up at this emission's first particle, if any

    // Emission over [_time, _time + dt], cycle by cycle.
    float remaining = dt;
    float cycle = std::max(1e-3f, duration);
    // Splits dt at cycle ends: looping with duration 1, a dt of 2.5 from time 0 runs as 1, 1 and
    // 0.5. After 1000 passes the rest of dt is dropped.
    for (int guard = 0; guard < 1000; ++guard) {
        float step = std::min(remaining, cycle - _time);
        float end = _time + step;
        // _nextBurst only moves forward within a cycle, so bursts must be listed by rising time;
        // one listed after a later burst waits for it.
        while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= end) {
            for (int n = 0; n < bursts[_nextBurst].count; ++n) spawn(ground);
            ++_nextBurst;
        }
        // The fraction left over is carried on: rate 10 and steps of 0.016 add 0.16 each, so the
        // seventh reaches 1.12, spawns one and keeps 0.12.
        _emitCarry += rateOverTime * step;
        while (_emitCarry >= 1) {
            spawn(ground);
            _emitCarry -= 1;
        }
        _time = end;
        remaining -= step;
        if (_time >= cycle) {
            if (!looping) {
                _playing = false;
                _time = cycle;
                return;
            }
            _time = 0;
            _nextBurst = 0;
        }
        if (remaining <= 0) break;
    }
}

Bounds ParticleSystem::bounds() const {
    if (_particles.empty()) return Bounds(object().position(), Vector3::zero());
    bool local = simulationSpace == ParticleSpace::Local;
    Matrix4 toWorld = local ? object().localToWorld() : Matrix4{};
    Bounds b(toWorld.MultiplyPoint(_particles[0].position), Vector3::zero());
    float r = 0;
    for (auto& p : _particles) {
        GrowBounds(b, toWorld.MultiplyPoint(p.position));
        r = std::max(r, p.size);
    }
    // Particle centres alone would leave out the drawn edges, so the box grows on each side by
    // half the largest size: 0.4 adds 0.2.
    b.extents += Vector3{r, r, r} * 0.5f;
    return b;
}

}  // namespace engine
