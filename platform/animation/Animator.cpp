// The animation state machine: named states, cross-fades in normalised time, bone posing.
#include <cmath>

#include "platform/animation.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

namespace engine {
namespace {

// Gives the part after the last colon, so "rig:arm:Hand" becomes "Hand"; a name without a colon
// comes back whole. The result is a view into the argument's characters and must not outlive them.
std::string_view bareName(std::string_view n) {
    size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v.field("controller", controller);
    v.field("speed", _speed);
}

void Animator::Validate(Validation& v) const {
    if (!std::isfinite(_speed)) v.Error("speed", "expected a finite number");
    if (controller.empty()) {
        v.Error("controller", "names no controller");
        return;
    }
    // This call may run the load that fills _loadErrors, so it has to come before the list is
    // read. The general message covers a load that failed without giving a reason.
    if (controllerData()) return;
    if (_loadErrors.empty()) v.Error("controller", "controller '" + controller + "' did not load");
    for (auto& e : _loadErrors) v.Error("controller", e);
}

namespace {

// A controller file as read once for the whole content: what it made and why it failed.
struct ControllerLoad {
    std::shared_ptr<const AnimatorController> controller;
    std::vector<std::string> errors;
};

}  // namespace

const AnimatorController* Animator::controllerData() const {
    if (!_loadTried) {
        // Set before the load is tried, so a failure is neither repeated nor logged again on later
        // calls.
        _loadTried = true;
        if (!controller.empty()) {
            Content& content = object().world().content();
            // Every character of a kind names the same controller and clips: read once.
            auto load = content.Shared<ControllerLoad>(controller, [&] {
                auto made = std::make_shared<ControllerLoad>();
                made->controller = AnimatorController::LoadFile(content.root(), controller, made->errors);
                return made;
            });
            // Shared ownership keeps the controller alive while _current.clip points into its
            // clips.
            _controller = load->controller;
            _loadErrors = load->errors;
            for (auto& e : _loadErrors) Log::Error(object().path() + ": Animator.controller: " + e);
        }
    }
    return _controller.get();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    _controller = std::move(c);
    // Marks the load as done, so controllerData() returns the controller given here instead of
    // reading the file named by the field.
    _loadTried = true;
    // The old state's clip pointer belongs to the previous controller, so it is dropped along with
    // any fade in progress.
    _current = {};
    _blendDuration = _blendElapsed = 0;
    _bound = false;
    // On an inactive object the binding waits for the next ensureBound().
    if (!object().activeInHierarchy()) return;
    ensureBound();
    if (_controller && !_controller->defaultState.empty())
        if (auto* s = _controller->FindState(_controller->defaultState)) startState(*s, 0, 0);
}

void Animator::Awake() {
    ensureBound();
    const AnimatorController* c = controllerData();
    // A state started before Awake, for example by CrossFade, is kept instead of being replaced by
    // the default.
    if (c && !c->defaultState.empty() && _current.name.empty())
        if (auto* s = c->FindState(c->defaultState)) startState(*s, 0, 0);
}

// Searches the hierarchy again. The rest pose is also taken anew, from whatever pose the bones
// have at this moment.
void Animator::Rebind() {
    _bound = false;
    ensureBound();
}

void Animator::ensureBound() {
    if (_bound) return;
    // Set even when there is no controller; the bone list then stays empty until SetController()
    // or Rebind() clears the flag.
    _bound = true;
    _bones.clear();
    const AnimatorController* c = controllerData();
    if (!c) return;
    // Every bone that some clip names, found once: an exact name first, else the same name
    // without its rig prefix.
    std::vector<const Object*> all;
    object().visitDepthFirst(true, [&](const Object& o) {
        all.push_back(&o);
        return true;
    });
    std::set<std::string, std::less<>> seen;
    for (auto& clip : c->clips)
        for (auto& t : clip.tracks) {
            // A bone named by several clips is bound once; trackOf below tells the clips apart.
            if (!seen.insert(t.bone).second) continue;
            const Object* found = nullptr;
            for (auto* o : all)
                if (o->name() == t.bone) {
                    found = o;
                    break;
                }
            // With the prefixes left out, a track for "a:Spine" can bind to "b:Spine" or plain
            // "Spine". The first match in depth-first order wins.
            if (!found)
                for (auto* o : all)
                    if (bareName(o->name()) == bareName(t.bone)) {
                        found = o;
                        break;
                    }
            if (!found) continue;  // a clip may animate bones that this rig lacks
            Object* bone = const_cast<Object*>(found);
            // The present local pose is stored twice, as the rest pose and as the starting point
            // of a fade.
            Bound b{Ref<Object>(bone), t.bone, bone->localRotation(), bone->localPosition(),
                    bone->localRotation(), bone->localPosition(), {}};
            // One entry for each clip, in the order of c->clips, so pose() can look up a track by
            // clip index without comparing names. If only the second of two clips moves this bone,
            // with its third track, the list is {-1, 2}.
            for (auto& other : c->clips) {
                int index = -1;
                for (size_t k = 0; k < other.tracks.size() && index < 0; ++k)
                    if (other.tracks[k].bone == t.bone) index = static_cast<int>(k);
                b.trackOf.push_back(index);
            }
            _bones.push_back(std::move(b));
        }
}

bool Animator::resolveState(std::string_view state, const AnimatorController::State*& out) {
    const AnimatorController* c = controllerData();
    out = c ? c->FindState(state) : nullptr;
    if (out) return true;
    // Each unknown name is warned about once per animator, so a call repeated every frame does not
    // flood the log.
    if (_reported.insert(std::string(state)).second)
        Log::Warning(object().path() + ": Animator: no state named \"" + std::string(state) + "\"" +
                     (c ? " in " + c->source : std::string(" (no controller)")));
    return false;
}

void Animator::CrossFade(std::string_view state, float normalizedBlend) {
    // Asking for the state that is already current changes nothing, so this form can be called
    // every frame. The overload with a layer restarts the state instead.
    if (state == _current.name && !_current.name.empty()) return;
    const AnimatorController::State* s;
    if (!resolveState(state, s)) return;
    startState(*s, normalizedBlend, 0);
}

void Animator::CrossFade(std::string_view state, float normalizedBlend, int layer, float normalizedTimeOffset) {
    // Layers 0 and -1 are treated alike; another number is refused, with one warning per number.
    if (layer != 0 && layer != -1) {
        if (_reported.insert("layer " + std::to_string(layer)).second)
            Log::Warning(object().path() + ": Animator: no layer " + std::to_string(layer) + " (only layer 0)");
        return;
    }
    const AnimatorController::State* s;
    if (!resolveState(state, s)) return;
    startState(*s, normalizedBlend, std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f);
}

void Animator::startState(const AnimatorController::State& s, float normalizedBlend, float offset) {
    // The bones must be bound before their poses can be captured below.
    ensureBound();
    const AnimatorController* c = controllerData();
    const AnimationClip* clip = s.clip >= 0 ? &c->clips[static_cast<size_t>(s.clip)] : nullptr;
    // The fade starts from the pose the bones show now, whatever was playing or fading.
    for (auto& b : _bones)
        if (Object* o = b.bone.get()) {
            b.fromRotation = o->localRotation();
            b.fromPosition = o->localPosition();
        }
    // The blend is a fraction of the state being left, so its length is read before _current is
    // overwritten. Leaving a 2 s state with a blend of 0.25 fades for 0.5 s. If that length is not
    // above zero, the new clip's length is used, and without a clip the change is immediate.
    float left = stateLength(_current);
    float basis = left > 0 ? left : (clip ? clip->length : 0.0f);
    float blend = std::isfinite(normalizedBlend) && normalizedBlend > 0 ? normalizedBlend : 0.0f;
    _blendDuration = blend * basis;
    _blendElapsed = 0;
    _current.name = s.name;
    _current.clip = clip;
    // A looping clip wraps its offset, so 1.25 becomes 0.25 and -0.25 becomes 0.75. Otherwise the
    // offset is held within 0 to 1.
    if (clip && clip->loop) {
        offset = std::fmod(offset, 1.0f);
        if (offset < 0) offset += 1.0f;
    } else {
        offset = mathf::Clamp01(offset);
    }
    _current.normalizedTime = offset;
}

// Unlike CrossFade, this gives no warning for an unknown name, though it may trigger the first
// load of the controller.
bool Animator::HasState(std::string_view state) const {
    const AnimatorController* c = controllerData();
    return c && c->FindState(state);
}

std::vector<std::string> Animator::stateNames() const {
    std::vector<std::string> out;
    if (const AnimatorController* c = controllerData())
        for (auto& s : c->states) out.push_back(s.name);
    return out;
}

const AnimationClip* Animator::GetClip(std::string_view clipName) const {
    const AnimatorController* c = controllerData();
    return c ? c->FindClip(clipName) : nullptr;
}

float Animator::GetClipLength(std::string_view clipName) const {
    const AnimationClip* clip = GetClip(clipName);
    return clip ? clip->length : 0.0f;
}

void Animator::setSpeed(float s) {
    // A NaN speed would enter normalizedTime and stay there, so the old speed is kept. Negative
    // speeds are accepted and play backwards.
    if (!std::isfinite(s)) {
        Log::Warning(object().path() + ": Animator: refused a playback speed that is not a finite number");
        return;
    }
    _speed = s;
}

void Animator::Update() { Evaluate(world().time().deltaTime); }

void Animator::Evaluate(float dt) {
    ensureBound();
    if (!std::isfinite(dt)) return;
    float step = dt * _speed;
    float len = stateLength(_current);
    // Time is counted in lengths of the state: a step of 0.3 s in a 1.5 s state adds 0.2. It is
    // not wrapped here; the clip's localTime() does that when sampling.
    if (len > 0) _current.normalizedTime += step / len;
    // Played backwards, a clip that does not loop stops at its start. Forwards, the value may grow
    // past 1 while localTime() holds the pose at the end.
    if (_current.clip && !_current.clip->loop && _current.normalizedTime < 0) _current.normalizedTime = 0;
    // The absolute value lets a fade advance during backward play too. At speed 0 the fade stands
    // still.
    _blendElapsed += std::fabs(step);
    pose();
}

void Animator::pose() {
    // Without a fade the weight is 1, which also avoids dividing by zero.
    float w = _blendDuration > 0 ? mathf::Clamp01(_blendElapsed / _blendDuration) : 1.0f;
    const AnimationClip* clip = _current.clip;
    float seconds = clip ? _current.normalizedTime * clip->length : 0.0f;
    const AnimatorController* c = controllerData();
    // The pointer difference is a valid index because startState() takes the clip's address from
    // this same vector.
    size_t clipIndex = clip && c ? static_cast<size_t>(clip - c->clips.data()) : 0;
    for (auto& b : _bones) {
        Object* o = b.bone.get();
        if (!o) continue;
        // Sampling leaves its output untouched when a track has no keys of that kind. Starting
        // from the rest pose therefore returns unanimated bones to rest, instead of leaving them
        // as the last state posed them.
        Quaternion rot = b.restRotation;
        Vector3 pos = b.restPosition;
        if (clip && clipIndex < b.trackOf.size() && b.trackOf[clipIndex] >= 0) {
            const BoneTrack& t = clip->tracks[static_cast<size_t>(b.trackOf[clipIndex])];
            clip->SampleRotation(t, seconds, rot);
            clip->SamplePosition(t, seconds, pos);
        }
        // The fade runs from the fixed pose captured in startState(); the old clip does not play
        // on beneath it.
        if (w < 1.0f) {
            rot = Quaternion::Slerp(b.fromRotation, rot, w);
            pos = Vector3::Lerp(b.fromPosition, pos, w);
        }
        o->setLocalRotation(rot);
        o->setLocalPosition(pos);
    }
}

}  // namespace engine
