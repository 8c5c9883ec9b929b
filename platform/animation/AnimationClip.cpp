// Sampling of keyframed bone tracks: cubic Hermite curves through the keys (zero slope at the
// ends of a clamped track, so poses ease in and out), or straight lines when asked.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"

namespace engine {
namespace {

float hermite(float p1, float p2, float m1, float m2, float s) {
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p1 + (s3 - 2 * s2 + s) * m1 + (-2 * s3 + 3 * s2) * p2 + (s3 - s2) * m2;
}

// The segment [i, i+1] that holds t, and the position in it (0..1). Keys are sorted.
template <class Key>
bool findSegment(const std::vector<Key>& keys, float t, size_t& i, float& s) {
    if (keys.size() < 2 || t <= keys.front().time) {
        i = 0;
        s = 0;
        return false;
    }
    if (t >= keys.back().time) {
        i = keys.size() - 1;
        s = 0;
        return false;
    }
    size_t lo = 0, hi = keys.size() - 1;
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (keys[mid].time <= t) lo = mid;
        else hi = mid;
    }
    i = lo;
    float span = keys[lo + 1].time - keys[lo].time;
    s = span > 1e-6f ? (t - keys[lo].time) / span : 1.0f;
    return true;
}

// Components of a quaternion as an array, aligned to the hemisphere of a reference.
struct Q4 {
    float v[4];
};
Q4 toQ4(Quaternion q, Quaternion ref) {
    if (Quaternion::Dot(q, ref) < 0) q = {-q.x, -q.y, -q.z, -q.w};
    return {{q.x, q.y, q.z, q.w}};
}

// Slope at key k for a Hermite segment, per second: the central difference of the neighbours,
// kept monotone so that the curve never overshoots a key. It is zero at the ends of the track,
// at a turning point and next to a hold (two equal keys), so poses settle on their keys.
template <class Key, class Get>
float slope(const std::vector<Key>& keys, size_t k, Get get) {
    if (k == 0 || k + 1 >= keys.size()) return 0.0f;
    float dtIn = keys[k].time - keys[k - 1].time;
    float dtOut = keys[k + 1].time - keys[k].time;
    if (dtIn <= 1e-6f || dtOut <= 1e-6f) return 0.0f;
    float in = (get(k) - get(k - 1)) / dtIn;
    float out = (get(k + 1) - get(k)) / dtOut;
    if (in * out <= 0.0f) return 0.0f;
    float m = (get(k + 1) - get(k - 1)) / (dtIn + dtOut);
    float limit = 3.0f * std::min(std::fabs(in), std::fabs(out));
    return std::clamp(m, -limit, limit);
}

}  // namespace

float AnimationClip::localTime(float seconds) const {
    if (!std::isfinite(seconds)) return 0.0f;
    if (length <= 0) return 0.0f;
    if (loop) {
        float t = std::fmod(seconds, length);
        if (t < 0) t += length;
        return t;
    }
    return mathf::Clamp(seconds, 0.0f, length);
}

bool AnimationClip::SampleRotation(const BoneTrack& track, float seconds, Quaternion& out) const {
    const auto& k = track.rotations;
    if (k.empty()) return false;
    size_t i;
    float s;
    if (!findSegment(k, localTime(seconds), i, s)) {
        out = k[i].value;
        return true;
    }
    if (interpolation == ClipInterpolation::Linear) {
        out = Quaternion::Slerp(k[i].value, k[i + 1].value, s);
        return true;
    }
    // Components of every key aligned with the segment's first key, so the curve takes the
    // short way; then normalised.
    Quaternion ref = k[i].value;
    float span = k[i + 1].time - k[i].time;
    float r[4];
    for (int c = 0; c < 4; ++c) {
        auto get = [&](size_t j) { return toQ4(k[j].value, ref).v[c]; };
        float m1 = slope(k, i, get) * span;
        float m2 = slope(k, i + 1, get) * span;
        r[c] = hermite(get(i), get(i + 1), m1, m2, s);
    }
    out = Quaternion{r[0], r[1], r[2], r[3]}.normalized();
    return true;
}

bool AnimationClip::SamplePosition(const BoneTrack& track, float seconds, Vector3& out) const {
    const auto& k = track.positions;
    if (k.empty()) return false;
    size_t i;
    float s;
    if (!findSegment(k, localTime(seconds), i, s)) {
        out = k[i].value;
        return true;
    }
    if (interpolation == ClipInterpolation::Linear) {
        out = Vector3::Lerp(k[i].value, k[i + 1].value, s);
        return true;
    }
    float span = k[i + 1].time - k[i].time;
    auto axis = [&](float Vector3::*f) {
        auto get = [&](size_t j) { return k[j].value.*f; };
        return hermite(get(i), get(i + 1), slope(k, i, get) * span, slope(k, i + 1, get) * span, s);
    };
    out = {axis(&Vector3::x), axis(&Vector3::y), axis(&Vector3::z)};
    return true;
}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
    for (auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine
