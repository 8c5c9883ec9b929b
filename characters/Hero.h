// The player character: a character that stands on one surface of the room (ground, a wall, the
// ceiling) or is in the air, shoots web ropes at a surface chosen by the aim, and moves along
// them. Every move is a routine built from the same building blocks (cancellable waits measured
// on the first state's clip, the web shot, the linear move tween whose completion is the end
// handler, the rest wait, the fly state, the landing wind-up and the landing).
//
// Rules callers rely on:
// - Shoot starts at most one routine and returns at once. A newer shot that reaches a surface,
//   and the hero's death, kill the running move tween (its end handler never runs) and cancel
//   the move's waits, so the old routine does nothing more.
// - A dead hero is never moved: Shoot, MoveOrAttack, the push, the forced move and every routine
//   do nothing once isDead is set. A spared hero (the level is won) never dies.
// - A shot whose routine starts no run (a shot along another block than the one he clings to or
//   hangs from, an attack from a wall that finds no other wall) leaves the hero standing: not
//   moving, in the idle state of his place.
// - Every shot goes into the world's decision journal (core/DecisionJournal.h) as it is taken: the
//   surface, side, place and routine, or why no run starts, or a miss; the journal logs it as
//   "Shot: <object> <side> from <place> -> <routine>" (then "Shot: no run (<reason>)"), or
//   "Shot: miss".
// - Every wait and tween runs on scaled game time (slow motion stretches them).
// - placeType, the landing collider and the landing position describe the last landing; the
//   target values describe the shot under way; a landing copies the targets back.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/HeroRecipe.h"
#include "characters/HeroRoutine.h"
#include "characters/ShotPlan.h"
#include "characters/WarningHolds.h"
#include "core/Enums.h"
#include "core/HeroBase.h"
#include "platform/ik.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace Weapons {
class WebRope;
class DangerSense;
}  // namespace Weapons

namespace Characters {

// Where the web ray met a surface.
struct SurfaceHit {
    engine::Vector3 point;
    engine::Ref<engine::Collider> collider;
};

class Enemy;

class Hero : public Character, public HeroBase {
    ENGINE_COMPONENT(Hero)
public:
    static constexpr float DefaultSpeed = 10.0f;
    // A web is shot only toward a landing point farther than this.
    static constexpr float WebShotDistance = 1.75f;
    // From a wall, a grapple point at least this far to the side swings him down on the web;
    // nearer, he drops straight.
    static constexpr float WallSwingDistance = 1.15f;
    // From a ceiling, a landing point at least this far to the side makes a tilted fall.
    static constexpr float CeilTiltDistance = 2.0f;
    // A release that starts no run: the web flies out this long (and this far along the aim
    // when it meets nothing) before it lets go.
    static constexpr float NoRunRopeTime = 0.2f;
    static constexpr float NoRunRopeLength = 1.5f;
    // A hero hanging from a ceiling has his origin this far below it (the ceiling landing point).
    static constexpr float HangDrop = 0.6f;

    PlaceType placeType = PlaceType::Ground;
    engine::Ref<engine::Object> chest;
    float speed = DefaultSpeed;
    bool flip = false;
    engine::Ref<Weapons::WebRope> webRopeLeft;
    engine::Ref<Weapons::WebRope> webRopeRight;
    engine::Ref<engine::Object> leftHand;
    engine::Ref<engine::Object> rightHand;
    engine::Ref<Weapons::DangerSense> dangerSense;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::Validation& out) const override;
    void Start() override;
    void OnDrag(const engine::PointerEvent& e) override;

    // --- skin, outline, preview, look-at ---
    void UseSkin(int skinId);
    void ChangeOutlineWidth();
    void SetLookAtTarget(engine::Object* target);
    void SetLookAtActive(bool on);
    void SetPreview(bool on);
    bool IsPreview() const { return _preview; }

    // --- queries ---
    engine::Vector3 GetMoveDirection() const override { return _moveDirection; }
    engine::Object* GetHand(PositionType side) const override;
    float GetMoveTime(engine::Vector3 landingPoint) const;
    float GetAnimationClipLength(const std::string& state) const;
    std::string GetAnimationState(AnimationType type) const;
    bool IsMoving() const override { return !isDead && _isMoving; }
    bool IsSameLandingCollider(const engine::Collider* collider) const;
    engine::Vector3 chestPosition() const override;

