// The hero's move and attack routines, as shot planning names them: one value per cell of the
// choice by the hero's place, the side of the block hit, the attack decision and the repel flag.
#pragma once

#include <string_view>

namespace Characters {

enum class HeroRoutine {
    MoveFromGroundToWall,
    AttackFromGroundToWall,
    MoveFromGroundToCeil,
    MoveFromGroundToGround,
    AttackFromWall,
    MoveFromWallToWall,
    MoveFromWallToCeil,
    AttackFromWallToGround,
    MoveFromWallToGround,
    MoveFromCeilToWall,
    MoveFromCeilToCeil,
    AttackFromCeilToGround,
    MoveFromCeilToGround,
    AttackFromAir,
    MoveFromAirAfterRepel,
    MoveFromAir,
};

std::string_view ToString(HeroRoutine r);

}  // namespace Characters
