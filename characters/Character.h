// The base of the hero and of every enemy kind: animation states addressed by name, the
// outline, the ragdoll made of BodyPart bones with the switch between the animated body and the
// ragdoll, death, the brute's shock-wave push and dismemberment.
//
// Rules callers rely on:
// - At creation (Awake) the main animator, body and collider are cached (the first of each on
//   the character's object or below it), the outline is taken from Renderer's object and the
//   ragdoll is set up and left off (animated body).
// - Dead() marks the character dead and reports the death once to the character manager; on a
//   character that is already dead it does nothing, so two hazards in one step count once.
//   Overrides of Dead() call this base version and test isDead first themselves.
// - A hazard may name itself with SetDeathCause before it calls Dead(); the death then goes into
//   the decision journal with its victim and cause ("unknown" when nobody named one), logged as
//   "Dead: <object name> by <cause>", before the character manager hears of it. A cause given to a character that is already dead is ignored.
// - State changes are ignored once the character is dead, destroyed or without an animator;
//   ChangeAndWaitAnimationState still waits the clip's length (game time) when the clip exists.
#pragma once

#include <string>
#include <vector>

#include "core/CharacterBase.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tasks.h"

namespace Characters {

class BodyPart;

class Character : public CharacterBase {
public:
    // Designer links: the main skinned renderer (its object carries the outline) and the root
    // of the ragdoll's bones.
    engine::Ref<engine::Renderer> Renderer;
    engine::Ref<engine::Object> ragDollRig;

    void Fields(engine::FieldVisitor& v) override {
        v.field("Renderer", Renderer);
        v.field("ragDollRig", ragDollRig);
    }
    void Awake() override;

    // Found at creation.
    engine::Outline* Outline() const { return _outline.get(); }
    engine::Animator* Animator() const { return _animator.get(); }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.get(); }
    engine::Collider* Collider() const { return _collider.get(); }
    const std::string& CurrentAnimationState() const { return _currentAnimationState; }
    bool RagDollEnable() const { return _ragDollEnable; }
    const std::vector<engine::Ref<BodyPart>>& BodyParts() const { return _bodyParts; }
    const std::vector<engine::Ref<engine::Collider>>& RagDollColliders() const { return _ragDollColliders; }
    const std::vector<engine::Ref<engine::Rigidbody>>& RagDollRigidbodies() const { return _ragDollRigidbodies; }

    // Cross-fades to the state unless it is already the current one.
    void ChangeAnimationState(const std::string& newState, float transitionDuration);
    // Cross-fades to the state from its start, also when it is the current one.
    void ChangeAnimationStateAcceptDuplicate(const std::string& newState, float transitionDuration);
    // Changes the state, then waits the length of the clip of that name (none: completes at once).
    virtual engine::Task ChangeAndWaitAnimationState(std::string newState, float transitionDuration);
    const engine::AnimationClip* GetAnimationClip(const std::string& clipName) const;
    // Outline on: visible parts only, black, width 0.75.
    void EnableOutline();
    // The names of the bones whose joints dismemberment may tear off (a new list each call).
    virtual std::vector<std::string> BodyPartNames() const;
    void Dead() override;
    void AffectByBrute(engine::Vector3 shockWavePos) override;
    // Tears off the joints of up to `slot` bones drawn from BodyPartNames; nothing while alive.
    void DismemberedBody(int slot) override;
    // Up to `slot` distinct names drawn at random; a slot below 1 gives none, a list with fewer
    // distinct names than the slot gives every distinct name (so the draw always ends).
    static std::vector<std::string> GetSubArrayBySlot(int slot, const std::vector<std::string>& data,
                                                      engine::Random& rng);
    engine::Random& random() override;

    void InitRagDoll();
    void EnableRagDoll();
    void DisableRagDoll();

protected:
    // True when this character is an enemy: its main body is physical while it lives.
    virtual bool MainBodyFollowsRagDoll() const { return false; }
    std::string _currentAnimationState;

private:
    engine::Ref<engine::Outline> _outline;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    bool _ragDollEnable = false;
    std::vector<engine::Ref<BodyPart>> _bodyParts;
    std::vector<engine::Ref<engine::Collider>> _ragDollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> _ragDollRigidbodies;
    engine::Random _fallbackRandom{engine::Random::TimeSeed()};
};

}  // namespace Characters
