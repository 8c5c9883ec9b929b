// What a release along an aim line would make the hero do, worked out by the same rays and the
// same choice of routine as the release itself (Hero::PlanShot; Hero::Shoot acts on it). The aim
// shows it while the player holds, so a release that starts no run is never a surprise.
//
// Rules callers rely on:
// - outcome Miss: the web ray meets no surface (surface is none); a standing hero stays, a moving
//   one flies on. NoRun: the ray meets a surface but the chosen routine finds nothing to do
//   (reason says why, in the words of the "Shot: no run (...)" line); the hero stands. Run: the
//   routine moves him toward landing.
// - point, side, place and routine are set whenever a surface is met (NoRun included); landing
//   is where the run would end (for NoRun, where it would have gone).
// - enemy is the first enemy in view on the line when attack is true, else none.
// - The plan holds weak handles only; it may outlive what it names.
#pragma once

#include <string_view>

#include "characters/HeroRoutine.h"
#include "core/Enums.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace Characters {

class Enemy;

struct ShotPlan {
    enum class Outcome { Miss, NoRun, Run };

    Outcome outcome = Outcome::Miss;
    engine::Vector3 direction;  // unit aim direction, or zero
    bool attack = false;
    engine::Ref<Enemy> enemy;
    engine::Ref<engine::Collider> surface;
    engine::Vector3 point;  // the grapple point g where the web ray meets the surface
    PositionType side = PositionType::Left;
    PlaceType place = PlaceType::Ground;  // where he counts as standing when the routine is chosen
    HeroRoutine routine = HeroRoutine::MoveFromGroundToGround;
    engine::Vector3 landing;
    std::string_view reason;  // why nothing would run; empty for a run

    bool runs() const { return outcome == Outcome::Run; }
};

// The reasons a met surface starts no run, as the log line and the plan name them.
namespace NoRunReason {
inline constexpr std::string_view kMiss = "meets no surface";
inline constexpr std::string_view kNotHisWall = "not the wall he clings to";
inline constexpr std::string_view kNotHisCeiling = "not the ceiling he hangs from";
inline constexpr std::string_view kNoOtherWall = "no other wall to attack";
}  // namespace NoRunReason

}  // namespace Characters
