// The hero's data, start, skin, preview, look-at, state names and the move building blocks.
#include "characters/Hero.h"

#include <cmath>

#include "core/CharacterRegistry.h"
#include "core/Constants.h"
#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"
#include "weapons/DangerSense.h"
#include "weapons/WebRope.h"

namespace Characters {

// The views point at string literals, so a caller may keep them without copying.
std::string_view ToString(HeroRoutine r) {
    switch (r) {
        case HeroRoutine::MoveFromGroundToWall: return "MoveFromGroundToWall";
        case HeroRoutine::AttackFromGroundToWall: return "AttackFromGroundToWall";
        case HeroRoutine::MoveFromGroundToCeil: return "MoveFromGroundToCeil";
        case HeroRoutine::MoveFromGroundToGround: return "MoveFromGroundToGround";
        case HeroRoutine::AttackFromWall: return "AttackFromWall";
        case HeroRoutine::MoveFromWallToWall: return "MoveFromWallToWall";
        case HeroRoutine::MoveFromWallToCeil: return "MoveFromWallToCeil";
        case HeroRoutine::AttackFromWallToGround: return "AttackFromWallToGround";
        case HeroRoutine::MoveFromWallToGround: return "MoveFromWallToGround";
        case HeroRoutine::MoveFromCeilToWall: return "MoveFromCeilToWall";
        case HeroRoutine::MoveFromCeilToCeil: return "MoveFromCeilToCeil";
        case HeroRoutine::AttackFromCeilToGround: return "AttackFromCeilToGround";
        case HeroRoutine::MoveFromCeilToGround: return "MoveFromCeilToGround";
        case HeroRoutine::AttackFromAir: return "AttackFromAir";
        case HeroRoutine::MoveFromAirAfterRepel: return "MoveFromAirAfterRepel";
        case HeroRoutine::MoveFromAir: return "MoveFromAir";
    }
    // Reached by a value that matches no case above, so the caller still gets printable text.
    return "?";
}

// The base's fields come first, then the designer's data of the hero. Move state such as _isMoving
// and the target place is not visited; Start and the moves set it.
void Hero::Fields(engine::FieldVisitor& v) {
    Character::Fields(v);
    v.field("placeType", placeType);
    v.field("chest", chest);
    v.field("speed", speed);
    v.field("flip", flip);
    v.field("webRopeLeft", webRopeLeft);
    v.field("webRopeRight", webRopeRight);
    v.field("leftHand", leftHand);
    v.field("rightHand", rightHand);
    v.field("dangerSense", dangerSense);
}

// The negated comparison rejects 0, negative speeds and NaN alike. The hands and the danger sense
// are not required here, so code that uses them has to allow for null.
void Hero::Validate(engine::Validation& out) const {
    if (!(speed > 0)) out.Error("speed", "must be above 0");
    if (!chest) out.Error("chest", "must be set");
    if (!webRopeLeft) out.Error("webRopeLeft", "must be set");
    if (!webRopeRight) out.Error("webRopeRight", "must be set");
}

void Hero::Start() {
    _lookAt = object().GetComponentInChildren<engine::LookAt>();
    UseSkin(GlobalVariable::Of(world()).GameData.SkinId);
    if (auto* rope = webRopeLeft.get()) rope->SetHero(this);
    if (auto* rope = webRopeRight.get()) rope->SetHero(this);
    ClearWebRopes();
    // Idle is named after placeType, so the designer's place decides the first pose.
    ChangeAnimationState(GetAnimationState(AnimationType::Idle), 0.25f);
    if (auto* danger = dangerSense.get()) danger->SetActive(false);
    // The call also records _landingPosition. The collider is null when no block lies in the start
    // direction.
    _landingCollider = GetFirstLandingPlaceCollider();
    // The start counts as a landing on that surface: the shot under way (none yet) names it too.
    _targetPlaceType = placeType;
    _targetLandingCollider = _landingCollider;
    EnableOutline();
}

void Hero::UseSkin(int skinId) {
    auto* cm = Managers::CharacterRegistry::Instance(world());
    engine::Renderer* r = Renderer.get();
    // Without a registry, a renderer or a known skin id he keeps the materials he has.
    if (!cm || !r) return;
    const HeroSkin* skin = cm->GetHeroSkin(skinId);
    if (!skin) return;
    engine::MaterialRef body = skin->bodySkin;
    engine::MaterialRef head = skin->headSkin;
    // The order is the slot order: body first, head second.
    r->setSharedMaterials({body.resolve(world()), head.resolve(world())});
}

void Hero::ChangeOutlineWidth() {
    if (auto* o = Outline()) o->outlineWidth = 0.25f;
}

engine::Object* Hero::GetHand(PositionType side) const {
    return side == PositionType::Left ? leftHand.get() : rightHand.get();
}

void Hero::SetLookAtTarget(engine::Object* target) {
    // Looked up here as well, so that a target can be set before Start has filled the reference.
    if (!_lookAt) _lookAt = object().GetComponentInChildren<engine::LookAt>();
    if (auto* look = _lookAt.get()) look->SetTarget(target);
}

void Hero::SetLookAtActive(bool on) {
    // Unlike SetLookAtTarget this does no lookup: before the reference is filled the call has no
    // effect.
    if (auto* look = _lookAt.get()) look->setEnabled(on);
}

// Turning the preview on stores the angles that turning it off restores, so on has to come before
// off. The zero-length tween puts him back at once, whatever OnDrag turned in between.
void Hero::SetPreview(bool on) {
    _preview = on;
    if (on) {
        ChangeOutlineWidth();
        _rotate = object().localEulerAngles();
    } else {
        EnableOutline();
        engine::tweens::LocalRotate(object(), _rotate, 0.0f);
    }
}

void Hero::OnDrag(const engine::PointerEvent& e) {
    if (!_preview) return;
    const float motion = e.delta.x * engine::Input::kMotionPerPixel;
    // The turn is multiplied on the right, so it goes about his own y axis, and each drag event
    // adds to the last. A motion of 2 turns him by -30 degrees.
    object().setLocalRotation(object().localRotation() * engine::Quaternion::AngleAxis(-15.0f * motion, {0, 1, 0}));
}

engine::Vector3 Hero::chestPosition() const {
    engine::Object* c = chest.get();
    return c ? c->position() : object().position();
}

float Hero::GetMoveTime(engine::Vector3 landingPoint) const {
    // A speed the content check rejects (0 or less) falls back to the default, never to a
    // division by zero.
    const float s = speed > 0 ? speed : DefaultSpeed;
    // A landing point 5 units away at speed 10 takes 0.5 s.
    return engine::Vector3::Distance(object().position(), landingPoint) / s;
}

// An unknown state has length 0, so waits measured on its clip shrink to nothing and the move
// still goes on.
float Hero::GetAnimationClipLength(const std::string& state) const {
    const engine::AnimationClip* clip = GetAnimationClip(state);
    return clip ? clip->length : 0.0f;
}

// Idle and Shoot are named after the place he is in, Landing after the place he is going to, Jump
// after both. Landing and Jump give an empty name unless the action is a move.
std::string Hero::GetAnimationState(AnimationType type) const {
    switch (type) {
        case AnimationType::Idle:
        case AnimationType::Shoot:
            return ::ToString(placeType) + " " + ::ToString(type);
        case AnimationType::Landing:
            if (_actionType == ActionType::Move) return ::ToString(_targetPlaceType) + " Landing";
            return "";
        case AnimationType::Jump:
            if (_actionType == ActionType::Move) return ::ToString(placeType) + " Jump To " + ::ToString(_targetPlaceType);
            return "";
        default:
            return "";
    }
}

bool Hero::IsSameLandingCollider(const engine::Collider* collider) const {
    // The same block met on another side than its top does not count, and neither does null.
    return collider && collider == _landingCollider.get() && _positionType == PositionType::Above;
}

void Hero::Flip(bool value) {
    flip = value;
    // This sets the whole world rotation, so any tilt is lost. With flip he faces -x, the side
    // StartSurfaceDirection uses for a wall.
    object().setRotation(engine::Quaternion::Euler(0, value ? -90.0f : 90.0f, 0));
}

void Hero::ClearWebRopes() {
    if (auto* rope = webRopeLeft.get()) rope->Clear();
    if (auto* rope = webRopeRight.get()) rope->Clear();
}

// Before the first source exists the token is an empty one, which StopMove has no means to cancel.
engine::CancellationToken Hero::token() const { return _tokenSource ? _tokenSource->Token() : engine::CancellationToken{}; }

engine::Async<float> Hero::Delay(float seconds) {
    co_await engine::Delay(world(), seconds, token());
    // The result is the time asked for, not a measured one; Fly and ReactToNoRun subtract it from
    // a clip length to get the rest.
    co_return seconds;
}

engine::Task Hero::ChangeAndWaitAnimationState(std::string newState, float transitionDuration) {
    // The token is taken once, before the state change: a move already cancelled must not change
    // the pose, and the wait below stays tied to the same move.
    engine::CancellationToken t = token();
    if (t.IsCancellationRequested()) co_return;
    ChangeAnimationState(newState, transitionDuration);
    co_await engine::Delay(world(), GetAnimationClipLength(newState), t);
}

engine::Task Hero::BeforeLanding(std::string state, float moveTimeRemain) {
    const float c = GetAnimationClipLength(state);
    // With a 0.4 s clip and 1.0 s of flight left the wait is 0.6 s. With 0.3 s left the first
    // result is negative, so half the clip counts: 0.3 - 0.2 = 0.1 s. With 0.2 s left nothing
    // remains and the wind-up is skipped.
    float t = moveTimeRemain - c;
    if (t < 0) t = moveTimeRemain - c / 2;
    if (t <= 0) co_return;
    co_await Delay(t);
    ChangeAnimationState(state, 0.25f);
}

engine::Task Hero::LandingAndIdle() {
    // The place is updated before the states are named, since Idle is built from placeType and
    // would otherwise show the surface he left.
    UpdatePlaceAttributes();
    co_await ChangeAndWaitAnimationState(GetAnimationState(AnimationType::Landing), 0.0f);
    co_await ChangeAndWaitAnimationState(GetAnimationState(AnimationType::Idle), 0.25f);
}

// Call this at touch-down: the landing position is read from where he is now, while place and
// collider come from the shot's targets.
void Hero::UpdatePlaceAttributes() {
    placeType = _targetPlaceType;
    _landingCollider = _targetLandingCollider;
    _landingPosition = object().position();
}

engine::Vector3 Hero::StartSurfaceDirection() const {
    switch (placeType) {
        // A hero on a wall faces it: flip turns him to the -x side.
        case PlaceType::Wall: return {flip ? -1.0f : 1.0f, 0, 0};
        case PlaceType::Ceil: return {0, 1, 0};
        case PlaceType::Ground:
        case PlaceType::Air: break;
    }
    // Ground and air both look down, so a hero set in the air takes the block below him as his
    // first surface.
    return {0, -1, 0};
}

engine::Collider* Hero::GetFirstLandingPlaceCollider() {
    // Recorded even when the ray below finds no surface.
    _landingPosition = object().position();
    const engine::Vector3 direction = StartSurfaceDirection();
    // Hanging, his chest may sit inside the block he holds (a ray from inside meets nothing of
    // it and goes on to the next one up), while his origin hangs below it: the ray starts
    // there. On a wall the chest is off the face; the origin serves when it misses.
    const engine::Vector3 origin = object().position();
    std::optional<SurfaceHit> hit = placeType == PlaceType::Ceil ? RaycastFrom(origin, direction, Layer::Wall)
                                                                 : GetRaycastHit(direction, Layer::Wall);
    // Only the wall gets a second try, from the origin; on the ground a miss is final.
    if (!hit && placeType == PlaceType::Wall) hit = RaycastFrom(origin, direction, Layer::Wall);
    return hit ? hit->collider.get() : nullptr;
}

void Hero::SetAnimatorSpeed(float s) {
    if (auto* a = Animator()) a->setSpeed(s);
}

// --- the building blocks of the recipes ---

void Hero::StartMove(Turn turn, engine::Vector3 L) {
    // Fly reads this flag after its waits to learn whether the landing has already happened.
    _isMoving = true;
    const float x = object().position().x;
    switch (turn) {
        case Turn::None: break;
        // Flip(true) faces -x, so going from x = 5 to x = 2 turns him toward the landing, and the
        // next case turns his back to it. At equal x both cases choose flip.
        case Turn::TowardLanding: Flip(L.x <= x); break;
        case Turn::AwayFromLanding: Flip(L.x >= x); break;
        // Straight above or below him the comparison keeps whichever way he faced.
        case Turn::FromAir: Flip(flip ? L.x <= x : L.x < x); break;
    }
}

// The returned clip length is the unit in which Fly measures its waits; it is the same whether the
// state is restarted or not.
float Hero::StartShootState(const std::string& state, bool restart) {
    const float shootLength = GetAnimationClipLength(state);
    if (restart)
        ChangeAnimationStateAcceptDuplicate(state, 0.25f);
    else
        ChangeAnimationState(state, 0.25f);
    return shootLength;
}

bool Hero::ShootWeb(Weapons::WebRope* rope, engine::Vector3 g, engine::Vector3 landingPoint, bool distanceTest) {
    // At 1.75 or nearer there is no rope and no sound, and the false result makes Fly skip the
    // wait after the web.
    if (distanceTest && !(engine::Vector3::Distance(object().position(), landingPoint) > WebShotDistance)) return false;
    if (rope) rope->Shoot(g);
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::ShootToMove, 1.0f);
    return true;
}

