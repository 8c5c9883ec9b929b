// Cycles an animator through its states, for rig galleries.
#include <algorithm>

#include "platform/animation.h"
#include "platform/world.h"

namespace engine {

void AnimatorPreview::Start() {
    // A negative firstState starts at 0; one beyond the last state wraps round in next().
    _index = firstState > 0 ? static_cast<size_t>(firstState) : 0;
    next();
}

void AnimatorPreview::Update() {
    _left -= world().time().deltaTime;
    if (_left <= 0) next();
}

void AnimatorPreview::next() {
    auto* animator = object().GetComponent<Animator>();
    std::vector<std::string> names = animator ? animator->stateNames() : std::vector<std::string>{};
    if (names.empty()) {
        // With nothing to show, next() tries again after this wait.
        _left = holdSeconds > 0 ? holdSeconds : 1.0f;
        return;
    }
    const std::string& name = names[_index % names.size()];
    ++_index;
    ++_shown;
    // This overload restarts the state even if it is current, as happens when there is only one.
    animator->CrossFade(name, blend, 0, 0.0f);
    const AnimationClip* clip = animator->GetClip(name);
    // A looping 1.5 s clip stays for two rounds, 3 s, unless holdSeconds is longer.
    float length = clip ? clip->length * (clip->loop ? 2.0f : 1.0f) : 0.0f;
    _left = std::max({length, holdSeconds, 0.1f});
}

}  // namespace engine
