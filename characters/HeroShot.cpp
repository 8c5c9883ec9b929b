// Shot planning: from an aim line to one move or attack routine with its grapple and landing
// points.
#include <stdexcept>

#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
#include "core/DecisionJournal.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "weapons/DangerSense.h"

namespace Characters {

namespace {

// 1e-5 squared, as single precision computes it.
constexpr float kSamePlaceSqr = 1e-5f * 1e-5f;

}  // namespace

// A shot is planned twice: here to tell a miss from a hit, and again in MoveOrAttack from the hit
// itself. Only the point and collider are handed over, so _moveDirection and _attack must be set
// before that call, as the second plan reads them.
void Hero::Shoot(engine::Vector3 start, engine::Vector3 end) {
    if (isDead) return;
    const ShotPlan plan = PlanShot(start, end);
    _moveDirection = plan.direction;
    _attack = plan.attack;
    if (!plan.surface) {
        // One entry per shot: level tests and the level report read what the game decided.
        DecisionJournal::Of(world()).Record(world(), Decision::Miss());
        // A moving hero flies on; one who stands shows that the web found nothing to hold.
        if (!_isMoving) ReactToNoRun(std::nullopt).Forget(world(), &object());
        return;
    }
    DropCollisionWarnings();
    MoveOrAttack(SurfaceHit{plan.point, plan.surface}).Forget(world(), &object());
}

// A plan that comes back without a surface is a miss, and this is the only test Shoot makes. The
// enemy search and the wall search are independent: an enemy in view only turns the shot into an
// attack, and the web still needs a wall-layer surface along the same line.
ShotPlan Hero::PlanShot(engine::Vector3 start, engine::Vector3 end) {
    ShotPlan plan;
    const engine::Vector3 d = end - start;
    const float length = d.magnitude();
    // From (0,0,0) to (3,4,0) the length is 5 and the direction (0.6, 0.8, 0). A line of 1e-5 or
    // shorter gives the zero vector instead of a division by almost nothing; both ray searches
    // find nothing for it, so the shot ends as a miss.
    plan.direction = length > 1e-5f ? d / length : engine::Vector3{};
    if (Enemy* e = FirstEnemyInView(plan.direction)) {
        plan.attack = true;
        plan.enemy = engine::Ref<Enemy>(e);
    }
    std::optional<SurfaceHit> hit = GetRaycastHit(plan.direction, Layer::Wall);
    if (!hit) {
        plan.reason = NoRunReason::kMiss;
        return plan;
    }
    PlanHit(*hit, plan);
    return plan;
}

// Fills in the rest of a plan whose attack flag the caller has already set. Each step feeds the
// next: the side and place choose the routine, the side and point give the landing, and the reason
// needs both. It changes no member of the hero, so PlanShot can call it for a shot that is never
// made.
void Hero::PlanHit(const SurfaceHit& hit, ShotPlan& plan) {
    plan.surface = hit.collider;
    plan.point = hit.point;
    plan.side = GetPositionType(hit.point, *hit.collider);
    // In the air exactly when an earlier routine started, its tween has not ended and he has
    // left the spot where he last stood.
    plan.place = _isMoving && (object().position() - _landingPosition).sqrMagnitude() >= kSamePlaceSqr
                     ? PlaceType::Air
                     : placeType;
    plan.routine = ChooseRoutine(plan.place, plan.side, plan.attack, _repel);
    plan.landing = LandingPointFor(GetPlaceTypeByPositionType(plan.side), hit.point);
    plan.reason = NoRunReasonFor(plan.routine, plan.side, hit.collider.get(), plan.landing);
    plan.outcome = plan.reason.empty() ? ShotPlan::Outcome::Run : ShotPlan::Outcome::NoRun;
}

// An empty result means the routine runs. Only the three routines that start and end on the same
// kind of wall or ceiling can be refused.
std::string_view Hero::NoRunReasonFor(HeroRoutine routine, PositionType side, const engine::Collider* target,
                                      engine::Vector3 L) const {
    // A run along his own surface follows only the block he clings to or hangs from; an attack
    // from a wall only crosses the room.
    const bool ownBlock = target && target == _landingCollider.get();
    switch (routine) {
        case HeroRoutine::AttackFromWall:
            return FacesAnotherWall(L, side) ? std::string_view{} : NoRunReason::kNoOtherWall;
        case HeroRoutine::MoveFromWallToWall:
            // Another block on his own side is refused, while his own block is accepted as a run
            // up or down. MoveFromWallToWall repeats the FacesAnotherWall test to tell the
            // crossing from the run.
            return FacesAnotherWall(L, side) || ownBlock ? std::string_view{} : NoRunReason::kNotHisWall;
        case HeroRoutine::MoveFromCeilToCeil:
            return ownBlock ? std::string_view{} : NoRunReason::kNotHisCeiling;
        default:
            return {};
    }
}

bool Hero::GetRaycastHitEnemy(engine::Vector3 direction) { return FirstEnemyInView(direction) != nullptr; }

// Walks the hits within 100 units in the order the physics system gives them. Colliders without
// the tag are passed over, so a wall among the hits does not end the search; nor does an enemy the
// camera cannot see. Without a camera manager no enemy counts as in view.
Enemy* Hero::FirstEnemyInView(engine::Vector3 direction) {
    auto* physics = world().system<engine::Physics>();
    if (!physics || direction.sqrMagnitude() == 0) return nullptr;
    for (const engine::RaycastHit& h : physics->RaycastAll(chestPosition(), direction, 100.0f)) {
        engine::Collider* c = h.collider;
        if (!c || !c->object().CompareTag("Enemy")) continue;
        auto* enemy = c->object().GetComponent<Enemy>();
        if (!enemy) continue;
        auto* camera = Managers::CameraManager::Instance(world());
        if (camera && camera->CheckObjectIsVisible(c)) return enemy;
    }
    return nullptr;
}

std::optional<SurfaceHit> Hero::GetRaycastHit(engine::Vector3 direction, const char* layer) {
    return RaycastFrom(chestPosition(), direction, layer);
}

// The nearest hit on one named layer, without a range limit, unlike the enemy search. No physics
// system, a zero direction and a ray that meets nothing all give an empty result, so callers have
// one case to handle.
std::optional<SurfaceHit> Hero::RaycastFrom(engine::Vector3 origin, engine::Vector3 direction, const char* layer) {
    auto* physics = world().system<engine::Physics>();
    if (!physics || direction.sqrMagnitude() == 0) return std::nullopt;
    engine::RaycastHit hit;
    const uint32_t mask = world().content().layers().GetMask({layer});
    if (!physics->Raycast(origin, direction, hit, engine::Physics::kInfinity, mask) || !hit.collider)
        return std::nullopt;
    return SurfaceHit{hit.point, engine::Ref<engine::Collider>(hit.collider)};
}

// Tells which face of the collider's bounding box a point lies on, within 0.001. The x faces are
// tested first, so a corner counts as a wall. For a box centred on (2,0) and 4 by 2 in size, (0,1)
// is Left although it is also on the top edge, (2,-1) is Bottom and (2,1) is Above. Whatever
// matches no test is Above too.
PositionType Hero::GetPositionType(engine::Vector3 p, const engine::Collider& collider) {
    const engine::Bounds b = collider.bounds();
    const engine::Vector3 c = b.center;
    const engine::Vector3 s = b.size();
    constexpr float e = 0.001f;
    if (p.x <= c.x - s.x / 2 + e) return PositionType::Left;
    if (p.x >= c.x + s.x / 2 - e) return PositionType::Right;
    if (p.y <= c.y - s.y / 2 + e) return PositionType::Bottom;
    return PositionType::Above;
}

PlaceType Hero::GetPlaceTypeByPositionType(PositionType positionType) {
    switch (positionType) {
        case PositionType::Left:
        case PositionType::Right: return PlaceType::Wall;
        case PositionType::Bottom: return PlaceType::Ceil;
        case PositionType::Above: return PlaceType::Ground;
    }
    // Reached only by a value outside the enumeration, since each named side returns above.
    throw std::out_of_range("positionType");
}

// A pure table from place, side and flags to a routine. An attack on a ceiling has no routine of
// its own and becomes the plain move, as do attacks from the ground to the ground and from a
// ceiling to a wall. The repel flag matters only in the air, and there an attack goes first: Air,
// Left with both flags set gives AttackFromAir, while Air, Bottom with both gives
// MoveFromAirAfterRepel.
HeroRoutine Hero::ChooseRoutine(PlaceType place, PositionType side, bool atk, bool rep) {
    using R = HeroRoutine;
    const bool wall = side == PositionType::Left || side == PositionType::Right;
    const bool ceil = side == PositionType::Bottom;
    const bool ground = side == PositionType::Above;
    // Checked up front because the branches below test only for wall and ceiling and take what is
    // left to be ground.
    if (!wall && !ceil && !ground) throw std::out_of_range("_positionType");
    switch (place) {
        case PlaceType::Ground:
            if (wall) return atk ? R::AttackFromGroundToWall : R::MoveFromGroundToWall;
            return ceil ? R::MoveFromGroundToCeil : R::MoveFromGroundToGround;
        case PlaceType::Wall:
            if (wall) return atk ? R::AttackFromWall : R::MoveFromWallToWall;
            if (ceil) return R::MoveFromWallToCeil;
            return atk ? R::AttackFromWallToGround : R::MoveFromWallToGround;
        case PlaceType::Ceil:
            if (wall) return R::MoveFromCeilToWall;
            if (ceil) return R::MoveFromCeilToCeil;
            return atk ? R::AttackFromCeilToGround : R::MoveFromCeilToGround;
        case PlaceType::Air:
            if (atk && !ceil) return R::AttackFromAir;
            return rep ? R::MoveFromAirAfterRepel : R::MoveFromAir;
    }
    throw std::out_of_range("_positionType");
}

// The hit is taken by value because the coroutine still needs it after the caller has returned.
engine::Task Hero::MoveOrAttack(SurfaceHit hitWall) {
    engine::Collider* collider = hitWall.collider.get();
    // A dead body is never moved, whoever calls; the move source death cancelled stays so.
    if (isDead || !collider) co_return;
    // The choice is made before anything changes, by the same rules the aim showed it with.
    ShotPlan plan;
    plan.direction = _moveDirection;
    plan.attack = _attack;
    PlanHit(hitWall, plan);
    _actionType = ActionType::Move;
    SetAnimatorSpeed(1.0f);
    ClearWebRopes();
    // The target place of the previous shot: a flight from mid-air waits longer after its web
    // when it goes to another kind of surface.
    const PlaceType old = _targetPlaceType;
    _positionType = plan.side;
    // The old value had to be read first, as this overwrites it; only MoveFromAir makes use of it.
    _targetPlaceType = GetPlaceTypeByPositionType(_positionType);
    StopMove();
    // Replaces the source of the previous shot, so it has to follow both the dead check and
    // StopMove.
    _tokenSource.emplace();
    const engine::Vector3 g = hitWall.point;
    const engine::Vector3 L = plan.landing;
    // This can store Air. PlanHit falls back on this field when the hero is not moving.
    placeType = plan.place;
    _targetLandingCollider = hitWall.collider;
    const HeroRoutine routine = plan.routine;
    _lastRoutine = routine;
    const std::string surface = collider->object().name();
    const std::string routineName(ToString(routine));
    DecisionJournal::Of(world()).Record(
        world(), plan.runs() ? Decision::Shot(surface, _positionType, placeType, routineName)
                             : Decision::NoRun(surface, _positionType, placeType, routineName, std::string(plan.reason)));
    // By now the earlier move has been stopped and the target fields describe the new surface, so
    // a refused shot still ends the previous one. The reaction gets the grapple point, where a
    // miss in Shoot passes none.
    if (!plan.runs()) {
        StandStill();
        co_await ReactToNoRun(g);
        co_return;
    }

    using R = HeroRoutine;
    // The cases cover each value ChooseRoutine can return. Routines given only g work out their
    // landing point themselves, as the wall-to-wall and wall-to-ground moves do, so the hero must
    // still be where he was when the plan was made.
    switch (routine) {
        case R::MoveFromGroundToWall: co_await MoveFromGroundToWall(g, L); break;
        case R::AttackFromGroundToWall: co_await AttackFromGroundToWall(g, L); break;
        case R::MoveFromGroundToCeil: co_await MoveFromGroundToCeil(g, L); break;
        case R::MoveFromGroundToGround: co_await MoveFromGroundToGround(L); break;
        case R::AttackFromWall: co_await AttackFromWall(g); break;
        case R::MoveFromWallToWall: co_await MoveFromWallToWall(g); break;
        case R::MoveFromWallToCeil: co_await MoveFromWallToCeil(g, L); break;
        case R::AttackFromWallToGround: co_await AttackFromWallToGround(g); break;
        case R::MoveFromWallToGround: co_await MoveFromWallToGround(g); break;
        case R::MoveFromCeilToWall: co_await MoveFromCeilToWall(L); break;
        case R::MoveFromCeilToCeil: co_await MoveFromCeilToCeil(L); break;
        case R::AttackFromCeilToGround: co_await AttackFromCeilToGround(L); break;
        case R::MoveFromCeilToGround: co_await MoveFromCeilToGround(L); break;
        case R::AttackFromAir: co_await AttackFromAir(g, L); break;
        case R::MoveFromAirAfterRepel: co_await MoveFromAirAfterRepel(L); break;
        case R::MoveFromAir: co_await MoveFromAir(g, L, old); break;
    }
}

// PlanHit never asks for Air, because GetPlaceTypeByPositionType yields only the three solid
// places.
engine::Vector3 Hero::LandingPointFor(PlaceType target, engine::Vector3 g) {
    switch (target) {
        case PlaceType::Wall: return GetLandingPointInWall(g);
        case PlaceType::Ceil: return GetLandingPointInCeil(g);
        case PlaceType::Ground:
        case PlaceType::Air: break;
    }
    return GetLandingPointInGround(g);
}

// Counts the wall-layer hits on a ray along +z through (x, y), starting at z = -5. The landing
// rules compare the count with 2. Without a physics system it is 0, which they read as too few.
int Hero::ProbeCount(float x, float y) {
    auto* physics = world().system<engine::Physics>();
    if (!physics) return 0;
    const uint32_t mask = world().content().layers().GetMask({Layer::Wall});
    return static_cast<int>(physics->RaycastAll({x, y, -5.0f}, {0, 0, 1}, 100.0f, mask).size());
}

// Shifts the point 0.22 off the wall towards the hero, and 0.25 down when the probe finds fewer
// than two hits. The probe sits 0.25 from the grapple point on the hero's side in height. With the
// hero at (0,1) and g at (5,3) it is made at y = 2.75, and he lands at (4.78, 2.75) or, with two
// hits, at (4.78, 3).
engine::Vector3 Hero::GetLandingPointInWall(engine::Vector3 g) {
    const engine::Vector3 h = object().position();
    float probeY = g.y;
    if (g.y > h.y) probeY = g.y - 0.25f;
    else if (g.y < h.y) probeY = g.y + 0.25f;
    if (g.x == h.x) return {g.x, g.y, 0};
    const float d = ProbeCount(g.x, probeY) < 2 ? 0.25f : 0.0f;
    return {g.x > h.x ? g.x - 0.22f : g.x + 0.22f, g.y - d, 0};
}

// Probes 0.25 beyond the grapple point, away from the hero, and with two or more hits pulls the
// landing back by 0.25. With the hero at x = 0 and g at x = 5 the probe is at 5.25 and the landing
// at 4.75, otherwise at 5. With equal x nothing shifts.
engine::Vector3 Hero::GetLandingPointInCeil(engine::Vector3 g) {
    const engine::Vector3 h = object().position();
    float probeX = g.x;
    if (g.x > h.x) probeX = g.x + 0.25f;
    else if (g.x < h.x) probeX = g.x - 0.25f;
    float x = g.x;
    if (ProbeCount(probeX, g.y) >= 2) {
        if (g.x > h.x) x = g.x - 0.25f;
        else if (g.x < h.x) x = g.x + 0.25f;
    }
    return {x, g.y - HangDrop, 0};
}

// Shares the ceiling's sideways rule, then puts the height back on the surface, since HangDrop
// applies only to hanging.
engine::Vector3 Hero::GetLandingPointInGround(engine::Vector3 g) {
    engine::Vector3 l = GetLandingPointInCeil(g);
    l.y = g.y;
    return l;
}

}  // namespace Characters