float Hero::StartMoveTween(engine::Vector3 landingPoint, std::function<void()> endHandler,
                           std::optional<float> duration) {
    // A given duration replaces the one worked out from speed. The time is returned so that Fly
    // can place the wind-up before touch-down.
    const float moveTime = duration ? *duration : GetMoveTime(landingPoint);
    _moveTween = engine::tweens::Move(object(), landingPoint, moveTime);
    _moveTween.SetEase(engine::Ease::Linear);
    if (endHandler) _moveTween.OnComplete(std::move(endHandler));
    return moveTime;
}

Weapons::WebRope* Hero::RopeOf(Web web) const {
    switch (web) {
        case Web::Left: return webRopeLeft.get();
        case Web::Right: return webRopeRight.get();
        case Web::None: break;
    }
    return nullptr;
}

std::function<void()> Hero::LandingEnd(Landing how) {
    // The options are captured by value because the handler runs when the tween completes, long
    // after this call has returned.
    return [this, how] {
        _isMoving = false;
        if (how.endRepel) _repel = false;
        if (how.resetSpeed) SetAnimatorSpeed(1.0f);
        // The turn comes before the landing state, so he lands facing the new wall.
        if (how.turnAbout) Flip(!flip);
        if (!how.keepRopes) ClearWebRopes();
        // The handler cannot await, so the landing runs as a task of its own, owned by the hero's
        // object.
        LandingAndIdle().Forget(world(), &object());
    };
}