    // --- building blocks ---
    void Flip(bool value);
    void ClearWebRopes();
    // The hero's cancellable wait: returns the time it was given, or never when cancelled.
    engine::Async<float> Delay(float seconds);
    engine::Task ChangeAndWaitAnimationState(std::string newState, float transitionDuration) override;
    // The landing wind-up: the state starts one clip length before touch-down (half a clip when
    // the rest of the flight is shorter), or not at all.
    engine::Task BeforeLanding(std::string state, float moveTimeRemain);
    engine::Task LandingAndIdle();
    void UpdatePlaceAttributes();
    // The surface he stands on at start: the one his designer-set placeType names (below him on
    // the ground, the wall he faces, the ceiling above him), or none.
    engine::Collider* GetFirstLandingPlaceCollider();

    // --- shot planning ---
    // Acts on PlanShot of the line: a surface met starts MoveOrAttack; a miss leaves a moving
    // hero flying and makes a standing one react (the web flies out and lets go, he flinches).
    void Shoot(engine::Vector3 start, engine::Vector3 end);
    // What a release along the line would do, by the same rays and choice as Shoot and
    // MoveOrAttack, without changing anything. The aim shows it while the player holds.
    ShotPlan PlanShot(engine::Vector3 start, engine::Vector3 end);
    bool GetRaycastHitEnemy(engine::Vector3 direction);
    // The first enemy on the line that the camera sees (the one that makes a shot an attack).
    Enemy* FirstEnemyInView(engine::Vector3 direction);
    std::optional<SurfaceHit> GetRaycastHit(engine::Vector3 direction, const char* layer);
    std::optional<SurfaceHit> RaycastFrom(engine::Vector3 origin, engine::Vector3 direction, const char* layer);
    engine::Task MoveOrAttack(SurfaceHit hitWall);
    static PositionType GetPositionType(engine::Vector3 point, const engine::Collider& collider);
    static PlaceType GetPlaceTypeByPositionType(PositionType positionType);
    // The routine of the cell (place, side); raises std::out_of_range naming "_positionType"
    // for values outside the enumerations.
    static HeroRoutine ChooseRoutine(PlaceType place, PositionType side, bool attack, bool repel);
    engine::Vector3 GetLandingPointInWall(engine::Vector3 g);
    engine::Vector3 GetLandingPointInCeil(engine::Vector3 g);
    engine::Vector3 GetLandingPointInGround(engine::Vector3 g);
    // The landing point on the kind of surface a shot hit (every routine lands by it).
    engine::Vector3 LandingPointFor(PlaceType target, engine::Vector3 g);

    // --- ground moves ---
    engine::Task MoveFromGroundToCeil(engine::Vector3 g, engine::Vector3 L);
    engine::Task MoveFromGroundToWall(engine::Vector3 g, engine::Vector3 L);
    engine::Task MoveFromGroundToGround(engine::Vector3 L);

    // --- wall moves ---
    engine::Task MoveFromWallToGround(engine::Vector3 g);
    engine::Task MoveTiltFromWallToGround(engine::Vector3 g, engine::Vector3 L);
    engine::Task MoveStraightFromWallToGround(engine::Vector3 L);
    engine::Task MoveFromWallToCeil(engine::Vector3 g, engine::Vector3 L);
    engine::Task MoveFromWallToWall(engine::Vector3 g);
    engine::Task MoveFromWallToAnotherWall(engine::Vector3 g, engine::Vector3 L);
    engine::Task MoveUpFromCurrentWall(engine::Vector3 L);
    engine::Task MoveDownFromCurrentWall(engine::Vector3 L);

    // --- ceiling and air moves ---
    engine::Task MoveFromCeilToGround(engine::Vector3 L);
    engine::Task MoveTiltFromCeilToGround(engine::Vector3 L);
    engine::Task MoveStraightFromCeilToGround(engine::Vector3 L);
    engine::Task MoveFromCeilToWall(engine::Vector3 L);
    engine::Task MoveFromCeilToCeil(engine::Vector3 L);
    // A new flight from mid-air; the old target place is that of the move it interrupts.
    engine::Task MoveFromAir(engine::Vector3 g, engine::Vector3 L, PlaceType oldTargetPlaceType);

