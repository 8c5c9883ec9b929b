// The hero's attacks: a short, fast flight in an attack pose straight along a shot that found an
// enemy. They strike nobody themselves; the enemy dies when the hero's body touches it.
#include "characters/AnimationStates.h"
#include "characters/Hero.h"
#include "platform/world.h"

namespace Characters {

namespace S = AnimationStates;

engine::Task Hero::AttackFromGroundToWall(engine::Vector3 g, engine::Vector3 L) {
    const std::string first(S::kGroundShootToWall);
    return AttackAlong({.turn = Turn::TowardLanding,
                        .first = first,
                        .wait = 0.25f * GetAnimationClipLength(first),
                        .attack = std::string(S::kAttackFromGroundToWall),
                        .web = Web::Right},
                       g, L);
}

engine::Task Hero::AttackFromWall(engine::Vector3 g) {
    const engine::Vector3 L = GetLandingPointInWall(g);
    // Only across the room: an attack has no run along his own wall (shot planning stands him
    // still for such a shot before it gets here).
    if (FacesAnotherWall(L, _positionType)) co_await AttackFromWallToAnotherWall(g, L);
}

engine::Task Hero::AttackFromWallToAnotherWall(engine::Vector3 g, engine::Vector3 L) {
    // A fixed wait, whatever the clips; he turns about on arrival to face the new wall.
    return AttackAlong({.first = std::string(S::kWallShootToWall),
                        .wait = 0.1f,
                        .attack = std::string(S::kAttackFromWallToWall),
                        .web = Web::Right,
                        .landing = {.turnAbout = true}},
                       g, L);
}

engine::Task Hero::AttackFromWallToGround(engine::Vector3 g) {
    if (SwingsFromWall(g))
        co_await AttackTiltFromWallToGround(g, GetLandingPointInGround(g));
    else
        co_await AttackStraightFromWallToGround(GetLandingPointInGround(g));
}

engine::Task Hero::AttackTiltFromWallToGround(engine::Vector3 g, engine::Vector3 L) {
    const std::string first(S::kWallShootToGround);
    return AttackAlong({.first = first,
                        .wait = 0.25f * GetAnimationClipLength(first),
                        .attack = std::string(S::kAttackTiltFromWallToGround),
                        .web = Web::Right},
                       g, L);
}

engine::Task Hero::AttackStraightFromWallToGround(engine::Vector3 L) {
    // The shoot state makes another state current, so the fall state always starts over; the
    // wait is measured on the fall clip.
    const std::string fall(S::kFallStraightFromWallToGround);
    return AttackAlong({.first = std::string(S::kWallShootToGround),
                        .then = fall,
                        .wait = 0.5f * GetAnimationClipLength(fall),
                        .attack = std::string(S::kAttackStraightFromWallToGround)},
                       L, L);
}

engine::Task Hero::AttackFromCeilToGround(engine::Vector3 L) {
    if (TiltsFromCeil(L))
        co_await AttackTiltFromCeilToGround(L);
    else
        co_await AttackStraightFromCeilToGround(L);
}

engine::Task Hero::AttackTiltFromCeilToGround(engine::Vector3 L) {
    const std::string first(S::kFallTiltFromCeilToGround);
    return AttackAlong({.turn = Turn::TowardLanding,
                        .first = first,
                        .wait = 0.3f * GetAnimationClipLength(first),
                        .attack = std::string(S::kAttackTiltFromCeilToGround),
                        .landing = {.keepRopes = true}},
                       L, L);
}

engine::Task Hero::AttackStraightFromCeilToGround(engine::Vector3 L) {
    const std::string first(S::kFallStraightFromCeilToGround);
    return AttackAlong({.turn = Turn::TowardLanding,
                        .first = first,
                        .wait = 0.3f * GetAnimationClipLength(first),
                        .attack = std::string(S::kAttackStraightFromCeilToGround),
                        .landing = {.keepRopes = true}},
                       L, L);
}

engine::Task Hero::AttackFromAir(engine::Vector3 g, engine::Vector3 L) {
    // Toward a wall (a side face) or the ground (a top face); only a wall takes the left rope.
    // The shoot state starts over also when two air attacks come in a row.
    const std::string T = ::ToString(_targetPlaceType);
    return AttackAlong({.turn = Turn::TowardLanding,
                        .first = std::string(S::kAirShootToPrefix) + T,
                        .restartFirst = true,
                        .wait = 0.12f,
                        .attack = std::string(S::kAttackFromAirToPrefix) + T,
                        .web = _targetPlaceType != PlaceType::Ground ? Web::Left : Web::None},
                       g, L);
}

}  // namespace Characters
