// The game-wide enums. Member names are written out exactly as declared: enemies play an
// AnimationType name as an animation state, the hero joins a PlaceType name, a blank and an
// AnimationType name ("Ground Idle"), so the names must match the animation controllers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/fields.h"

enum class EnemyType : int32_t { Baton = 0, Bomb = 1, Shield = 2, Brute = 3, Toilet = 4 };

enum class AnimationType : int32_t {
    Idle = 0,
    Shoot = 1,
    Jump = 2,
    Fly = 3,
    Landing = 4,
    StandUp = 5,
    Dance = 6,
    Walk = 7,
    Turn = 8,
    Attack = 9,
    LookAround = 10,
    Run = 11
};

enum class PlaceType : int32_t { Ground = 0, Wall = 1, Ceil = 2, Air = 3 };

// The side of a block's bounding box on which a point lies; also names a web rope's hand.
enum class PositionType : int32_t { Left = 0, Right = 1, Bottom = 2, Above = 3 };

enum class ActionType : int32_t { Move = 0, Attack = 1 };

enum class FloatingTextType : int32_t { Attention = 0, Hit = 1, Bomb = 2, Miss = 3, Repel = 4 };

enum class ScreenAspectRatio : int32_t {
    None = 0,
    AR16By9 = 1,
    AR18By9 = 2,
    AR19Point5By9 = 3,
    AR19Point3By9 = 4,
    AR21By9 = 5,
    AR16By10 = 6,
    AR4By3 = 7,
    AR3By2 = 8
};

ENGINE_ENUM_NAMES(EnemyType, "Baton", "Bomb", "Shield", "Brute", "Toilet");
ENGINE_ENUM_NAMES(AnimationType, "Idle", "Shoot", "Jump", "Fly", "Landing", "StandUp", "Dance", "Walk", "Turn",
                  "Attack", "LookAround", "Run");
ENGINE_ENUM_NAMES(PlaceType, "Ground", "Wall", "Ceil", "Air");
ENGINE_ENUM_NAMES(PositionType, "Left", "Right", "Bottom", "Above");
ENGINE_ENUM_NAMES(ActionType, "Move", "Attack");
ENGINE_ENUM_NAMES(FloatingTextType, "Attention", "Hit", "Bomb", "Miss", "Repel");
ENGINE_ENUM_NAMES(ScreenAspectRatio, "None", "AR16By9", "AR18By9", "AR19Point5By9", "AR19Point3By9", "AR21By9",
                  "AR16By10", "AR4By3", "AR3By2");

// The member's name as declared; an out-of-range value gives its number.
template <class E>
std::string ToString(E value) {
    auto names = engine::EnumNames<E>::get();
    auto i = static_cast<size_t>(static_cast<int32_t>(value));
    if (static_cast<int32_t>(value) >= 0 && i < names.size()) return names[i];
    return std::to_string(static_cast<int32_t>(value));
}
