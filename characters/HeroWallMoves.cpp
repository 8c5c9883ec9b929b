// The moves that start while the hero clings to a wall: down to the ground as a swing or a drop,
// up to a ceiling, across the room to another wall, and up or down the wall he is on. Every web
// shot from a wall uses the right-hand rope.
#include "characters/AnimationStates.h"
#include "characters/Hero.h"
#include "platform/world.h"

namespace Characters {

namespace S = AnimationStates;

engine::Task Hero::MoveFromWallToGround(engine::Vector3 g) {
    // The test is on the grapple point, not on the landing point.
    if (SwingsFromWall(g))
        co_await MoveTiltFromWallToGround(g, GetLandingPointInGround(g));
    else
        co_await MoveStraightFromWallToGround(GetLandingPointInGround(g));
}

engine::Task Hero::MoveTiltFromWallToGround(engine::Vector3 g, engine::Vector3 L) {
    // The web only shows while he pushes off: it goes as the swing starts.
    return Fly({.first = std::string(S::kWallShootToGround),
                .wait = 0.25f,
                .web = Web::Right,
                .webWait = 0.25f,
                .clearRopesAtTween = true,
                .fly = std::string(S::kFlyFromWallToGround),
                .windUp = std::string(S::kBeforeGroundLandingFromWall)},
               g, L);
}

engine::Task Hero::MoveStraightFromWallToGround(engine::Vector3 L) {
    // Half the fall clip before he lets go, the other half on the way down.
    return Fly({.first = std::string(S::kFallStraightFromWallToGround),
                .wait = 0.5f,
                .fly = std::string(S::kFlyStraightFromWallToGround),
                .landing = {.keepRopes = true}},
               L, L);
}

engine::Task Hero::MoveFromWallToCeil(engine::Vector3 g, engine::Vector3 L) {
    // He turns his back to the landing point's side, so leaving a wall for a ceiling point away
    // from it he keeps facing the wall he leaves.
    return Fly({.turn = Turn::AwayFromLanding,
                .first = std::string(S::kWallShootToCeil),
                .wait = 0.25f,
                .web = Web::Right,
                .webWait = 0.25f,
                .flyAtTween = true,
                .fly = std::string(S::kFlyFromWallToCeil)},
               g, L);
}

engine::Task Hero::MoveFromWallToWall(engine::Vector3 g) {
    const engine::Vector3 L = GetLandingPointInWall(g);
    if (FacesAnotherWall(L, _positionType))
        co_await MoveFromWallToAnotherWall(g, L);
    else if (L.y > object().position().y)
        co_await MoveUpFromCurrentWall(L);
    else
        co_await MoveDownFromCurrentWall(L);
}

engine::Task Hero::MoveFromWallToAnotherWall(engine::Vector3 g, engine::Vector3 L) {
    // He crosses with his back to the far wall and turns about on arrival.
    return Fly({.first = std::string(S::kWallShootToWall),
                .wait = 0.15f,
                .web = Web::Right,
                .webWait = 0.25f,
                .fly = std::string(S::kFlyFromWallToWall),
                .windUp = std::string(S::kBeforeWallLandingFromWall),
                .landing = {.turnAbout = true}},
               g, L);
}

engine::Task Hero::MoveUpFromCurrentWall(engine::Vector3 L) {
    // Only along the wall block he clings to: another block on his side is no wall to run on,
    // and shot planning stands him still for it.
    RunAlong(Turn::None, std::string(S::kWallRunUpToWall), L);
    co_return;
}

engine::Task Hero::MoveDownFromCurrentWall(engine::Vector3 L) {
    // The straight drop's states; the landing is the wall's, the shot's target place.
    co_await MoveStraightFromWallToGround(L);
}

}  // namespace Characters
