/*
 * Advances timed value changes frame by frame. A caller holds a small handle of engine pointer and
 * id, while the state sits in an entry of the engine's vector. The factories at the end give
 * Create a begin function; Step calls it once the delay is over to read the start value and get a
 * setter, which it then feeds with eased progress. Handle methods look their entry up by id, so
 * they do nothing once it is gone. An entry that ends or is killed through its handle is only
 * marked dead and leaves the vector at the end of Step, which keeps indexes steady while callbacks
 * run.
 */
#include "platform/tween.h"

#include <algorithm>

#include "platform/world.h"

namespace engine {

// Maps linear progress to eased progress. Input is clamped to 0..1, but the result may leave that
// range: the Back and Elastic curves dip below 0 or rise above 1 on the way. Unset behaves as
// OutQuad.
float EvaluateEase(Ease ease, float t) {
    t = mathf::Clamp01(t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = (2 * kPi) / 3, c5 = (2 * kPi) / 4.5f;
    // Four parabolas that meet at height 1, each later one shallower. For x = 0.5 the second
    // applies: x becomes about -0.045, and 7.5625 * x * x + 0.75 gives about 0.766.
    auto outBounce = [](float x) {
        const float n1 = 7.5625f, d1 = 2.75f;
        if (x < 1 / d1) return n1 * x * x;
        if (x < 2 / d1) { x -= 1.5f / d1; return n1 * x * x + 0.75f; }
        if (x < 2.5f / d1) { x -= 2.25f / d1; return n1 * x * x + 0.9375f; }
        x -= 2.625f / d1;
        return n1 * x * x + 0.984375f;
    };
    switch (ease) {
        case Ease::Unset:
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        // The power never reaches 0 (at t = 0 it is 2^-10, about 0.001), so the Expo curves return
        // their end points explicitly.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

// ---- handle ----

bool Tween::IsActive() const {
    // A dead entry can still be found until the running or next Step erases it, so finding it is
    // not enough. The handle holds a bare pointer and must not be used after its engine is gone.
    if (!_e) return false;
    auto* e = _e->find(_id);
    return e && !e->dead;
}

void Tween::Kill(bool complete) {
    if (!_e) return;
    auto* e = _e->find(_id);
    if (!e || e->dead) return;
    if (complete) {
        // A tween that is still waiting has no setter yet, so begin runs here to read the start
        // value and supply one.
        if (!e->begun && e->begin) {
            e->apply = e->begin();
            e->begun = true;
        }
        // Full progress still goes through the easing, so with a custom curve the value written
        // depends on curve(1).
        if (e->apply) e->apply(_e->eased(*e, 1.0f));
        _e->finish(*e);
    } else {
        e->dead = true;
    }
}

// Replaces an earlier callback rather than adding to it.
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* e = _e ? _e->find(_id) : nullptr) e->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto* e = _e ? _e->find(_id) : nullptr) {
        e->ease = ease;
        // eased() prefers a curve over the named ease, so a curve left here would hide the new
        // setting.
        e->curve = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto* e = _e ? _e->find(_id) : nullptr) e->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* e = _e ? _e->find(_id) : nullptr) e->realTime = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    if (auto* e = _e ? _e->find(_id) : nullptr) e->delay = std::max(0.0f, s);
    return *this;
}
// A count of 0 is taken as 1. A negative count never meets the end test in Step, so the tween
// repeats until it is killed or its target dies.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* e = _e ? _e->find(_id) : nullptr) {
        e->loops = loops == 0 ? 1 : loops;
        e->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto* e = _e ? _e->find(_id) : nullptr) {
        e->target = Ref<Object>(target);
        // Tells a tween that never had a target from one whose target was destroyed; the reference
        // is empty in both cases, but Step ends only the second.
        e->hasTarget = target != nullptr;
    }
    return *this;
}
// Includes the delay and runs on across loops, whereas Duration() is the length of a single cycle.
// Both read 0 once the entry is gone.
float Tween::Elapsed() const {
    auto* e = _e ? _e->find(_id) : nullptr;
    return e ? static_cast<float>(e->elapsed) : 0.0f;
}
float Tween::Duration() const {
    auto* e = _e ? _e->find(_id) : nullptr;
    return e ? e->duration : 0.0f;
}

// ---- engine ----

TweenEngine::Entry* TweenEngine::find(uint64_t id) {
    // Binary search, which relies on ids rising and entries being appended in that order. The
    // pointer holds only until the vector grows or is erased from.
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    return (it != _entries.end() && it->id == id) ? &*it : nullptr;
}
const TweenEngine::Entry* TweenEngine::find(uint64_t id) const {
    return const_cast<TweenEngine*>(this)->find(id);
}

