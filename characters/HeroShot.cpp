// Shot planning: from an aim line to one move or attack routine with its grapple and landing
// points.
#include <stdexcept>

#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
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

void Hero::Shoot(engine::Vector3 start, engine::Vector3 end) {
    if (isDead) return;
    const engine::Vector3 d = end - start;
    const float length = d.magnitude();
    const engine::Vector3 direction = length > 1e-5f ? d / length : engine::Vector3{};
    _moveDirection = direction;
    _attack = GetRaycastHitEnemy(direction);
    std::optional<SurfaceHit> hit = GetRaycastHit(direction, Layer::Wall);
    if (!hit) {
        // One line per shot: level tests and the level report read what the game decided.
        engine::Log::Info("Shot: miss");
        return;
    }
    DropCollisionWarnings();
    MoveOrAttack(*hit).Forget(world(), &object());
}

bool Hero::GetRaycastHitEnemy(engine::Vector3 direction) {
    auto* physics = world().system<engine::Physics>();
    if (!physics || direction.sqrMagnitude() == 0) return false;
    for (const engine::RaycastHit& h : physics->RaycastAll(chestPosition(), direction, 100.0f)) {
        engine::Collider* c = h.collider;
        if (!c || !c->object().CompareTag("Enemy") || !c->object().GetComponent<Enemy>()) continue;
        auto* camera = Managers::CameraManager::Instance(world());
        if (camera && camera->CheckObjectIsVisible(c)) return true;
    }
    return false;
}

std::optional<SurfaceHit> Hero::GetRaycastHit(engine::Vector3 direction, const char* layer) {
    return RaycastFrom(chestPosition(), direction, layer);
}

std::optional<SurfaceHit> Hero::RaycastFrom(engine::Vector3 origin, engine::Vector3 direction, const char* layer) {
    auto* physics = world().system<engine::Physics>();
    if (!physics || direction.sqrMagnitude() == 0) return std::nullopt;
    engine::RaycastHit hit;
    const uint32_t mask = world().content().layers().GetMask({layer});
    if (!physics->Raycast(origin, direction, hit, engine::Physics::kInfinity, mask) || !hit.collider)
        return std::nullopt;
    return SurfaceHit{hit.point, engine::Ref<engine::Collider>(hit.collider)};
}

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
    throw std::out_of_range("positionType");
}

HeroRoutine Hero::ChooseRoutine(PlaceType place, PositionType side, bool atk, bool rep) {
    using R = HeroRoutine;
    const bool wall = side == PositionType::Left || side == PositionType::Right;
    const bool ceil = side == PositionType::Bottom;
    const bool ground = side == PositionType::Above;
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

engine::Task Hero::MoveOrAttack(SurfaceHit hitWall) {
    engine::Collider* collider = hitWall.collider.get();
    // A dead body is never moved, whoever calls; the move source death cancelled stays so.
    if (isDead || !collider) co_return;
    _actionType = ActionType::Move;
    SetAnimatorSpeed(1.0f);
    ClearWebRopes();
    // The target place of the previous shot: a flight from mid-air waits longer after its web
    // when it goes to another kind of surface.
    const PlaceType old = _targetPlaceType;
    _positionType = GetPositionType(hitWall.point, *collider);
    _targetPlaceType = GetPlaceTypeByPositionType(_positionType);
    StopMove();
    _tokenSource.emplace();
    const engine::Vector3 g = hitWall.point;
    // In the air exactly when an earlier routine started, its tween has not ended and he has
    // left the spot where he last stood.
    if (_isMoving && (object().position() - _landingPosition).sqrMagnitude() >= kSamePlaceSqr)
        placeType = PlaceType::Air;
    _targetLandingCollider = hitWall.collider;
    const HeroRoutine routine = ChooseRoutine(placeType, _positionType, _attack, _repel);
    _lastRoutine = routine;
    engine::Log::Info("Shot: " + collider->object().name() + " " + ::ToString(_positionType) + " from " +
                      ::ToString(placeType) + " -> " + std::string(ToString(routine)));

    using R = HeroRoutine;
    switch (routine) {
        case R::MoveFromGroundToWall: co_await MoveFromGroundToWall(g, GetLandingPointInWall(g)); break;
        case R::AttackFromGroundToWall: co_await AttackFromGroundToWall(g, GetLandingPointInWall(g)); break;
        case R::MoveFromGroundToCeil: co_await MoveFromGroundToCeil(g, GetLandingPointInCeil(g)); break;
        case R::MoveFromGroundToGround: co_await MoveFromGroundToGround(GetLandingPointInGround(g)); break;
        case R::AttackFromWall: co_await AttackFromWall(g); break;
        case R::MoveFromWallToWall: co_await MoveFromWallToWall(g); break;
        case R::MoveFromWallToCeil: co_await MoveFromWallToCeil(g, GetLandingPointInCeil(g)); break;
        case R::AttackFromWallToGround: co_await AttackFromWallToGround(g); break;
        case R::MoveFromWallToGround: co_await MoveFromWallToGround(g); break;
        case R::MoveFromCeilToWall: co_await MoveFromCeilToWall(GetLandingPointInWall(g)); break;
        case R::MoveFromCeilToCeil: co_await MoveFromCeilToCeil(GetLandingPointInCeil(g)); break;
        case R::AttackFromCeilToGround: co_await AttackFromCeilToGround(GetLandingPointInGround(g)); break;
        case R::MoveFromCeilToGround: co_await MoveFromCeilToGround(GetLandingPointInGround(g)); break;
        case R::AttackFromAir: co_await AttackFromAir(g, GetAirLandingPoint(g)); break;
        case R::MoveFromAirAfterRepel: co_await MoveFromAirAfterRepel(GetAirLandingPoint(g)); break;
        case R::MoveFromAir: co_await MoveFromAir(g, GetAirLandingPoint(g), old); break;
    }
}

engine::Vector3 Hero::GetAirLandingPoint(engine::Vector3 g) {
    switch (_targetPlaceType) {
        case PlaceType::Wall: return GetLandingPointInWall(g);
        case PlaceType::Ceil: return GetLandingPointInCeil(g);
        default: return GetLandingPointInGround(g);
    }
}

int Hero::ProbeCount(float x, float y) {
    auto* physics = world().system<engine::Physics>();
    if (!physics) return 0;
    const uint32_t mask = world().content().layers().GetMask({Layer::Wall});
    return static_cast<int>(physics->RaycastAll({x, y, -5.0f}, {0, 0, 1}, 100.0f, mask).size());
}

engine::Vector3 Hero::GetLandingPointInWall(engine::Vector3 g) {
    const engine::Vector3 h = object().position();
    float probeY = g.y;
    if (g.y > h.y) probeY = g.y - 0.25f;
    else if (g.y < h.y) probeY = g.y + 0.25f;
    if (g.x == h.x) return {g.x, g.y, 0};
    const float d = ProbeCount(g.x, probeY) < 2 ? 0.25f : 0.0f;
    return {g.x > h.x ? g.x - 0.22f : g.x + 0.22f, g.y - d, 0};
}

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
    return {x, g.y - 0.6f, 0};
}

engine::Vector3 Hero::GetLandingPointInGround(engine::Vector3 g) {
    engine::Vector3 l = GetLandingPointInCeil(g);
    l.y = g.y;
    return l;
}

}  // namespace Characters