void Hero::RunEnd() {
    _isMoving = false;
    // The attributes are copied before the idle state is named after them. No rope is cleared, as
    // RunAlong shoots none.
    UpdatePlaceAttributes();
    ChangeAnimationState(GetAnimationState(AnimationType::Idle), 0.25f);
}

// The waits are fractions of the first clip. With a 0.5 s clip, wait 0.4 and webWait 0.2, the web
// flies at 0.2 s and the tween starts at 0.3 s; the remaining 0.2 s passes in flight before the
// fly state. The parameters are taken by value so that they outlive the waits.
engine::Task Hero::Fly(FlightRecipe r, engine::Vector3 g, engine::Vector3 L) {
    if (isDead) co_return;
    StartMove(r.turn, L);
    const float shootLength = StartShootState(r.first, r.restartFirst);
    float waited = co_await Delay(r.wait * shootLength);
    // The extra wait counts only when a web was really shot; a near landing starts its tween at
    // once and leaves more of the clip for the flight.
    if (r.web != Web::None && ShootWeb(RopeOf(r.web), g, L, true) && r.webWait > 0)
        waited += co_await Delay(r.webWait * shootLength);
    const float moveTime = StartMoveTween(L, LandingEnd(r.landing));
    if (r.clearRopesAtTween) ClearWebRopes();
    if (r.flyAtTween) {
        ChangeAnimationState(r.fly, 0.25f);
        co_return;
    }
    const float shootLengthRemain = shootLength - waited;
    // A recipe that needs a rest ends here when the waits used up the clip; the tween goes on and
    // LandingEnd finishes the move.
    if (r.needsRest && !(shootLengthRemain > 0)) co_return;
    co_await Delay(shootLengthRemain);
    // A short flight has landed already: no fly state, no wind-up.
    if (!_isMoving) co_return;
    ChangeAnimationState(r.fly, 0.25f);
    // The rest wait ran while he was already flying, so it is taken off the flight time before the
    // wind-up is timed.
    if (!r.windUp.empty()) co_await BeforeLanding(r.windUp, moveTime - shootLengthRemain);
}