Tween TweenEngine::Create(float duration, Begin begin, Object* target) {
    Entry e;
    e.id = _nextId++;
    // Negative, infinite and NaN durations become 0, so such a tween completes at its first step
    // after any delay.
    e.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    e.begin = std::move(begin);
    e.target = Ref<Object>(target);
    e.hasTarget = target != nullptr;
    // Steps count from 1, so 0 matches no step and a tween made between steps runs in the very
    // next one.
    e.createdInStep = _stepping ? _stepCount : 0;
    _entries.push_back(std::move(e));
    return Tween(this, _entries.back().id);
}

float TweenEngine::eased(const Entry& e, float t) const {
    if (e.curve) return e.curve(t);
    return EvaluateEase(e.ease, t);
}

// Marks the entry dead before the callback, so the handle already reads inactive inside it and a
// Kill there does nothing. The callback is moved to a local because a tween it creates may
// reallocate the vector that holds the entry.
void TweenEngine::finish(Entry& e) {
    e.dead = true;
    if (e.onComplete) {
        auto fn = std::move(e.onComplete);
        e.onComplete = nullptr;
        fn();  // may create tweens: e is not touched after this
    }
}

void TweenEngine::Step() {
    ++_stepCount;
    _stepping = true;
    const float scaled = _world.time().deltaTime;
    const float real = _world.time().unscaledDeltaTime;
    // Taken once, so entries appended by callbacks lie beyond the loop's end.
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (_entries[i].dead) continue;
        if (_entries[i].createdInStep == _stepCount) continue;
        if (_entries[i].hasTarget && !_entries[i].target) {
            _entries[i].dead = true;
            continue;
        }
        Entry& e = _entries[i];
        e.elapsed += e.realTime ? real : scaled;
        // The delay is checked before begin, so the start value is the one found when the delay
        // ends. Time past the delay counts: delay 0.5 and elapsed 0.6 start the tween 0.1 seconds
        // in.
        if (e.elapsed < e.delay) continue;
        if (!e.begun) {
            e.begun = true;
            if (e.begin) e.apply = e.begin();
        }
        double local = e.elapsed - e.delay;
        bool done = false;
        float t;
        // Ends at once whatever the loop count, and keeps the divisions below away from zero.
        if (e.duration <= 0) {
            t = 1;
            done = true;
        } else {
            // The tolerance keeps sums of frame times from ending a frame late.
            double cycles = (local + 1e-6) / e.duration;
            // Whole cycles passed; the rest is the progress within the current one. Duration 0.5
            // and local 1.2 give 2.4 cycles: cycle 2, t = 0.4. With loops = 2 the tween would
            // instead be done, with cycle 1 and t = 1.
            int cycle = static_cast<int>(cycles);
            if (e.loops > 0 && cycles >= e.loops) {
                cycle = e.loops - 1;
                t = 1;
                done = true;
            } else {
                t = static_cast<float>(std::min(1.0, local / e.duration - cycle));
            }
            // Odd cycles run backwards: duration 1 and local 1.25 give cycle 1 and t = 0.25,
            // turned into 0.75. An even loop count therefore finishes at the start value.
            if (e.loopType == LoopType::Yoyo && (cycle % 2 == 1)) t = 1 - t;
            if (done && e.loopType == LoopType::Yoyo && (e.loops % 2 == 0)) t = 0;
        }
        if (e.apply) e.apply(eased(e, t));
        // Indexed afresh instead of through e, because the setter may have created a tween and so
        // moved the entries.
        if (done) finish(_entries[i]);
    }
    _stepping = false;
    // remove_if keeps the survivors in order, which find() needs.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.dead; }),
                   _entries.end());
}

// Drops everything at once without completions. Ids are not reused, so old handles find nothing
// rather than a newer tween.
void TweenEngine::KillAll() { _entries.clear(); }

size_t TweenEngine::activeCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

// ---- kinds ----

