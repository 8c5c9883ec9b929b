// Turns the player's press, drag and release on the screen into the hero's shots, while aiming
// is switched on by the game flow. While the pointer is held, time runs in slow motion, an aim
// pointer is shown by the hero's chest and the hero's upper body turns toward a look-at target
// along the aim; the release shoots along the line of the last held frame.
//
// Rules callers rely on:
// - Instance is set at creation only if none is set yet, and cleared when that controller goes.
// - SetHero must be called before aiming is switched on.
// - With `active` false nothing happens, not even the release of a hold that began before.
// - A press on one of disableAimUiElements (or anything below one) starts no hold.
// - The aim direction is always finite: a touch on the chest aims straight up on the press
//   frame, and a pointer resting on the anchor gives the zero direction (a shot that hits
//   nothing).
// - shotPlan() is, in every held frame, the hero's PlanShot of the very line a release in the
//   next frame shoots along (it is worked out after the line is drawn); it is reset to an
//   empty plan (a miss) when no hold is under way. noRunMark, when linked, is shown exactly
//   while a hold's plan starts no run: at the point the web would meet, or at the aim's far
//   point when it meets nothing.
#pragma once

#include <utility>
#include <vector>

#include "characters/Hero.h"
#include "core/AimState.h"
#include "core/PublishedInstance.h"
#include "platform/camera.h"
#include "platform/scene.h"

class AimController final : public engine::Component, public AimState {
    ENGINE_COMPONENT(AimController)
public:
    static AimController* Instance(engine::World& world) { return PublishedInstance<AimController>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::FirstWins;
    // Pixels between the touch and the drag's anchor, toward the hero.
    static constexpr float AnchorOffset = 20.0f;
    static constexpr float PointerDistance = 0.25f;
    static constexpr float TargetDistance = 1.5f;
    // The pointer and the marks sit this far toward the camera, in front of the room.
    static constexpr float MarkDepth = -3.0f;

    engine::Ref<engine::Object> pointer;
    engine::Ref<engine::Object> lookAtTarget;
    // Shown while the held aim would start no run (optional; the aim's look draws over it).
    engine::Ref<engine::Object> noRunMark;
    std::vector<engine::Ref<engine::Object>> disableAimUiElements;
    // Aiming is switched on (ActiveAim); the lose panel's revive sets it directly.
    bool active = false;

    void Fields(engine::FieldVisitor& v) override {
        v.field("pointer", pointer);
        v.field("lookAtTarget", lookAtTarget);
        v.field("noRunMark", noRunMark);
        v.field("disableAimUiElements", disableAimUiElements);
    }
    void Awake() override;
    void Update() override;

    void SetHero(Characters::Hero* hero);
    void ActiveAim();
    // Switches aiming off and drops a hold under way; it does not shoot, does not end slow
    // motion and leaves the hero's look-at as it is.
    void DisableAim();
    bool IsAiming() const override { return _isHolding; }
    // What a release now would do (see the rules above).
    const Characters::ShotPlan& shotPlan() const { return _plan; }
    // The plan the aim showed for the line the latest release shot along, and how many releases
    // there have been (tools compare it with what the release did).
    const Characters::ShotPlan& lastReleasePlan() const { return _lastReleasePlan; }
    int releases() const { return _releases; }
    Characters::Hero* hero() const { return _hero.get(); }

    bool CheckAimAvailable(engine::Vector2 screenPoint) const;
    // The anchor of a press (pixels) and the first aim direction.
    std::pair<engine::Vector2, engine::Vector2> GetAnchors(engine::Vector2 screenPoint);
    void GetLinePoints();
    engine::Vector2 GetAnchorDir(engine::Vector2 screenPoint) const;

    engine::Vector2 from() const { return _from; }
    engine::Vector2 to() const { return _to; }
    engine::Vector2 anchorPos() const { return _anchorPos; }
    engine::Vector2 anchorDir() const { return _anchorDir; }

private:
    engine::Camera* camera();
    // Works the plan out for the line just drawn and shows the no-run mark by it.
    void UpdatePlan();
    void HideNoRunMark();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<Characters::Hero> _hero;
    engine::Vector2 _from, _to;
    engine::Vector2 _anchorPos;
    engine::Vector2 _anchorDir;
    bool _isHolding = false;
    Characters::ShotPlan _plan;
    Characters::ShotPlan _lastReleasePlan;
    int _releases = 0;
};
