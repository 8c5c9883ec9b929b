/*
 * Keeps a body in one of two states: animated, with the animator and main collider on, or a
 * ragdoll of BodyPart bones with both off. Awake caches the components and builds three bone
 * lists, which the ragdoll switches, the shock-wave push and the settling after death walk.
 * Animation requests go through a remembered state name, so that asking again for the current
 * state need not restart its clip. Dead sets isDead before it reports the death and turns the
 * ragdoll on. From then on animation changes are refused and DismemberedBody starts to work, so
 * tearing has to follow the death.
 */
#include "characters/Character.h"

#include <algorithm>

#include "characters/BodyPart.h"
#include "core/CharacterRegistry.h"
#include "core/Constants.h"
#include "core/DecisionJournal.h"
#include "core/SoundManager.h"
#include "core/VfxManager.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/world.h"

namespace Characters {

namespace {

// A bone is a small, light limb: at rest on the floor it still turns a little about its own
// length, which a crate's 1 rad/s would count as moving.
constexpr float kBoneSleepLinear = 0.5f;
constexpr float kBoneSleepAngular = 2.5f;
// A ragdoll settles from a second after the death: its bones sleep once each has moved slower
// than this for a moment, however it spins; a push or a contact wakes them again.
constexpr float kDeadSettleSeconds = 1.0f;
constexpr float kBoneRestSpeed = 1.0f;

}  // namespace

void Character::Awake() {
    _animator = object().GetComponentInChildren<engine::Animator>();
    _rigidbody = object().GetComponentInChildren<engine::Rigidbody>();
    _collider = object().GetComponentInChildren<engine::Collider>();
    if (engine::Renderer* r = Renderer.get()) _outline = r->object().GetComponent<engine::Outline>();
    // This comes last because it ends in DisableRagDoll, which switches the animator, collider and
    // body cached above. Run earlier, it would find those references unset and skip them.
    InitRagDoll();
}

// Starts from empty lists, so a second call does not enter the same bones twice. Without a rig the
// lists stay empty and the character is simply left animated.
void Character::InitRagDoll() {
    _bodyParts.clear();
    _ragDollColliders.clear();
    _ragDollRigidbodies.clear();
    if (engine::Object* rig = ragDollRig.get()) {
        for (BodyPart* part : rig->GetComponentsInChildren<BodyPart>()) {
            // The three lists grow together, one entry per part, so the same index means the same
            // bone in each. A part without a collider or rigidbody still takes its place with an
            // empty reference, which is why the loops test an entry before using it.
            _bodyParts.emplace_back(part);
            _ragDollColliders.emplace_back(part->object().GetComponent<engine::Collider>());
            _ragDollRigidbodies.emplace_back(part->object().GetComponent<engine::Rigidbody>());
            if (engine::Rigidbody* bone = _ragDollRigidbodies.back().get())
                bone->setSleepThresholds(kBoneSleepLinear, kBoneSleepAngular);
            part->character = engine::Ref<Character>(this);
        }
    }
    DisableRagDoll();
}

void Character::DisableRagDoll() {
    _ragDollEnable = false;
    for (auto& c : _ragDollColliders)
        if (c) c->setEnabled(false);
    for (auto& b : _ragDollRigidbodies)
        if (b) b->setIsKinematic(true);
    if (auto* a = _animator.get()) a->setEnabled(true);
    if (auto* c = _collider.get()) c->setEnabled(true);
    // The main body's kinematic flag is touched only for kinds that answer true here, as enemies
    // do. For the others it keeps whatever was set on it, in both directions of the switch.
    if (MainBodyFollowsRagDoll())
        if (auto* b = _rigidbody.get()) b->setIsKinematic(false);
}

// The exact reverse of DisableRagDoll. An animator left on would go on posing the bones that
// physics now moves. Forces do not move kinematic bodies, so a push on the bones has an effect
// only after this call.
void Character::EnableRagDoll() {
    _ragDollEnable = true;
    if (auto* a = _animator.get()) a->setEnabled(false);
    if (auto* c = _collider.get()) c->setEnabled(false);
    if (MainBodyFollowsRagDoll())
        if (auto* b = _rigidbody.get()) b->setIsKinematic(true);
    for (auto& c : _ragDollColliders)
        if (c) c->setEnabled(true);
    for (auto& b : _ragDollRigidbodies)
        if (b) b->setIsKinematic(false);
}

void Character::ChangeAnimationState(const std::string& newState, float transitionDuration) {
    if (newState == _currentAnimationState || isDead || object().destroyQueued()) return;
    engine::Animator* a = _animator.get();
    if (!a) return;
    a->CrossFade(newState, transitionDuration);
    // The name is stored only once the cross-fade has been issued. A request refused above leaves
    // the old name, so the same request can still succeed later.
    _currentAnimationState = newState;
}

// Leaves out the comparison with the current state, so an event that repeats, such as two
// reactions in a row, plays its clip again from the beginning.
void Character::ChangeAnimationStateAcceptDuplicate(const std::string& newState, float transitionDuration) {
    if (isDead || object().destroyQueued()) return;
    engine::Animator* a = _animator.get();
    if (!a) return;
    a->CrossFade(newState, transitionDuration, 0, 0.0f);
    _currentAnimationState = newState;
}

const engine::AnimationClip* Character::GetAnimationClip(const std::string& clipName) const {
    if (object().destroyQueued()) return nullptr;
    engine::Animator* a = _animator.get();
    return a ? a->GetClip(clipName) : nullptr;
}

// The name is taken by value because the task can outlive the call that passed it. If the state is
// already current there is no new cross-fade, and the wait counts the full clip length from this
// call, not from when the clip began. Nothing of the character is used after the wait.
engine::Task Character::ChangeAndWaitAnimationState(std::string newState, float transitionDuration) {
    ChangeAnimationState(newState, transitionDuration);
    if (const engine::AnimationClip* clip = GetAnimationClip(newState))
        co_await engine::Delay(world(), clip->length);
}

void Character::EnableOutline() {
    engine::Outline* o = _outline.get();
    if (!o) return;
    o->setEnabled(true);
    o->outlineMode = engine::OutlineMode::OutlineVisible;
    o->outlineColor = engine::Color{0, 0, 0, 1};
    o->outlineWidth = 0.75f;
}

// DismemberedBody compares these with the joint objects' names as whole strings, so they must
// match the rig exactly, prefix included.
std::vector<std::string> Character::BodyPartNames() const {
    return {"valdric_3D_rig:Shoulder_L", "valdric_3D_rig:Shoulder_R", "valdric_3D_rig:Head_M",
            "valdric_3D_rig:Hip_L", "valdric_3D_rig:Hip_R"};
}

void Character::Dead() {
    if (isDead) return;
    // Set before the report goes out, so that a listener that answers by calling Dead again stops
    // at the guard above.
    isDead = true;
    DecisionJournal::Of(world()).Record(world(), Decision::Death(object().name(), deathCause(), AsHero() != nullptr));
    if (auto* cm = Managers::CharacterRegistry::Instance(world())) cm->OnKillCharacter(this);
    EnableRagDoll();
    // The dead come to rest: a pile of bones whose joints keep fighting their limits would
    // otherwise cost a full step for the rest of the level.
    for (auto& b : _ragDollRigidbodies)
        if (b) b->SettleAfter(kDeadSettleSeconds, kBoneRestSpeed);
    const int deadLayer = world().content().layers().NameToLayer(Layer::Dead);
    // A negative layer number skips the move, and the bones then keep the layer they had.
    if (deadLayer >= 0)
        for (auto& part : _bodyParts)
            if (part) part->object().setLayer(deadLayer);
    if (auto* vfx = Managers::VfxManager::Instance(world())) vfx->AddBloodExplosionEffect(&object());
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfxDelay(Sfx::Dead, 0.025f, 1.0f).Forget(world());
}

// Acts on the bones alone, so it does nothing visible to a character still animated, whose bones
// are kinematic.
void Character::AffectByBrute(engine::Vector3 shockWavePos) {
    for (auto& b : _ragDollRigidbodies)
        if (b) b->AddExplosionForce(25000.0f, shockWavePos, 100.0f, 0.0f, engine::ForceMode::Force);
}

void Character::DismemberedBody(int slot) {
    // Only a dead body comes apart; a kill that did not happen (a spared hero) tears nothing.
    if (!isDead) return;
    const std::vector<std::string> names = GetSubArrayBySlot(slot, BodyPartNames(), random());
    engine::Object* rig = ragDollRig.get();
    if (!rig || names.empty()) return;
    // A drawn name that no joint's object carries tears nothing, so fewer limbs than the slot may
    // come off. Destroying the joint leaves the bone's object and body in place, and the limb
    // falls free.
    for (engine::Joint* joint : rig->GetComponentsInChildren<engine::Joint>()) {
        const std::string& bone = joint->object().name();
        if (std::find(names.begin(), names.end(), bone) != names.end()) world().Destroy(joint);
    }
}

engine::Random& Character::random() {
    if (auto* device = world().system<engine::Device>()) return device->random();
    return _fallbackRandom;
}

std::vector<std::string> Character::GetSubArrayBySlot(int slot, const std::vector<std::string>& data,
                                                      engine::Random& rng) {
    if (slot < 1) return {};
    // Shows whether enough different names exist. For A, A, B and a slot of 3 the list is long
    // enough but holds two distinct names, so A, B is returned without a draw.
    std::vector<std::string> distinct;
    for (const auto& n : data)
        if (std::find(distinct.begin(), distinct.end(), n) == distinct.end()) distinct.push_back(n);
    if (static_cast<int>(data.size()) < slot) return data;
    // Duplicates in the list would make the draw below endless: take every distinct name.
    if (static_cast<int>(distinct.size()) < slot) return distinct;
    std::vector<std::string> result;
    // Draws and throws repeats away. With five different names and a slot of 2, drawing the head,
    // the head again and then a hip ends after three draws with two names. The checks above
    // guarantee that enough distinct names remain.
    while (static_cast<int>(result.size()) < slot) {
        const std::string& n = data[static_cast<size_t>(rng.Range(0, static_cast<int>(data.size())))];
        if (std::find(result.begin(), result.end(), n) == result.end()) result.push_back(n);
    }
    return result;
}

}  // namespace Characters
