/*
 * Evaluates a value over time by cubic Hermite interpolation between keyframes. The constructor
 * and AddKey keep the keys sorted by time, which the binary searches in AddKey and Evaluate depend
 * on. Smooth tangents are worked out from the neighbouring keys at evaluation, so inserting a key
 * reshapes the curve around it with no stored slopes to refresh.
 */
#include "platform/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : _keys(std::move(k)) {
    // Stable, so keys given with equal times keep their order; they are not merged as AddKey does.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal slopes at both ends make the cubic a straight line: (0, 1) to (2, 5) has slope 2 and
    // gives 3 at time 1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope, false}, {t1, v1, slope, slope, false}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0, false}, {t1, v, 0, 0, false}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0, false}, {t1, v1, 0, 0, false}});
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0, true}); }

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time) {
        *it = key;
    } else {
        it = _keys.insert(it, key);
    }
    return static_cast<int>(it - _keys.begin());
}

// Smooth keys take the slope between their neighbours; the two ends lie flat.
float AnimationCurve::smoothTangent(size_t i) const {
    if (i == 0 || i + 1 >= _keys.size()) return 0.0f;
    float dt = _keys[i + 1].time - _keys[i - 1].time;
    return dt > 0 ? (_keys[i + 1].value - _keys[i - 1].value) / dt : 0.0f;
}

float AnimationCurve::inTangentOf(size_t i) const { return _keys[i].smooth ? smoothTangent(i) : _keys[i].inTangent; }
float AnimationCurve::outTangentOf(size_t i) const {
    return _keys[i].smooth ? smoothTangent(i) : _keys[i].outTangent;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (!(time > _keys.front().time)) return _keys.front().value;  // NaN lands here too
    if (time >= _keys.back().time) return _keys.back().value;
    // The returns above leave time strictly between the first and last keys, so the search ends on
    // neither begin nor end and i0 cannot wrap below zero.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    size_t i1 = static_cast<size_t>(it - _keys.begin());
    size_t i0 = i1 - 1;
    const Keyframe& a = _keys[i0];
    const Keyframe& b = _keys[i1];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Tangents are per unit of time while t runs from 0 to 1, hence the scaling by dt.
    float m0 = outTangentOf(i0) * dt;
    float m1 = inTangentOf(i1) * dt;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;  // infinite tangents: a step
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * m1;
}

}  // namespace engine