engine::Task Hero::AttackAlong(AttackRecipe r, engine::Vector3 g, engine::Vector3 L) {
    if (isDead) co_return;
    StartMove(r.turn, L);
    StartShootState(r.first, r.restartFirst);
    if (!r.then.empty()) ChangeAnimationState(r.then, 0.25f);
    // Here the wait is in seconds, not a fraction of the clip as in Fly.
    co_await Delay(r.wait);
    ChangeAnimationState(r.attack, 0.25f);
    // The rope and the flight begin together; no wait follows the web shot.
    if (r.web != Web::None) ShootWeb(RopeOf(r.web), g, L, true);
    // Nothing follows the tween: the attack state holds until LandingEnd changes it.
    StartMoveTween(L, LandingEnd(r.landing));
}

void Hero::RunAlong(Turn turn, const std::string& state, engine::Vector3 L) {
    if (isDead) return;
    StartMove(turn, L);
    ChangeAnimationState(state, 0.25f);
    // At speed 10 a run of 5 units takes 1.0 s instead of 0.5 s.
    StartMoveTween(L, [this] { RunEnd(); }, 2 * GetMoveTime(L));
}

bool Hero::FacesAnotherWall(engine::Vector3 L, PositionType side) const {
    const float x = object().position().x;
    // Standing at x = 4 without flip he faces +x; a landing at x = -4 on a block's right face lies
    // behind him and looks at him, so the result is true. An equal x is never another wall.
    return (L.x < x && side == PositionType::Right && !flip) || (L.x > x && side == PositionType::Left && flip);
}

