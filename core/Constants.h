// Compiled game constants, and the names of the physics layers that game code tests.
#pragma once

#include <array>

struct Constants final {
    static constexpr int DefaultCoins = 1000;
    // The highest coin balance: gains stop there (Util::UpdateCoinsValue) and a stored record
    // above it is read as this much, so that the balance never wraps to a negative number.
    static constexpr int MaxCoins = 999'999'999;
    // The highest level number: a win there stays there, a stored record above it is read as this,
    // and `--level` takes no higher, so the number never wraps past the int's range.
    static constexpr int MaxLevelId = 100'000;
    static constexpr int DefaultSkinCost = 1000;
    // Built-in level templates, numbers 1 to TotalLevels.
    static constexpr int TotalLevels = 30;
    // Last level number played in order; later numbers play a random template.
    static constexpr int LevelStartRandomLevels = 30;
    // Coins of the win panel's plain close.
    static constexpr int DefaultAdsSpinCoins = 50;
    // Level numbers at which the skin offer may appear.
    static constexpr std::array<int, 3> ShowSkinAlertLevels{6, 16, 26};
    // Skins the skin offer may propose, in this order.
    static constexpr std::array<int, 6> ShowSkinAlertSkinIds{3, 4, 6, 7, 8, 11};
};

// Physics layers by name. Characters carry the tags "Player" (hero) and "Enemy".
struct Layer final {
    // Ground, walls, ceilings and blocks: what the hero's and the enemies' rays test.
    static constexpr const char* Wall = "Wall";
    // Where dead characters' body parts and dropped enemy props go.
    static constexpr const char* Dead = "Dead";
};
