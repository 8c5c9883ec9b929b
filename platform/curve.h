// Designer curves: keys of (time, value) joined by cubic Hermite pieces. Evaluate is clamped:
// before the first key it gives the first value, after the last the last value; an empty curve
// gives 0. A key marked smooth (the default, and every key added by AddKey(time, value)) takes
// its tangents from its neighbours (the slope between them; flat at the two ends), computed
// whenever the curve is evaluated, so keys can be edited or loaded in any order of calls.
#pragma once

#include <vector>

#include "platform/fields.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // used when smooth is false
    float outTangent = 0;  // used when smooth is false
    bool smooth = true;
    void Fields(FieldVisitor& v) {
        v.field("time", time);
        v.field("value", value);
        v.field("inTangent", inTangent);
        v.field("outTangent", outTangent);
        v.field("smooth", smooth);
    }
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);
    // Straight line from (t0, v0) to (t1, v1) (fixed tangents).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);
    // Smooth start and stop between (t0, v0) and (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts a smooth key in time order; a key at an existing time replaces it. Returns its index.
    int AddKey(float time, float value);
    int AddKey(Keyframe key);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return _keys; }
    std::vector<Keyframe>& keys() { return _keys; }  // keep them sorted by time
    size_t length() const { return _keys.size(); }
    // The tangents a key is drawn with (its own, or the computed smooth ones).
    float inTangentOf(size_t i) const;
    float outTangentOf(size_t i) const;

    void Fields(FieldVisitor& v) { v.field("keys", _keys); }
    bool operator==(const AnimationCurve&) const = default;

private:
    float smoothTangent(size_t i) const;
    std::vector<Keyframe> _keys;
};

}  // namespace engine
