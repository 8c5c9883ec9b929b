// The animation state names that the characters' routines play or wait on, one table per
// character kind. The routines spell their names from these constants (or build them from
// PlaceType and AnimationType names, whose results are listed here too), and the content check
// requires every rig of a kind to hold each state with a clip of the same name.
#pragma once

#include <array>
#include <string_view>

namespace Characters::AnimationStates {

// Shared by the enemy kinds.
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kWalk = "Walk";
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kLookAround = "LookAround";
inline constexpr std::string_view kSlap = "Slap";
inline constexpr std::string_view kHitFront = "Hit Front";
inline constexpr std::string_view kHitBehind = "Hit Behind";
// Bases of the numbered variants ("Action 1" ...), see Util::GetRandomAnimationState.
inline constexpr std::string_view kActionBase = "Action";
inline constexpr std::string_view kLaughBase = "Laugh";

// The hero's fixed names.
inline constexpr std::string_view kGroundShootToCeil = "Ground Shoot To Ceil";
inline constexpr std::string_view kFlyFromGroundToCeil1 = "Fly From Ground To Ceil 1";
inline constexpr std::string_view kFlyFromGroundToCeil2 = "Fly From Ground To Ceil 2";
inline constexpr std::string_view kGroundShootToWall = "Ground Shoot To Wall";
inline constexpr std::string_view kFlyFromGroundToWall = "Fly From Ground To Wall";
inline constexpr std::string_view kBeforeWallLandingFromGround = "Before Wall Landing From Ground";
inline constexpr std::string_view kGroundJumpToGround = "Ground Jump To Ground";
inline constexpr std::string_view kRepelByShield = "Repel By Shield";
inline constexpr std::string_view kFallStraightFromWallToGround = "Fall Straight From Wall To Ground";
inline constexpr std::string_view kFlyStraightFromWallToGround = "Fly Straight From Wall To Ground";
inline constexpr std::string_view kWallShootToGround = "Wall Shoot To Ground";
inline constexpr std::string_view kFlyFromWallToGround = "Fly From Wall To Ground";
inline constexpr std::string_view kBeforeGroundLandingFromWall = "Before Ground Landing From Wall";
inline constexpr std::string_view kWallShootToCeil = "Wall Shoot To Ceil";
inline constexpr std::string_view kFlyFromWallToCeil = "Fly From Wall To Ceil";
inline constexpr std::string_view kWallShootToWall = "Wall Shoot To Wall";
inline constexpr std::string_view kFlyFromWallToWall = "Fly From Wall To Wall";
inline constexpr std::string_view kBeforeWallLandingFromWall = "Before Wall Landing From Wall";
inline constexpr std::string_view kWallRunUpToWall = "Wall Run Up To Wall";
inline constexpr std::string_view kFallStraightFromCeilToGround = "Fall Straight From Ceil To Ground";
inline constexpr std::string_view kFlyStraightFromCeilToGround = "Fly Straight From Ceil To Ground";
inline constexpr std::string_view kFallTiltFromCeilToGround = "Fall Tilt From Ceil To Ground";
inline constexpr std::string_view kFlyTiltFromCeilToGround = "Fly Tilt From Ceil To Ground";
inline constexpr std::string_view kBeforeGroundLandingFromCeil = "Before Ground Landing From Ceil";
inline constexpr std::string_view kFallFromCeilToWall = "Fall From Ceil To Wall";
inline constexpr std::string_view kFlyFromCeilToWall = "Fly From Ceil To Wall";
inline constexpr std::string_view kBeforeWallLandingFromCeil = "Before Wall Landing From Ceil";
inline constexpr std::string_view kCeilRunToCeil = "Ceil Run To Ceil";
inline constexpr std::string_view kAttackFromGroundToWall = "Attack From Ground To Wall";
inline constexpr std::string_view kAttackFromWallToWall = "Attack From Wall To Wall";
inline constexpr std::string_view kAttackTiltFromWallToGround = "Attack Tilt From Wall To Ground";
inline constexpr std::string_view kAttackStraightFromWallToGround = "Attack Straight From Wall To Ground";
inline constexpr std::string_view kAttackTiltFromCeilToGround = "Attack Tilt From Ceil To Ground";
inline constexpr std::string_view kAttackStraightFromCeilToGround = "Attack Straight From Ceil To Ground";
// Prefixes and suffixes of the hero's built names; the PlaceType name goes between or after.
inline constexpr std::string_view kAirShootToPrefix = "Air Shoot To ";
inline constexpr std::string_view kFlyFromAirToPrefix = "Fly From Air To ";
inline constexpr std::string_view kAttackFromAirToPrefix = "Attack From Air To ";
inline constexpr std::string_view kBeforePrefix = "Before ";
inline constexpr std::string_view kLandingFromAirSuffix = " Landing From Air";

// Every state the hero's routines play or wait on: the fixed names, the idle and landing
// states of each surface (PlaceType + " Idle", PlaceType + " Landing") and the names that the
// air routines build from the target place.
inline constexpr std::array<std::string_view, 51> kHero = {
    "Ground Idle", "Wall Idle", "Ceil Idle",
    "Ground Landing", "Wall Landing", "Ceil Landing",
    kGroundShootToCeil, kFlyFromGroundToCeil1, kFlyFromGroundToCeil2, kGroundShootToWall, kFlyFromGroundToWall,
    kBeforeWallLandingFromGround, kGroundJumpToGround,
    kRepelByShield,
    kFallStraightFromWallToGround, kFlyStraightFromWallToGround, kWallShootToGround, kFlyFromWallToGround,
    kBeforeGroundLandingFromWall, kWallShootToCeil, kFlyFromWallToCeil, kWallShootToWall, kFlyFromWallToWall,
    kBeforeWallLandingFromWall, kWallRunUpToWall,
    kFallStraightFromCeilToGround, kFlyStraightFromCeilToGround, kFallTiltFromCeilToGround, kFlyTiltFromCeilToGround,
    kBeforeGroundLandingFromCeil, kFallFromCeilToWall, kFlyFromCeilToWall, kBeforeWallLandingFromCeil,
    kCeilRunToCeil,
    "Air Shoot To Ground", "Air Shoot To Wall", "Air Shoot To Ceil",
    "Fly From Air To Ground", "Fly From Air To Wall", "Fly From Air To Ceil",
    "Before Ground Landing From Air", "Before Wall Landing From Air", "Before Ceil Landing From Air",
    kAttackFromGroundToWall, kAttackFromWallToWall, kAttackTiltFromWallToGround, kAttackStraightFromWallToGround,
    kAttackTiltFromCeilToGround, kAttackStraightFromCeilToGround,
    "Attack From Air To Wall", "Attack From Air To Ground",
};

// The enemy kinds. The numbered variants are listed as the routines can draw them.
inline constexpr std::array<std::string_view, 5> kTutorialEnemy = {kIdle, "Action 1", "Action 2", "Action 3",
                                                                   "Action 4"};
inline constexpr std::array<std::string_view, 4> kTutorialToiletEnemy = {"Action 1", "Action 2", "Action 3",
                                                                         "Action 4"};
inline constexpr std::array<std::string_view, 3> kBatonEnemy = {kIdle, kWalk, kAttack};
inline constexpr std::array<std::string_view, 5> kArmToiletEnemy = {kAttack, "Action 1", "Action 2", "Action 3",
                                                                    "Action 4"};
inline constexpr std::array<std::string_view, 2> kShieldEnemy = {kIdle, kAttack};
inline constexpr std::array<std::string_view, 5> kShieldToiletEnemy = {kAttack, "Action 1", "Action 2", "Action 3",
                                                                       "Action 4"};
inline constexpr std::array<std::string_view, 3> kBombEnemy = {kIdle, kAttack, kLookAround};
inline constexpr std::array<std::string_view, 5> kBombToiletEnemy = {kAttack, "Action 1", "Action 2", "Action 3",
                                                                     "Action 4"};
inline constexpr std::array<std::string_view, 6> kBruteEnemy = {kIdle, kWalk, kRun, kSlap, kHitFront, kHitBehind};
inline constexpr std::array<std::string_view, 6> kFlyToiletEnemy = {kWalk, kAttack, "Action 1", "Action 2",
                                                                    "Action 3", "Action 4"};
inline constexpr std::array<std::string_view, 7> kSawToiletEnemy = {kIdle,     "Action 1", "Action 2", "Action 3",
                                                                    "Laugh 1", "Laugh 2",  "Laugh 3"};

}  // namespace Characters::AnimationStates
