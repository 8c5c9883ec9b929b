// The moves that start while the hero hangs from a ceiling (he lets go and falls or runs, with
// no web), and a new flight started in mid-air toward any surface, on the left-hand rope.
#include "characters/AnimationStates.h"
#include "characters/Hero.h"
#include "platform/world.h"

namespace Characters {

namespace S = AnimationStates;

engine::Task Hero::MoveFromCeilToGround(engine::Vector3 L) {
    // The ceiling routines have no grapple point: the test is on the landing point.
    if (TiltsFromCeil(L))
        co_await MoveTiltFromCeilToGround(L);
    else
        co_await MoveStraightFromCeilToGround(L);
}

engine::Task Hero::MoveTiltFromCeilToGround(engine::Vector3 L) {
    return Fly({.turn = Turn::TowardLanding,
                .first = std::string(S::kFallTiltFromCeilToGround),
                .wait = 0.3f,
                .fly = std::string(S::kFlyTiltFromCeilToGround),
                .windUp = std::string(S::kBeforeGroundLandingFromCeil),
                .landing = {.keepRopes = true}},
               L, L);
}

engine::Task Hero::MoveStraightFromCeilToGround(engine::Vector3 L) {
    // No wind-up: the fly state lasts until the landing.
    return Fly({.turn = Turn::TowardLanding,
                .first = std::string(S::kFallStraightFromCeilToGround),
                .wait = 0.3f,
                .fly = std::string(S::kFlyStraightFromCeilToGround),
                .landing = {.keepRopes = true}},
               L, L);
}

engine::Task Hero::MoveFromCeilToWall(engine::Vector3 L) {
    // Without its fall clip the routine ends as the flight starts: no fly state, no wind-up.
    return Fly({.turn = Turn::TowardLanding,
                .first = std::string(S::kFallFromCeilToWall),
                .wait = 0.32f,
                .needsRest = true,
                .fly = std::string(S::kFlyFromCeilToWall),
                .windUp = std::string(S::kBeforeWallLandingFromCeil),
                .landing = {.keepRopes = true}},
               L, L);
}

engine::Task Hero::MoveFromCeilToCeil(engine::Vector3 L) {
    // Only along the ceiling block he hangs from: shot planning stands him still for another.
    RunAlong(Turn::TowardLanding, std::string(S::kCeilRunToCeil), L);
    co_return;
}

engine::Task Hero::MoveFromAir(engine::Vector3 g, engine::Vector3 L, PlaceType oldTargetPlaceType) {
    const std::string T = ::ToString(_targetPlaceType);
    // A flight toward another kind of surface than the interrupted one waits longer after its
    // web; toward the ground the rope goes as soon as the flight starts.
    return Fly({.turn = Turn::FromAir,
                .first = std::string(S::kAirShootToPrefix) + T,
                .restartFirst = true,
                .wait = 0.125f,
                .web = Web::Left,
                .webWait = _targetPlaceType != oldTargetPlaceType ? 0.125f : 0.0f,
                .clearRopesAtTween = _targetPlaceType == PlaceType::Ground,
                .fly = std::string(S::kFlyFromAirToPrefix) + T,
                .windUp = std::string(S::kBeforePrefix) + T + std::string(S::kLandingFromAirSuffix)},
               g, L);
}

}  // namespace Characters