    // --- attacks ---
    engine::Task AttackFromGroundToWall(engine::Vector3 g, engine::Vector3 L);
    engine::Task AttackFromWall(engine::Vector3 g);
    engine::Task AttackFromWallToAnotherWall(engine::Vector3 g, engine::Vector3 L);
    engine::Task AttackFromWallToGround(engine::Vector3 g);
    engine::Task AttackTiltFromWallToGround(engine::Vector3 g, engine::Vector3 L);
    engine::Task AttackStraightFromWallToGround(engine::Vector3 L);
    engine::Task AttackFromCeilToGround(engine::Vector3 L);
    engine::Task AttackTiltFromCeilToGround(engine::Vector3 L);
    engine::Task AttackStraightFromCeilToGround(engine::Vector3 L);
    engine::Task AttackFromAir(engine::Vector3 g, engine::Vector3 L);

    // --- warning, repel and death ---
    // Raises (on) or releases (off) the source's hold on the danger warning: the indicator
    // with slow motion is shown while any hold remains, so one source's release never hides
    // another's warning. Raising re-applies the indicator and slow motion; the last release
    // hides them. Dropped, both ways, while the hero moves (a moving hero gets no warning and a
    // warning already shown is not taken back) or is dead. A destroyed source releases its
    // hold (checked each frame); every move of the hero (a shot, a forced move) and his death
    // hide the indicator and drop every hold.
    void SetCollisionWarning(bool on, engine::Object* source = nullptr) override;
    bool HasCollisionWarning(const engine::Object* source) const override { return _warningHolds.HeldBy(source); }
    bool AnyCollisionWarning() const { return _warningHolds.Any(); }
    void Update() override;
    // First his body collider is fitted to his place (see FitBodyToPlace). Then a standing hero
    // and the blocks that move on their own (movers, spinners): one that runs into him pushes
    // him clear, along the shortest way out of it; when that way would press him into another
    // block, or when the moving block he stood on has left him, he is dropped: he falls to the
    // surface below, by the routine of his place (as a shot straight down that never attacks).
    // Checked after everything moved in the frame.
    void LateUpdate() override;
    // The shield's push: the running move stops and the hero drifts 0.15 along his last
    // direction over 0.5 s.
    void SetRepelAffect();
    // The forced move after a push or a bounce: a shot along the direction that never attacks
    // and flies as a repel from the air. Not awaited by callers; nothing for a dead hero.
    engine::Task MoveAfterRepel(engine::Vector3 direction);
    engine::Task MoveFromAirAfterRepel(engine::Vector3 L);
    bool repel() const { return _repel; }
    // Dead does nothing while he is spared (see SetSpared).
    void Dead() override;
    HeroBase* AsHero() override { return this; }
    CharacterBase& character() override { return *this; }
    // While the level stays won nothing kills him and no danger is shown to him; he goes on as
    // he is. The flow sets it at the win and clears it when a new attempt starts; a new hero
    // (retry, revive, the next level) starts unspared.
    void SetSpared(bool on) { _spared = on; }
    bool spared() const { return _spared; }

