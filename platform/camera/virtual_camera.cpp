// Virtual cameras and the brain that follows the live one.
#include <cmath>
#include <cstdint>

#include "platform/camera.h"

namespace engine {

namespace {

// Picks the live virtual camera each frame and moves the brain's object to it, blending after a
// switch. Enabling a virtual camera stamps it from a counter kept per world, and that stamp
// settles ties in priority. The brain then advances the live camera's noise, updates its follow
// point and mixes the result with the pose saved at the switch. Position and rotation go to the
// object, and the size goes to the Camera beside it if there is one.
constexpr float kBlendEpsilon = 1e-4f;

// Counts activations in one world, so "most recently activated" needs no clock.
class VirtualCameraOrder final : public System {
public:
    // Starts at 1, so a camera still holding the default stamp of 0 loses a tie to one that has
    // been enabled.
    uint64_t next() { return ++_count; }
    static VirtualCameraOrder& Of(World& w) {
        if (auto* s = w.system<VirtualCameraOrder>()) return *s;
        return *w.AddSystem<VirtualCameraOrder>();
    }

private:
    uint64_t _count = 0;
};

// Smooth 1D gradient noise in about -1..1, one lattice cell per unit.
float hashGradient(int64_t i, uint32_t seed) {
    // Scrambles the cell number and seed into repeatable bits: the same cell must give the same
    // gradient on each call, or the noise would jump between frames.
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ seed;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 16 bits, 0..65535, become -1..1: 0 gives -1 and 65535 gives 1.
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

float noise1(float t, uint32_t seed) {
    float f = std::floor(t);
    int64_t i = static_cast<int64_t>(f);
    float x = t - f;
    float g0 = hashGradient(i, seed) * x;
    float g1 = hashGradient(i + 1, seed) * (x - 1);
    // A fade from 0 to 1 that is flat at both ends, so neighbouring cells join without a kink.
    float s = x * x * x * (x * (x * 6 - 15) + 10);
    // The raw blend peaks at 0.5, hence the doubling: halfway between gradients 1 and -1, g0 and
    // g1 are both 0.5, giving 1. At whole values of t the noise is 0.
    return mathf::Clamp((g0 + (g1 - g0) * s) * 2.0f, -1.0f, 1.0f);
}

}  // namespace

void VirtualCamera::OnEnable() {
    _activation = VirtualCameraOrder::Of(world()).next();
    // Makes the next UpdateFollow jump to the goal instead of gliding from where the camera was
    // when last in use.
    _followValid = false;
}

Vector3 VirtualCamera::UpdateFollow(float dt) {
    Object* target = follow.get();
    Vector3 own = object().position();
    Vector3 goal = own;
    if (target) {
        Vector3 full = target->position() + followOffset;
        // Weights each axis on its own: with own x = 2, full x = 10 and weight 0.5, the goal is 6.
        goal = own + Vector3::Scale(full - own, followWeight);
    }
    if (!_followValid || followDamping <= 0 || dt <= 0) {
        // With damping on and a valid point, a dt of 0 holds the point where it is, so a paused
        // game doesn't move the camera.
        if (!_followValid || followDamping <= 0) _followPoint = goal;
    } else {
        // An exponential step closes about 63% of the gap in followDamping seconds. For a goal at
        // rest, two half steps land where one full step does, so the frame rate doesn't change the
        // motion.
        float k = 1.0f - std::exp(-dt / followDamping);
        _followPoint = Vector3::Lerp(_followPoint, goal, k);
    }
    _followValid = true;
    return _followPoint;
}

Vector3 VirtualCamera::noiseOffset() const {
    float g = noiseAmplitudeGain * noiseAmplitude;
    if (g == 0) return Vector3::zero();
    // Separate seeds and a shifted time keep x and y from moving together; z stays 0 so the shake
    // never alters depth.
    return {noise1(_noiseTime, 0x51ED27u) * g, noise1(_noiseTime + 17.3f, 0xA3C59Bu) * g, 0};
}

Quaternion VirtualCamera::stateRotation() const { return object().rotation(); }

VirtualCamera* CameraBrain::ChooseLive(World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : world.FindObjectsOfType<VirtualCamera>()) {
        if (!v->enabled()) continue;
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

float CameraBrain::blendProgress() const {
    if (_blendDuration <= 0) return 1.0f;
    // Frame times added in floats fall just short of the total; a tiny tolerance ends the blend
    // in the frame where it is due rather than one later.
    if (_blendTime >= _blendDuration - kBlendEpsilon) return 1.0f;
    return mathf::Clamp01(_blendTime / _blendDuration);
}

void CameraBrain::LateUpdate() {
    const Time& t = world().time();
    ManualUpdate(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

void CameraBrain::ManualUpdate(float dt) {
    Camera* cam = GetComponent<Camera>();
    VirtualCamera* next = ChooseLive(world());
    VirtualCamera* prev = _live.get();
    // Starts from the object's present pose, which may be partway through another blend, so an
    // interrupted blend carries on without a jump.
    if (next != prev) {
        _fromPosition = object().position();
        _fromRotation = object().rotation();
        _fromSize = cam ? cam->orthographicSize : 5.0f;
        _live = Ref<VirtualCamera>(next);
        // A blend needs a camera to come from; the first camera, or one after none, cuts.
        bool blend = prev && next && defaultBlend > 0 && blendStyle != BlendStyle::Cut;
        // Copied at the switch, so changing defaultBlend later leaves a running blend's length
        // alone.
        _blendDuration = blend ? defaultBlend : 0.0f;
        _blendTime = 0;
    }
    // With no live camera, the Camera stays where it was last put.
    if (!next) return;
    next->advanceNoise(dt);
    // Worked out afresh each frame, so a blend heads for the new camera's moving position rather
    // than where it stood at the switch.
    Vector3 pos = next->UpdateFollow(dt) + next->noiseOffset();
    Quaternion rot = next->stateRotation();
    float size = next->orthographicSize;
    if (_blendDuration > 0) {
        _blendTime += dt;
        float p = blendProgress();
        bool done = p >= 1.0f;
        // Eases the start and end: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0.5 stays 0.5.
        if (blendStyle == BlendStyle::EaseInOut) p = p * p * (3 - 2 * p);
        pos = Vector3::Lerp(_fromPosition, pos, p);
        rot = Quaternion::Slerp(_fromRotation, rot, p);
        size = mathf::Lerp(_fromSize, size, p);
        // Cleared only after p has been used, so the last blend frame lands on the target pose;
        // from then on isBlending is false.
        if (done) _blendDuration = 0;
    }
    object().setPosition(pos);
    object().setRotation(rot);
    if (cam) cam->orthographicSize = size;
}

}  // namespace engine
