// A one-dimensional damped spring, stepped by the web rope every frame to make the rope wobble
// after a shot. Plain value type; stepping allocates nothing.
#pragma once

namespace Utils {

class Spring {
public:
    void SetValue(float v) { value = v; }
    void SetTarget(float t) { target = t; }
    void SetDamper(float d) { damper = d; }
    void SetStrength(float s) { strength = s; }
    void SetVelocity(float v) { velocity = v; }
    float Value() const { return value; }

    // One semi-implicit Euler step: the velocity first, then the value with the new velocity.
    void Update(float deltaTime) {
        const float d = target - value;
        const float sign = d >= 0.0f ? 1.0f : -1.0f;
        const float magnitude = d >= 0.0f ? d : -d;
        velocity += (strength * magnitude * sign - velocity * damper) * deltaTime;
        value += velocity * deltaTime;
    }
    // Back to rest; target, strength and damper stay.
    void Reset() {
        velocity = 0.0f;
        value = 0.0f;
    }

    float strength = 0.0f;
    float damper = 0.0f;
    float target = 0.0f;
    float velocity = 0.0f;
    float value = 0.0f;
};

}  // namespace Utils
