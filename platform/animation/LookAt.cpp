// Look-at over a bone chain, applied after the animation of the frame.
#include <cmath>

#include "platform/animation.h"
#include "platform/ik.h"
#include "platform/world.h"

namespace engine {
namespace {

std::string_view bareName(std::string_view n) {
    size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

float angleOf(Quaternion q) {
    float w = mathf::Clamp(std::fabs(q.w), 0.0f, 1.0f);
    return 2.0f * std::acos(w) * kRad2Deg;
}

// The turn that brings aim onto want for a bone whose own up is up. A target in front is met
// the shortest way; one behind is met by first turning about up, as a body turns round to
// look back rather than bending over (a figure facing a wall would bend into it). Straight
// behind, it turns toward the viewer (-z).
Quaternion turnToward(Vector3 aim, Vector3 want, Vector3 up) {
    if (Vector3::Dot(aim, want) >= 0) return Quaternion::FromToRotation(aim, want);
    const Vector3 a = aim - up * Vector3::Dot(aim, up);
    const Vector3 w = want - up * Vector3::Dot(want, up);
    const float lengths = std::sqrt(a.sqrMagnitude() * w.sqrMagnitude());
    if (lengths < 1e-6f) return Quaternion::FromToRotation(aim, want);
    // The signed turn about up from a to w (times both lengths), and which way round when w is
    // straight behind.
    float sine = Vector3::Dot(up, Vector3::Cross(a, w));
    if (std::fabs(sine) < 1e-3f * lengths) sine = (Vector3::Cross(up, a).z > 0 ? -1e-3f : 1e-3f) * lengths;
    const float degrees = std::atan2(sine, Vector3::Dot(a, w)) * kRad2Deg;
    const Quaternion twist = Quaternion::AngleAxis(degrees, up);
    return Quaternion::FromToRotation(twist * aim, want) * twist;
}

}  // namespace

void LookAt::Validate(Validation& v) const {
    if (bones.empty()) v.Error("bones", "names no bones to turn");
    if (!std::isfinite(smoothTime) || smoothTime < 0) v.Error("smoothTime", "expected 0 or more seconds");
    if (aimAxis.sqrMagnitude() < 1e-8f) v.Error("aimAxis", "expected a direction, not zero");
}

void LookAt::bind() {
    _bound = true;
    _chain.clear();
    for (auto& name : bones) {
        const Object* found = nullptr;
        object().visitDepthFirst(true, [&](const Object& o) {
            if (o.name() == name) found = &o;
            return found == nullptr;
        });
        if (!found)
            object().visitDepthFirst(true, [&](const Object& o) {
                if (bareName(o.name()) == bareName(name)) found = &o;
                return found == nullptr;
            });
        if (found) _chain.push_back({Ref<Object>(const_cast<Object*>(found)), {}, {}, false});
    }
}

void LookAt::undo() {
    // Takes back the turn of the last frame where nothing has posed the bone since.
    for (auto it = _chain.rbegin(); it != _chain.rend(); ++it) {
        Object* b = it->bone.get();
        if (it->turned && b && b->localRotation() == it->written) b->setLocalRotation(it->before);
        it->turned = false;
    }
}

void LookAt::OnEnable() { _weight = 0; }

void LookAt::OnDisable() { undo(); }

void LookAt::LateUpdate() {
    if (!_bound) bind();
    // Without the animation (a ragdoll has taken over) the bones are the physics' to move.
    if (auto* animator = object().GetComponent<Animator>(); animator && !animator->isActiveAndEnabled()) {
        for (auto& link : _chain) link.turned = false;
        _weight = 0;
        return;
    }
    undo();
    Object* t = target.get();
    float goal = t ? mathf::Clamp01(std::isfinite(weight) ? weight : 0.0f) : 0.0f;
    float dt = world().time().deltaTime;
    if (smoothTime <= 0 || !std::isfinite(smoothTime)) {
        _weight = goal;
    } else {
        float stepSize = dt / smoothTime;
        _weight = _weight < goal ? std::min(goal, _weight + stepSize) : std::max(goal, _weight - stepSize);
    }
    if (!t || _weight <= 0 || _chain.empty()) return;
    Object* tip = _chain.back().bone.get();
    if (!tip) return;
    Vector3 axis = aimAxis.normalized();
    if (axis.sqrMagnitude() < 0.5f) return;
    size_t n = _chain.size();
    for (size_t i = 0; i < n; ++i) {
        Object* b = _chain[i].bone.get();
        if (!b) continue;
        Vector3 aim = tip->rotation() * axis;
        Vector3 want = t->position() - tip->position();
        if (want.sqrMagnitude() < 1e-8f || !want.isFinite()) return;
        // Each bone takes its share of the turn still missing; the last takes the rest.
        Quaternion delta = turnToward(aim.normalized(), want.normalized(), (b->rotation() * Vector3::up()).normalized());
        float share = _weight / static_cast<float>(n - i);
        Quaternion part = Quaternion::Slerp(Quaternion::identity(), delta, share);
        float a = angleOf(part);
        if (a > maxAngle && a > 1e-4f) part = Quaternion::Slerp(Quaternion::identity(), part, maxAngle / a);
        _chain[i].before = b->localRotation();
        b->setRotation((part * b->rotation()).normalized());
        _chain[i].written = b->localRotation();
        _chain[i].turned = true;
    }
}

}  // namespace engine