    // Read-outs of the move state (tests, tools).
    PlaceType targetPlaceType() const { return _targetPlaceType; }
    PositionType positionType() const { return _positionType; }
    engine::Collider* landingCollider() const { return _landingCollider.get(); }
    engine::Collider* targetLandingCollider() const { return _targetLandingCollider.get(); }
    engine::Vector3 landingPosition() const { return _landingPosition; }
    bool attack() const { return _attack; }
    bool isMovingFlag() const { return _isMoving; }
    const engine::Tween& moveTween() const { return _moveTween; }
    // The routine chosen by the last shot that started one.
    std::optional<HeroRoutine> lastRoutine() const { return _lastRoutine; }

private:
    // Building blocks shared by the recipes.
    void StartMove(Turn turn, engine::Vector3 landingPoint);
    float StartShootState(const std::string& state, bool restart = false);
    Weapons::WebRope* RopeOf(Web web) const;
    bool ShootWeb(Weapons::WebRope* rope, engine::Vector3 g, engine::Vector3 landingPoint, bool distanceTest);
    float StartMoveTween(engine::Vector3 landingPoint, std::function<void()> endHandler,
                         std::optional<float> duration = std::nullopt);
    // The end handler of a flight that lands: the move ends, then the landing and idle states.
    std::function<void()> LandingEnd(Landing how = {});
    void RunEnd();
    // The recipe routines return these tasks instead of awaiting them: g++ 12 destroys a braced
    // recipe inside a co_await expression twice.
    engine::Task Fly(FlightRecipe recipe, engine::Vector3 g, engine::Vector3 L);
    engine::Task AttackAlong(AttackRecipe recipe, engine::Vector3 g, engine::Vector3 L);
    // A run along the surface he stands on at half his speed, ending without a landing state.
    void RunAlong(Turn turn, const std::string& state, engine::Vector3 L);
    // The wall's way down: a swing on the web for a grapple point far enough to the side.
    bool SwingsFromWall(engine::Vector3 g) const { return std::fabs(g.x - object().position().x) >= WallSwingDistance; }
    // The ceiling's way down: a tilted fall for a landing point far enough to the side.
    bool TiltsFromCeil(engine::Vector3 L) const { return std::fabs(L.x - object().position().x) >= CeilTiltDistance; }
    // A hero on a wall faces it: true when L lies behind his back on a face (of side) that
    // looks at him.
    bool FacesAnotherWall(engine::Vector3 L, PositionType side) const;
    // The choice for a met surface, filled into plan (whose direction and attack are set).
    void PlanHit(const SurfaceHit& hit, ShotPlan& plan);
    // Why the routine would find nothing to do for a shot at target (side, landing point L);
    // empty when it runs.
    std::string_view NoRunReasonFor(HeroRoutine routine, PositionType side, const engine::Collider* target,
                                    engine::Vector3 L) const;
    // No routine runs for this shot: the hero stands where he is, in the idle state of his place.
    void StandStill();
    // What a standing hero shows after a release that starts no run: the web flies out to point
    // (or along the aim when none) and lets go, and he flinches in his place's landing state.
    engine::Task ReactToNoRun(std::optional<engine::Vector3> point);
    void StopMove();
    // Hides the danger indicator and forgets every hold (a move or death ends every warning).
    void DropCollisionWarnings();
    // The standing hero's dealings with the moving blocks (see LateUpdate).
    void KeepClearOfMovingBlocks();
    // His body collider covers his body: upright from his feet as the designer set it, and while
    // he hangs from a ceiling (placed there and not moving) mirrored to hang from it, its top at
    // the ceiling, so that what looks for him (a thrower's or a flying toilet's sight, a beam, a
    // blast) finds him where he is drawn.
    void FitBodyToPlace();
    // The surface still holds him where his place says (under his feet, over his head, at his
    // front).
    bool HeldBy(engine::Physics& physics, const engine::Collider& body, const engine::Collider& surface,
                uint32_t walls) const;
    // Falls to the surface below him, passing the given blocks; nothing when there is none, or
    // only the one he stands on right at his feet.
    void DropFrom(const std::vector<engine::Collider*>& passing);
    engine::CancellationToken token() const;
    // Toward the surface of the designer-set place, from the hero's point of view.
    engine::Vector3 StartSurfaceDirection() const;
    int ProbeCount(float x, float y);
    void SetAnimatorSpeed(float s);

    bool _preview = false;
    engine::Ref<engine::LookAt> _lookAt;
    PlaceType _targetPlaceType = PlaceType::Ground;
    ActionType _actionType = ActionType::Move;
    PositionType _positionType = PositionType::Left;
    engine::Tween _moveTween;
    std::optional<engine::CancellationTokenSource> _tokenSource;
    bool _isMoving = false;
    engine::Ref<engine::Collider> _landingCollider;
    engine::Ref<engine::Collider> _targetLandingCollider;
    engine::Vector3 _landingPosition;
    engine::Vector3 _moveDirection;
    bool _attack = false;
    bool _repel = false;
    bool _spared = false;
    engine::Vector3 _rotate;
    std::optional<HeroRoutine> _lastRoutine;
    WarningHolds _warningHolds;
    std::optional<engine::Vector3> _standingBodyCenter;  // the designer's, kept at the first fit
    bool _bodyHangs = false;
};

}  // namespace Characters
