// What the camera shows of a level on one screen shape, measured in the game itself: the level is
// played headless on that screen as a returning player meets it, first on the home screen (the
// cast standing at its start places) and then in the first frames after Play.
//
// Figures:
// - the hero's and the smallest enemy's height, as shares of the frame's height (a figure's
//   height is the box of its body's shapes, its props and the signs over it left out);
// - the share of the frame's area that the room's box (walls, floor and ceiling) fills, and
//   whether all of that box is on screen;
// - every interface element drawn over the room's interior (the space inside the walls, the
//   floor and the ceiling) on the home screen or in play.
//
// Rules callers rely on:
// - The room is the level's own surfaces (the colliders of the "Wall" layer placed directly
//   under the level object); its interior is that box less the slabs along its edges: the walls
//   (taller than wide) on the left and right, the floor and the ceiling (wider than tall) at the
//   bottom and top.
// - An element counts when it is drawn (not scaled to nothing, not fully transparent), by its
//   rectangle on screen.
#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

struct ScreenShape {
    int width = 0, height = 0;
    const char* name = "";  // "9:16"
};

// The portrait shapes the game is laid out for, the 9:16 reference first.
const std::vector<ScreenShape>& SupportedScreens();

struct ShapeFraming {
    ScreenShape screen;
    bool measured = false;  // false: the level did not set up
    double heroShare = 0;
    double smallestEnemyShare = 0;
    std::string smallestEnemy;  // its object's name
    double roomShare = 0;
    bool roomWhole = false;
    std::vector<std::string> overlaps;  // the elements' paths under the canvas ("HomePanel/PlayButton")
};

ShapeFraming MeasureFraming(const Options& base, int level, const ScreenShape& screen);

// The thresholds a level's framing is held to on the 9:16 reference screen.
constexpr double kMinHeroShare = 0.12;
constexpr double kMinEnemyShare = 0.07;