void Hero::StandStill() {
    _isMoving = false;
    ChangeAnimationState(GetAnimationState(AnimationType::Idle), 0.25f);
}

engine::Task Hero::ReactToNoRun(std::optional<engine::Vector3> point) {
    if (isDead) co_return;
    // Bound to the move source, so that the next shot cuts the reaction off (and its rope is
    // never cleared by this one).
    if (!_tokenSource) _tokenSource.emplace();
    // The web flies out and does not hold: toward the point it met, or a short way along the
    // aim when it met nothing.
    const engine::Vector3 chest = chestPosition();
    std::optional<engine::Vector3> tip = point;
    // With neither a point nor an aim direction there is no tip: no rope and no sound, but he
    // still flinches.
    if (!tip && _moveDirection.sqrMagnitude() > 0) tip = chest + _moveDirection * NoRunRopeLength;
    if (tip) {
        if (auto* rope = webRopeRight.get()) rope->Shoot(*tip);
        if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::ShootToMove, 1.0f);
    }
    // He flinches where he is: the landing state of his own place, from its start.
    const std::string flinch = ::ToString(placeType) + " Landing";
    // Duplicates are accepted so that a second failed shot in a row restarts the flinch instead of
    // leaving it running.
    ChangeAnimationStateAcceptDuplicate(flinch, 0.0f);
    const float clip = GetAnimationClipLength(flinch);
    const float held = co_await Delay(NoRunRopeTime);
    ClearWebRopes();
    // A 0.5 s clip has 0.3 s left after the rope's 0.2 s. A clip shorter than the rope time adds
    // no wait, and idle follows as soon as the rope is cleared.
    if (clip > held) co_await Delay(clip - held);
    ChangeAnimationState(GetAnimationState(AnimationType::Idle), 0.25f);
}

void Hero::StopMove() {
    // Killed without completing, so the end handler does not run and he is not treated as landed.
    if (_moveTween) _moveTween.Kill(false);
    _moveTween = {};
    // The cancelled source stays in place: until a new one replaces it, token() hands out a
    // cancelled token and ChangeAndWaitAnimationState returns without changing the state.
    if (_tokenSource) _tokenSource->Cancel();
}

}  // namespace Characters