namespace tweens {

Tween Move(Object& o, Vector3 to, float d) {
    Ref<Object> r(&o);
    return o.world().tweens().Create(
        d,
        [r, to]() -> std::function<void(float)> {
            // The reference is checked here and in the setter because Kill(true) runs both without
            // the target test that Step makes.
            Vector3 from = r ? r->position() : to;
            return [r, from, to](float t) {
                if (Object* x = r.get()) x->setPosition(t >= 1 ? to : Vector3::Lerp(from, to, t));
            };
        },
        &o);
}

Tween LocalMove(Object& o, Vector3 to, float d) {
    Ref<Object> r(&o);
    return o.world().tweens().Create(
        d,
        [r, to]() -> std::function<void(float)> {
            Vector3 from = r ? r->localPosition() : to;
            return [r, from, to](float t) {
                if (Object* x = r.get()) x->setLocalPosition(t >= 1 ? to : Vector3::Lerp(from, to, t));
            };
        },
        &o);
}

// Turns by quaternion but ends by writing the Euler angles themselves, since a quaternion cannot
// tell 370 degrees from 10. Going from 0 to 370 thus follows the short turn to 10 and then sets
// 370.
static Tween rotateImpl(Object& o, Vector3 toEuler, float d, bool local) {
    Ref<Object> r(&o);
    return o.world().tweens().Create(
        d,
        [r, toEuler, local]() -> std::function<void(float)> {
            Quaternion from = r ? (local ? r->localRotation() : r->rotation()) : Quaternion{};
            Quaternion to = Quaternion::Euler(toEuler);
            return [r, from, to, toEuler, local](float t) {
                Object* x = r.get();
                if (!x) return;
                if (t >= 1) {
                    if (local) x->setLocalEulerAngles(toEuler);
                    else x->setEulerAngles(toEuler);
                    return;
                }
                Quaternion q = Quaternion::Slerp(from, to, t);
                if (local) x->setLocalRotation(q);
                else x->setRotation(q);
            };
        },
        &o);
}

Tween Rotate(Object& o, Vector3 toEuler, float d) { return rotateImpl(o, toEuler, d, false); }
Tween LocalRotate(Object& o, Vector3 toEuler, float d) { return rotateImpl(o, toEuler, d, true); }

Tween Scale(Object& o, Vector3 to, float d) {
    Ref<Object> r(&o);
    return o.world().tweens().Create(
        d,
        [r, to]() -> std::function<void(float)> {
            Vector3 from = r ? r->localScale() : to;
            return [r, from, to](float t) {
                if (Object* x = r.get()) x->setLocalScale(t >= 1 ? to : Vector3::Lerp(from, to, t));
            };
        },
        &o);
}

Tween Scale(Object& o, float to, float d) { return Scale(o, Vector3{to, to, to}, d); }

// The getter is read once, at begin; without one the start equals the end, so the end value is
// written throughout. Without a target nothing ends the tween when an object dies, so whatever the
// functions capture must outlive it.
Tween Float(World& w, std::function<float()> get, std::function<void(float)> set, float to, float d, Object* target) {
    return w.tweens().Create(
        d,
        [get, set, to]() -> std::function<void(float)> {
            float from = get ? get() : to;
            return [set, from, to](float t) {
                if (set) set(t >= 1 ? to : mathf::Lerp(from, to, t));
            };
        },
        target);
}

Tween Vector(World& w, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d,
             Object* target) {
    return w.tweens().Create(
        d,
        [get, set, to]() -> std::function<void(float)> {
            Vector3 from = get ? get() : to;
            return [set, from, to](float t) {
                if (set) set(t >= 1 ? to : Vector3::Lerp(from, to, t));
            };
        },
        target);
}

Tween ColorTo(World& w, std::function<Color()> get, std::function<void(Color)> set, Color to, float d,
              Object* target) {
    return w.tweens().Create(
        d,
        [get, set, to]() -> std::function<void(float)> {
            Color from = get ? get() : to;
            return [set, from, to](float t) {
                if (set) set(t >= 1 ? to : Color::Lerp(from, to, t));
            };
        },
        target);
}

Tween Fade(World& w, std::function<Color()> get, std::function<void(Color)> set, float toAlpha, float d,
           Object* target) {
    return w.tweens().Create(
        d,
        [get, set, toAlpha]() -> std::function<void(float)> {
            float from = get ? get().a : toAlpha;
            return [get, set, from, toAlpha](float t) {
                if (!set || !get) return;
                // Reads the colour anew at each application and changes only its alpha, so red,
                // green and blue set by other code during the fade are kept.
                Color c = get();
                c.a = t >= 1 ? toAlpha : mathf::Lerp(from, toAlpha, t);
                set(c);
            };
        },
        target);
}

// Has no begin function and so no setter; Step just counts the time and calls onComplete. Calling
// OnComplete on the returned handle replaces that callback, and a target destroyed before the end
// cancels it.
Tween Delay(World& w, float d, std::function<void()> onComplete, Object* target) {
    Tween t = w.tweens().Create(d, nullptr, target);
    t.SetEase(Ease::Linear).OnComplete(std::move(onComplete));
    return t;
}

}  // namespace tweens

}  // namespace engine
