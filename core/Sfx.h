// The game's sound effects. The designers' effect table (Manager::SoundData) is keyed by them,
// and content names them by member ("Click", "Dead", ...).
#pragma once

#include <cstdint>

#include "platform/fields.h"

enum class Sfx : int32_t {
    Click = 0,
    ShootToMove = 1,
    ShootToKick = 2,
    Dead = 3,
    Kick = 4,
    WoodenBridgeBreak = 5,
    FirstBlood = 6,
    DoubleKill = 7,
    TripleKill = 8,
    QuadraKill = 9,
    PentaKill = 10,
    LegendaryKill = 11,
    Win = 12,
    Lose = 13,
    BombExplosion = 14,
    Buy = 15,
    DangerSense = 16,
    ShieldRepel = 17,
    Button = 18,
    BruteRoar = 19,
    BruteClap = 20,
    Scream = 21
};

ENGINE_ENUM_NAMES(Sfx, "Click", "ShootToMove", "ShootToKick", "Dead", "Kick", "WoodenBridgeBreak", "FirstBlood",
                  "DoubleKill", "TripleKill", "QuadraKill", "PentaKill", "LegendaryKill", "Win", "Lose",
                  "BombExplosion", "Buy", "DangerSense", "ShieldRepel", "Button", "BruteRoar", "BruteClap",
                  "Scream");
