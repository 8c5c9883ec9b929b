// Skeletal animation: keyframed clips of named bones, and the state machine component that
// plays them on the bone objects below it.
//
// Rules callers rely on:
// - A state is addressed by its name; each state plays at most one clip. A state without a
//   clip holds the rest pose and has length 0. There are no automatic transitions: a state
//   plays (looping or holding its last frame) until the next cross-fade.
// - CrossFade(name, blend) is ignored when `name` is already the current state (the target
//   of the latest cross-fade, also while that fade is under way). The four-argument form
//   always starts the state at the given normalised time, restarting a state that plays.
// - Blends are in normalised time: a blend of 0.25 lasts a quarter of the length of the
//   state being left (of the target's length when the state left has none).
// - An unknown state name is logged once per animator and name and changes nothing.
// - GetClip/GetClipLength look clips up by clip name; a missing clip gives nullptr / 0.
// - Playback runs on scaled game time in the Update step of the frame, at `speed()` (a
//   non-finite speed is refused and logged); a disabled animator leaves its bones alone.
// - A clip's track names a bone by the bone object's name; "Spine_M" also finds a bone
//   named "rig:Spine_M" (a rig prefix is ignored when no bone has the exact name).
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace engine {

// One bone's keys in a clip. Key times are seconds from the clip's start, in rising order.
struct BoneTrack {
    struct RotationKey {
        float time = 0;
        Quaternion value;
    };
    struct PositionKey {
        float time = 0;
        Vector3 value;
    };
    std::string bone;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
};

enum class ClipInterpolation { Smooth, Linear };

// A keyframed clip of local bone rotations and positions.
class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    ClipInterpolation interpolation = ClipInterpolation::Smooth;
    std::vector<BoneTrack> tracks;

    // Values of a track at a time in seconds (wrapped for a looping clip, clamped otherwise).
    // False when the track has no keys of that kind.
    bool SampleRotation(const BoneTrack& track, float seconds, Quaternion& out) const;
    bool SamplePosition(const BoneTrack& track, float seconds, Vector3& out) const;
    const BoneTrack* FindTrack(std::string_view bone) const;

private:
    float localTime(float seconds) const;
};

// The states and clips of one character kind, read from a controller file under
// content/Animations/ (the format is given at Parse below).
struct AnimatorController {
    struct State {
        std::string name;
        int clip = -1;  // index into clips, -1 when the state has none
    };
    std::string source;  // the file it came from, for messages
    std::string defaultState;
    std::vector<State> states;
    std::vector<AnimationClip> clips;

    const State* FindState(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;

    // Reads a controller from JSON text; nullptr with every error (naming `where` and the
    // field) when anything is wrong. Clips given by resource path are read from contentRoot.
    // Format:
    //   { "defaultState": "Idle",                       (optional)
    //     "states": [ "Idle", { "name": "Hop", "clip": "" } ],   (optional: one per clip)
    //     "clips": [ { "name": "Idle", "length": 1.2, "loop": true, "interpolation": "smooth",
    //                  "bones": { "Spine_M": { "rotation": [[0, 0, 0, 0], [0.6, 10, 0, 0]],
    //                                          "position": [[0, 0, 0.5, 0]] } } },
    //                "Animations/Clips/Wave" ] }
    // A state given as a text plays the clip of the same name (none when there is no such
    // clip). Rotation keys are [time, x, y, z] in Euler degrees or [time, x, y, z, w] as a
    // quaternion; position keys [time, x, y, z] in the bone's parent space; times in seconds
    // within [0, length], rising.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view jsonText, std::string_view where,
                                                           std::vector<std::string>& errors,
                                                           const std::filesystem::path& contentRoot = {});
    // Reads the controller file of a resource path ("Animations/Hero") under contentRoot, as the
    // animators do; nullptr with every error when the name is refused or the file is missing or wrong.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& contentRoot,
                                                              std::string_view resource,
                                                              std::vector<std::string>& errors);
};

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    // Designer fields: the controller resource ("Animations/Hero") and the playback speed.
    std::string controller;

    void Fields(FieldVisitor& v) override;
    void Validate(Validation& v) const override;
    void Awake() override;
    void Update() override;

    // Cross-fade to a state unless it is already the current one.
    void CrossFade(std::string_view state, float normalizedBlend);
    // Cross-fade on a layer, starting the state at normalizedTimeOffset (restarts a playing
    // state). Only layer 0 exists; -1 means the default layer.
    void CrossFade(std::string_view state, float normalizedBlend, int layer, float normalizedTimeOffset);

    const AnimationClip* GetClip(std::string_view clipName) const;
    float GetClipLength(std::string_view clipName) const;
    bool HasState(std::string_view state) const;
    std::vector<std::string> stateNames() const;

    // The current state ("" before the first cross-fade when the controller names no default;
    // the default state starts when the animator is created or given its controller).
    const std::string& currentStateName() const { return _current.name; }
    // Normalised time of the current state: 0 at its start, 1 at its end (looping states go on).
    float currentNormalizedTime() const { return _current.normalizedTime; }
    bool isInTransition() const { return _blendDuration > 0 && _blendElapsed < _blendDuration; }

    float speed() const { return _speed; }
    void setSpeed(float s);

    // The controller in use (loaded from `controller` on first need); nullptr when it failed.
    const AnimatorController* controllerData() const;
    // Replaces the controller (tests, tools). The current state is cleared.
    void SetController(std::shared_ptr<const AnimatorController> c);
    // Finds the bones again (after bones were added or renamed).
    void Rebind();
    // Advances by dt seconds of game time and poses the bones (Update calls it with deltaTime).
    void Evaluate(float dt);
    size_t boundBoneCount() const { return _bones.size(); }

private:
    struct Bound {
        Ref<Object> bone;
        std::string trackName;
        Quaternion restRotation;
        Vector3 restPosition;
        Quaternion fromRotation;  // pose when the current fade began
        Vector3 fromPosition;
        std::vector<int> trackOf;  // per clip of the controller: index of this bone's track, -1 none
    };
    struct Playing {
        std::string name;
        const AnimationClip* clip = nullptr;
        float normalizedTime = 0;
    };
    void ensureBound();
    bool resolveState(std::string_view state, const AnimatorController::State*& out);
    void startState(const AnimatorController::State& s, float normalizedBlend, float offset);
    void pose();
    float stateLength(const Playing& p) const { return p.clip ? p.clip->length : 0.0f; }

    float _speed = 1.0f;
    mutable std::shared_ptr<const AnimatorController> _controller;
    mutable bool _loadTried = false;
    mutable std::vector<std::string> _loadErrors;  // why the controller did not load
    bool _bound = false;
    std::vector<Bound> _bones;
    Playing _current;
    float _blendDuration = 0;  // seconds of the fade under way
    float _blendElapsed = 0;
    std::set<std::string, std::less<>> _reported;  // unknown names already logged
};

// A viewing aid for rig galleries: plays every state of the animator on its object in turn,
// each for its clip's length (twice for a looping clip) but at least holdSeconds.
class AnimatorPreview final : public Component {
    ENGINE_COMPONENT(AnimatorPreview)
public:
    float holdSeconds = 1.5f;
    float blend = 0.25f;
    int firstState = 0;  // index of the state shown first
    void Fields(FieldVisitor& v) override {
        v.field("holdSeconds", holdSeconds);
        v.field("blend", blend);
        v.field("firstState", firstState);
    }
    void Start() override;
    void Update() override;
    int statesShown() const { return _shown; }

private:
    void next();
    size_t _index = 0;
    float _left = 0;
    int _shown = 0;
};

}  // namespace engine
