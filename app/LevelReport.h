// `tether --level-report`: the designers' view of the difficulty curve, played by the game.
// For every shipped level (or the one --level names): its enemies by kind and its blocks, its
// shipped solution played headless (each shot and death from the game's decision journal, the time to win,
// and who dies before the first shot), the direct shot at each enemy from the start (does it win
// the level?), 200 random shots from the hero's start, each in a fresh game, counted as a win, a
// kill that does not win, a miss, the hero killed or nothing, and what the camera shows (see
// app/Framing.h). The text goes to standard output; the game's own log stays quiet while the
// report plays.
//
// A kill counts for a shot only where the shot led to it: a run with no shot at all is played
// first, and a death that it has too (the same victim by the same cause, within the same time)
// is the level's own doing, not the shot's, unless the hero did it.
//
// Rules callers rely on:
// - The same seed (--seed, else 1) gives the same random shots, and the game plays each one at
//   the fixed frame step, so a report is reproducible.
// - Exit status 0 when every reported level loads and its solution wins, 1 otherwise.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Framing.h"
#include "app/Options.h"
#include "core/DecisionJournal.h"

struct LevelFacts {
    int level = 0;
    bool loads = false;
    std::map<std::string, int> enemies;  // active enemies by kind
    int inactiveEnemies = 0;
    std::map<std::string, int> blocks;    // level blocks and traps by kind
    std::vector<std::string> surfaces;    // the room pieces and steps the web can reach
    // The shipped solution.
    bool hasSolution = false;
    bool won = false;
    double secondsToWin = 0;  // from the solution's first shot to the win
    std::vector<Decision> solutionDecisions;  // its shots and deaths, in order
    std::vector<Decision> deadBeforeFirstShot;  // its deaths before its first shot
    // The direct shot at each active enemy from the start (at the centre of its collider's box).
    struct DirectShot {
        std::string enemy;  // the enemy's object name
        bool wins = false;
    };
    std::vector<DirectShot> directShots;
    // Deaths that come without any shot, in the time a random shot is given.
    std::vector<Decision> deadWithoutAShot;
    // The random shots from the start.
    // Each shot counts once: the hero killed first, then a win, then any other enemy's death.
    int shots = 0, wins = 0, kills = 0, misses = 0, heroKilled = 0, nothing = 0;
    // Releases among them that started no run (met nothing, or no routine ran), and how many of
    // those the aim did not show as such before the release (it should be none).
    int noRunReleases = 0, silentReleases = 0;
    // What the camera shows, on every supported screen shape (the 9:16 reference first).
    std::vector<ShapeFraming> framing;
};

// Writes a returning player's save record into a data folder: the tutorial was closed, so Play
// starts the level at once (the report's runs, and the level tests, play from it).
void WriteReturningPlayerRecord(const std::filesystem::path& dataDir);  // PlayerRecord::ReturningPlayer()

// Plays one level as described above; randomShots of 0 skips the random shots, and without
// withFraming the camera's figures are left out.
LevelFacts ReportLevel(const Options& base, int level, int randomShots, bool withFraming = true);
std::string FormatLevelFacts(const LevelFacts& facts);
// One line per level: enemies, the solution's time to win and the random shots' shares.
std::string FormatSummary(const std::vector<LevelFacts>& all);
// The whole report: every level from 1 while its template exists, or options.level alone.
int RunLevelReport(const Options& options);
