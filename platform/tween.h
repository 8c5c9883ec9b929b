// Tweens: move, rotate, scale and float/vector/colour tweens by getter and setter, with
// duration, easing (default out-quad), scaled or real time, delay, loops, completion and kill.
//
// Rules callers rely on:
// - Tweens advance in the frame's update step, after the Update hooks. A tween takes its start
//   value at its first step; each step adds that frame's delta, so a zero-length tween applies
//   (and completes) at the next tween step, never in the call that made it.
// - A tween created while tweens are stepping takes its first step in the next frame.
// - Kill() stops a tween without its completion (Kill(true) jumps to the end and completes).
//   A tween whose target object is destroyed dies with it, silently.
// - A newer tween on the same property does not stop an older one; the last applied wins.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace engine {

class World;
class Object;
class TweenEngine;

enum class Ease {
    Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
    OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
    OutBounce, InOutBounce
};
float EvaluateEase(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a tween; reads as inactive once the tween has completed or been killed.
class Tween {
public:
    Tween() = default;
    Tween(TweenEngine* e, uint64_t id) : _e(e), _id(id) {}
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    void Kill(bool complete = false);
    Tween& OnComplete(std::function<void()> fn);
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(Object* target);
    float Elapsed() const;
    float Duration() const;

private:
    TweenEngine* _e = nullptr;
    uint64_t _id = 0;
};

class TweenEngine {
public:
    explicit TweenEngine(World& world) : _world(world) {}
    // begin() runs at the first step and returns the setter for eased progress 0..1.
    using Begin = std::function<std::function<void(float)>()>;
    Tween Create(float duration, Begin begin, Object* target = nullptr);
    void Step();
    void KillAll();
    size_t activeCount() const;

private:
    friend class Tween;
    struct Entry {
        uint64_t id;
        float duration;
        double elapsed = 0;
        float delay = 0;
        int loops = 1;
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        bool realTime = false;
        bool begun = false;
        bool dead = false;
        bool hasTarget = false;
        Ref<Object> target;
        Ease ease = Ease::OutQuad;
        std::function<float(float)> curve;
        Begin begin;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
        uint64_t createdInStep;
    };
    Entry* find(uint64_t id);
    const Entry* find(uint64_t id) const;
    float eased(const Entry& e, float t) const;
    void finish(Entry& e);

    World& _world;
    std::vector<Entry> _entries;  // sorted by id
    uint64_t _nextId = 1;
    uint64_t _stepCount = 0;
    bool _stepping = false;
};

namespace tweens {
Tween Move(Object& o, Vector3 to, float duration);
Tween LocalMove(Object& o, Vector3 to, float duration);
// Euler target in degrees, the shortest way; the end value reads back exactly as given.
Tween Rotate(Object& o, Vector3 toEuler, float duration);
Tween LocalRotate(Object& o, Vector3 toEuler, float duration);
Tween Scale(Object& o, Vector3 to, float duration);
Tween Scale(Object& o, float to, float duration);
Tween Float(World& w, std::function<float()> get, std::function<void(float)> set, float to, float duration,
            Object* target = nullptr);
Tween Vector(World& w, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
             float duration, Object* target = nullptr);
Tween ColorTo(World& w, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
              Object* target = nullptr);
// Opacity only: moves the alpha of a colour held by getter and setter.
Tween Fade(World& w, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float duration,
           Object* target = nullptr);
// A pure wait that completes after the duration (a "delay" in the tween library's terms).
Tween Delay(World& w, float duration, std::function<void()> onComplete, Object* target = nullptr);
}  // namespace tweens

}  // namespace engine
