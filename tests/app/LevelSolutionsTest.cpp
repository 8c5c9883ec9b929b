// Every shipped level is won by its shipped solution, played through the game program exactly as
// `tether --headless --level N --script content/solutions/LevelN.json` plays it, and in a window
// under Xvfb on another screen shape; each shot does what the level was designed around, as the
// game's own journal of shots and deaths says (--journal FILE).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "app/LevelReport.h"
#include "support/decisions.h"
#include "support/temp_dir.h"
#include "support/tether_program.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Dead;
using testsupport::HeroDead;
using testsupport::ProgramRun;
using testsupport::SameDecisions;
using testsupport::Shot;
using testsupport::ShotsAndDeaths;
using enum PositionType;
using enum PlaceType;
using R = Characters::HeroRoutine;

ProgramRun Tether(const std::string& args) { return testsupport::RunTether(args); }

// A run of the game program with what it decided, read from the journal it writes.
struct Played {
    ProgramRun run;
    std::vector<Decision> decisions;
    bool won() const { return testsupport::Count(decisions, Decision::Kind::Win) > 0; }
    bool lost() const { return testsupport::Count(decisions, Decision::Kind::Lose) > 0; }
};

Played PlayWithJournal(const std::string& args, const fs::path& journal) {
    Played p;
    p.run = Tether(args + " --journal " + journal.string());
    p.decisions = testsupport::ReadJournalFile(journal);
    return p;
}

// What each shot of a solution must do and whom it kills, in order: the surface and side it hits,
// where the hero stands, the routine the game picks, then each death with its cause. A change of
// physics, camera or timing that turns a designed shot into another move fails here, even if the
// level is still won by luck.
struct Design {
    int level;
    std::vector<Decision> log;  // its shots and deaths
};
const Design kDesigns[] = {
    {1, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy1", "hero"), Dead("Enemy2", "hero")}},
    {2, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy1", "hero"),
         Shot("Step", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy2", "hero"), Dead("Enemy3", "hero")}},
    // A hop onto the box kicks it into the first enemy; then up to the ceiling and down onto the
    // ledge.
    {3, {Shot("Box", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy1", "box"),
         Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil),
         Shot("Ledge", Above, Ceil, R::AttackFromCeilToGround), Dead("Enemy2", "hero")}},
    // The jump that kills the second enemy lands on a button that folds the gate before the third,
    // and the way to the wall behind it is open.
    {4, {Shot("Step", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy1", "hero"),
         Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy2", "hero"),
         Shot("WallRight", Left, Ground, R::AttackFromGroundToWall), Dead("Enemy3", "hero")}},
    // From here each level brings one new attack: from a wall across to the other wall, from the
    // ceiling down, from a wall down, from the ground at a wall, and mid-flight.
    {5, {Shot("WallRight", Left, Ground, R::MoveFromGroundToWall),
         Shot("WallLeft", Right, Wall, R::AttackFromWall), Dead("Enemy1", "hero")}},
    // Up toward the ceiling and, on the way, down past the pillar and the saw onto the enemy (too
    // early, the flight meets the saw).
    {6, {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil),
          Shot("Ground", Above, Air, R::AttackFromAir), Dead("Enemy1", "hero")}},
    // From a wall: across the room over an enemy's head, then a swing down onto another.
    {7, {Shot("WallRight", Left, Wall, R::MoveFromWallToWall),
          Dead("Enemy1", "hero"),
          Shot("Ground", Above, Wall, R::AttackFromWallToGround),
          Dead("Enemy2", "hero")}},
    // From a ceiling: a tilted fall beside an enemy onto a button that works a second button,
    // which folds the gate before the other enemy; then a jump along the floor.
    {8, {Shot("Ground", Above, Ceil, R::MoveFromCeilToGround),
          Dead("Enemy1", "hero"),
          Shot("Ground", Above, Ground, R::MoveFromGroundToGround),
          Dead("Enemy2", "hero")}},
    // From the right wall, a drop straight down onto the enemy right below; then from the floor
    // at the wall behind the other one, just over the edge of his ledge.
    {9, {Shot("Ground", Above, Wall, R::AttackFromWallToGround), Dead("Enemy1", "hero"),
          Shot("WallLeft", Right, Ground, R::AttackFromGroundToWall), Dead("Enemy2", "hero")}},
    // A flame on the floor and a baton on a trapdoor above it, in a room whose ceiling is more
    // than 10 away from the hero (its own, wider lens): the jump along the floor would kill him,
    // so over the flame by the ceiling, down onto the enemy, and onto the button that drops the
    // baton into the flame.
    {10, {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil),
          Shot("Ground", Above, Ceil, R::AttackFromCeilToGround), Dead("Enemy1", "hero"),
          Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Baton1", "flame")}},
    // Onto the wall beside him, a run up it until the ceiling shows over the pillar (a saw guards
    // its foot, see below), across to the ceiling and down.
    {11, {Shot("WallLeft", Right, Ground, R::MoveFromGroundToWall),
          Shot("WallLeft", Right, Wall, R::MoveFromWallToWall),
          Shot("Ceil", Bottom, Wall, R::MoveFromWallToCeil),
          Shot("Ground", Above, Ceil, R::AttackFromCeilToGround), Dead("Enemy1", "hero")}},
    // Spikes close the floor (the jump across them from the perch dies, see below): from his perch
    // he reaches up to the low roof just over him, runs along under it and drops beyond it; a laser
    // on and off through a window high in the left wall shines out into nothing.
    {12, {Shot("Roof", Bottom, Ground, R::MoveFromGroundToCeil),
          Shot("Roof", Bottom, Ceil, R::MoveFromCeilToCeil),
          Shot("Ground", Above, Ceil, R::AttackFromCeilToGround), Dead("Enemy1", "hero")}},
    // The fighting enemies: a baton that stands (its reach is half the room: the jump goes through
    // it and lands beyond), and one on a ledge above the hero's start, reached from across the room.
    {13, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Baton1", "hero"),
          Shot("WallLeft", Right, Ground, R::AttackFromGroundToWall), Dead("Baton2", "hero")}},
    // The patrol walks over an inverted button: the shutter in the middle of the floor stands while
    // the baton is on the near side and lifts away while it is on the far side; the jump through
    // waits for that (at the start it lands against the shutter, in the baton's reach).
    {14, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Baton1", "hero")}},
    // An arm toilet walks a wooden bridge over a pit of spikes: the hop onto its near end breaks
    // it, out of the toilet's reach, and drops the toilet onto the spikes; once the planks are
    // gone, a jump across the pit through the baton beyond it (of four patrol points).
    {15, {Shot("Plank0", Above, Ground, R::MoveFromGroundToGround), Dead("ArmToilet1", "spikes"),
          Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Baton1", "hero")}},
    // The shields' pushes are shots of their own, each through the shield that gave it (spikes
    // line the ceiling of both shield rooms: the way up dies, see below).
    {16, {Shot("WallLeft", Right, Ground, R::AttackFromGroundToWall),
          Shot("WallLeft", Right, Air, R::MoveFromAirAfterRepel), Dead("ShieldLeft", "hero"),
          Shot("WallRight", Left, Wall, R::AttackFromWall),
          Shot("WallRight", Left, Air, R::MoveFromAirAfterRepel), Dead("ShieldRight", "hero")}},
    {17, {Shot("WallLeft", Right, Ground, R::AttackFromGroundToWall),
          Shot("WallLeft", Right, Air, R::MoveFromAirAfterRepel), Dead("ToiletLeft", "hero"),
          Shot("WallRight", Left, Wall, R::AttackFromWall),
          Shot("WallRight", Left, Air, R::MoveFromAirAfterRepel), Dead("ToiletRight", "hero")}},
    {18, {Shot("WallRight", Left, Ground, R::AttackFromGroundToWall),
          Shot("WallRight", Left, Air, R::MoveFromAirAfterRepel), Dead("Shield1", "hero"),
          Dead("Baton1", "hero")}},
    // A laser from a block under the ceiling cuts the room in two: the button behind the hero
    // raises a shutter under the beam, then one jump along the floor (through the beam it dies,
    // see below).
    {19, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround),
          Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy1", "hero"),
          Dead("Enemy2", "hero")}},
    // A crowd along the floor: one jump through all six, each kill within the streak's 2 s. The
    // last is an arm toilet on a long slow first leg toward the crowd, struck mid-walk.
    {20, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy1", "hero"), Dead("Enemy2", "hero"),
          Dead("Enemy3", "hero"), Dead("Enemy4", "hero"), Dead("Enemy5", "hero"), Dead("Enemy6", "hero")}},
    // A wall of flame parts the hero from a bomb thrower that a parapet hides him from on the
    // floor: hung from the ceiling he is seen, and his drop back to the floor meets the bomb
    // thrown at him and knocks it back onto its thrower.
    {21, {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil),
          Shot("Ground", Above, Ceil, R::MoveFromCeilToGround),
          Dead("Bomber", "bomb")}},
    // Beyond the flame a crate stands over a toilet: once the hero drops from the wall into the
    // thrower's sight, its bomb bursts on the crate and kills the toilet; his move up to the
    // ceiling knocks the next bomb back onto the thrower.
    {22, {Shot("Ground", Above, Wall, R::MoveFromWallToGround), Dead("Toilet", "bomb"),
          Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil), Dead("Bomber", "bomb")}},
    // The bomb toilet cannot see the hero behind the screen; hung from the ceiling he is seen,
    // and the bomb thrown at him goes off in the laser's beam beside its thrower.
    {23, {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil), Dead("BombToilet", "bomb")}},
    // A brute on a ledge by the left wall: the attack from the wall kicks the crate on the stand
    // into it, and the crate only shatters (boxes spare brutes); two touches throw the hero back to
    // the wall, and the third kills it.
    {24, {Shot("Ledge", Above, Wall, R::AttackFromWallToGround),
          Shot("WallRight", Left, Air, R::MoveFromAirAfterRepel),
          Shot("Ledge", Above, Wall, R::AttackFromWallToGround),
          Shot("WallRight", Left, Air, R::MoveFromAirAfterRepel),
          Shot("Ledge", Above, Wall, R::AttackFromWallToGround), Dead("Brute", "hero")}},
    // Over the flame by the ceiling onto the roof: the brute slaps at him, its shock wave
    // breaks the crate and kills the toilet under the roof and spares him on it; then three
    // touches from the roof and the walls.
    {25, {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil),
          Shot("Roof", Above, Ceil, R::MoveFromCeilToGround), Dead("Toilet", "shock wave"),
          Shot("WallRight", Left, Ground, R::AttackFromGroundToWall),
          Shot("WallLeft", Right, Air, R::MoveFromAirAfterRepel),
          Shot("WallRight", Left, Wall, R::AttackFromWall),
          Shot("WallLeft", Right, Air, R::MoveFromAirAfterRepel),
          Shot("WallRight", Left, Wall, R::AttackFromWall), Dead("Brute", "hero")}},
    // A patrolling brute runs at a hero who stands still on its floor: a beam from floor to ceiling
    // keeps him from it, so he hops down beside the laser while it walks away and waits, and its run
    // carries it through the beam.
    {26, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Brute", "laser")}},
    // The flying toilet sees the hero at once and dives at where he stands; he leaves for the wall
    // once it is on its way, and it bursts on the floor he left.
    {27, {Shot("WallLeft", Right, Ground, R::MoveFromGroundToWall), Dead("FlyToilet", "flying toilet")}},
    // Behind the low screen he is not seen. A hop back lets the toilet see his head over it, but its
    // dive at his feet meets the screen and it bursts there, out of his reach.
    {28, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("FlyToilet", "flying toilet")}},
    // The drop onto the button opens the trapdoor: the caged enemy falls in front of the saw toilet
    // walking away from the hero, and its saw kills it; then an attack through its back.
    {29, {Shot("Ground", Above, Ceil, R::MoveFromCeilToGround), Dead("Enemy1", "saw"),
          Shot("WallLeft", Right, Ground, R::AttackFromGroundToWall), Dead("SawToilet", "hero")}},
    // The last level asks for most of what came before. A shelf hides the hero from the flying
    // toilet above and a flame closes the floor: a hop back to the wall lets the toilet see him, and
    // its dive clips the shelf; up the wall, across the room through the baton on the step (knocking
    // the box beside it into the wall), and down through the saw toilet's back.
    {30, {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("FlyToilet", "flying toilet"),
          Shot("WallLeft", Right, Ground, R::MoveFromGroundToWall),
          Shot("WallRight", Left, Wall, R::AttackFromWall), Dead("Baton", "hero"),
          Shot("Ground", Above, Wall, R::AttackFromWallToGround), Dead("SawToilet", "hero")}},
};

std::string SolutionFile(int level) {
    return (fs::path(TETHER_CONTENT_DIR) / "solutions" / ("Level" + std::to_string(level) + ".json")).string();
}

void ExpectDesignedWin(const Played& p, const Design& d) {
    const ProgramRun& r = p.run;
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(p.won()) << r.output;
    EXPECT_FALSE(p.lost()) << r.output;
    EXPECT_TRUE(SameDecisions(ShotsAndDeaths(p.decisions), d.log)) << r.output;
    // The play itself is clean; what follows the win (the preload of a next level that may
    // not ship yet) is the flow's business. (The journal says it was won; the log's "Win" line
    // only marks where in the output that happened.)
    const size_t win = r.output.find("\nWin\n");
    EXPECT_EQ(r.output.substr(0, win).find("error:"), std::string::npos) << r.output;
}

}  // namespace

TEST(LevelSolutions, EveryShippedLevelHasASolutionAndADesign) {
    const fs::path levels = fs::path(TETHER_CONTENT_DIR) / "Levels";
    int shipped = 0;
    // Helpers number their levels apart until they are renumbered, so gaps are allowed.
    for (int level = 1; level <= 100; ++level) {
        if (!fs::exists(levels / ("Level" + std::to_string(level) + ".json"))) continue;
        EXPECT_TRUE(fs::exists(SolutionFile(level))) << "level " << level << " ships without a solution";
        bool designed = false;
        for (const Design& d : kDesigns) designed = designed || d.level == level;
        EXPECT_TRUE(designed) << "level " << level << " has no expected shots in this test";
        ++shipped;
    }
    EXPECT_GE(shipped, 5) << "the first five levels ship";
}

// The runs are seeded: enemies' pauses, variants and look-arounds are random, and a design names
// who dies of what (another seed may win the same level another way).
TEST(LevelSolutions, EveryShippedSolutionWinsItsLevelHeadless) {
    for (const Design& d : kDesigns) {
        // A returning player, and a first run, whose Play opens the tutorial first.
        for (bool firstRun : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(d.level) + (firstRun ? ", first run" : ", returning player"));
            testsupport::TempDir data;
            if (!firstRun) WriteReturningPlayerRecord(data.path());
            ExpectDesignedWin(PlayWithJournal("--headless --seed 1 --level " + std::to_string(d.level) + " --script " +
                                                  SolutionFile(d.level) + " --data-dir " + data.path().string(),
                                              data / "journal.jsonl"),
                              d);
        }
    }
}

// In a real window the frame time is whatever the machine gives; a scripted run still steps
// 1/60 s per frame, and world shots go through the live camera, so a 3:4 screen (whose camera the
// aspect-ratio fitter zooms) wins the same way.
TEST(LevelSolutions, EveryShippedSolutionWinsItsLevelInAWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A few levels at a time, each in its own window on one X server (X servers started side by
    // side race for their display numbers), with few drawing threads each: software drawing is
    // slow, and the whole suite runs beside it on the same cores.
    constexpr size_t kAtOnce = 10;
    testsupport::TempDir dir;
    std::string runs;
    size_t started = 0;
    for (const Design& d : kDesigns) {
        const fs::path data = dir.path() / ("level" + std::to_string(d.level));
        fs::create_directory(data);
        WriteReturningPlayerRecord(data);
        runs += "(LP_NUM_THREADS=1 " + std::string(TETHER_BINARY) + " --seed 1 --window 240x320 --screen 360x480 --level " +
                std::to_string(d.level) + " --script " + SolutionFile(d.level) + " --data-dir " + data.string() +
                " --journal " + (data / "journal.jsonl").string() + " > " + (data / "out").string() +
                " 2>&1; echo $? > " + (data / "status").string() + ") &\n";
        if (++started % kAtOnce == 0) runs += "wait\n";
    }
    const fs::path all = dir.path() / "all.sh";
    std::ofstream(all) << runs << "wait\n";
    const ProgramRun x = testsupport::RunShell("SDL_AUDIODRIVER=dummy timeout 900 xvfb-run -a -s '-screen 0 800x800x24' sh " +
                                               all.string());
    ASSERT_EQ(x.status, 0) << x.output;
    for (const Design& d : kDesigns) {
        SCOPED_TRACE("level " + std::to_string(d.level) + " in a window");
        const fs::path data = dir.path() / ("level" + std::to_string(d.level));
        Played p;
        std::ifstream out(data / "out");
        p.run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
        std::ifstream(data / "status") >> p.run.status;
        p.decisions = testsupport::ReadJournalFile(data / "journal.jsonl");
        ExpectDesignedWin(p, d);
    }
}

// The trap levels are a real choice: the way a player might try first (along the floor into the
// flame, straight at an enemy across a flame, onto the spikes or through the laser, straight at
// the enemy behind the pillar into the saw, up to the spiked ceiling between the shields) kills
// the hero and loses.
namespace {
// A returning player's run of the level, seeded: Play at frame 20, then the given script steps
// (a JSON list's items), quitting at quitFrame.
Played PlayReturning(int level, const std::string& steps, int quitFrame) {
    testsupport::TempDir data;
    WriteReturningPlayerRecord(data.path());
    const fs::path script = data.path() / "steps.json";
    std::ofstream(script) << R"({"steps": [{"frame": 20, "click": "UI/HomePanel/PlayButton"}, )" << steps
                          << R"(, {"frame": )" << quitFrame << R"(, "quit": true}]})";
    return PlayWithJournal("--headless --seed 1 --level " + std::to_string(level) + " --script " + script.string() +
                               " --data-dir " + data.path().string(),
                           data / "journal.jsonl");
}

void ExpectLost(const Played& p) {
    EXPECT_EQ(p.run.status, 0) << p.run.output;
    EXPECT_TRUE(p.lost()) << p.run.output;
    EXPECT_FALSE(p.won()) << p.run.output;
}
}  // namespace

TEST(LevelSolutions, TheWrongWayThroughATrapLevelKillsTheHero) {
    struct Case {
        int level;
        const char* shotAt;
        std::vector<Decision> log;
    };
    const Case cases[] = {
        {10, "[1.0, 0]", {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), HeroDead("flame")}},
        {11, "[2.75, 0.5]", {Shot("Pillar", Left, Ground, R::AttackFromGroundToWall), HeroDead("saw")}},
        {12, "[1.6, 0]", {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), HeroDead("spikes")}},
        {16, "[0, 5.6]", {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil), HeroDead("spikes")}},
        {17, "[0, 5.6]", {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil), HeroDead("spikes")}},
        {19, "[1.7, 0]", {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), HeroDead("laser")}},
        // Straight at the bomb thrower, or at the brute, across the wall of flame in front of it.
        {21, "[1.55, 0.9]", {Shot("Parapet", Left, Ground, R::AttackFromGroundToWall), HeroDead("flame")}},
        {25, "[1.45, 0.9]", {Shot("Post", Left, Ground, R::AttackFromGroundToWall), HeroDead("flame")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const Played p =
            PlayReturning(c.level, std::string(R"({"frame": 160, "shoot": {"at": )") + c.shotAt + "}}", 400);
        EXPECT_TRUE(SameDecisions(ShotsAndDeaths(p.decisions), c.log)) << p.run.output;
        ExpectLost(p);
    }
}

// A world shot aims from the hero's chest through its target whatever the press point (the drag
// starts from the aim's own anchor) and whatever the screen shape (the camera the fitter sizes).
TEST(LevelSolutions, AWorldShotHitsItsTargetFromAnyPressPointAndScreenShape) {
    struct Case {
        const char* press;
        const char* screen;
    };
    const Case cases[] = {{R"("hero")", "1080x1920"}, {"[200, 1500]", "1080x1920"}, {"[900, 100]", "1080x1920"},
                          {R"("hero")", "1200x1600"}, {"[100, 1500]", "1200x1600"}, {R"("hero")", "900x1600"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("press ") + c.press + " on " + c.screen);
        testsupport::TempDir data;
        WriteReturningPlayerRecord(data.path());
        const fs::path script = data.path() / "shot.json";
        std::ofstream(script) << R"({"steps": [{"frame": 20, "click": "UI/HomePanel/PlayButton"},
                                    {"frame": 160, "shoot": {"at": "Ground/Top", "offset": [1.9, 0], "press": )"
                              << c.press << R"(}}, {"frame": 460, "quit": true}]})";
        const Played p = PlayWithJournal("--headless --level 1 --screen " + std::string(c.screen) + " --script " +
                                             script.string() + " --data-dir " + data.path().string(),
                                         data / "journal.jsonl");
        EXPECT_TRUE(SameDecisions(ShotsAndDeaths(p.decisions),
                                  {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), Dead("Enemy1", "hero"),
                                   Dead("Enemy2", "hero")}))
            << p.run.output;
        EXPECT_TRUE(p.won()) << p.run.output;
    }
}

// The later levels can be lost by a plain wrong shot too: hopping through a laser, landing inside
// a brute's reach while it can slap, hanging where nothing screens a flying toilet's dive, meeting a
// saw toilet from the front, or jumping along a floor that a flame closes.
TEST(LevelSolutions, APlainWrongShotLosesALateLevel) {
    struct Case {
        const char* what;
        int level;
        const char* shots;  // script steps after Play
        std::vector<Decision> log;  // up to the hero's death
    };
    const Case cases[] = {
        // Low along the floor, the beam starts inside his body: it kills him all the same.
        {"26: a hop past the laser dies in its beam", 26, R"({"frame": 170, "shoot": {"at": [0.2, 0]}})",
         {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), HeroDead("laser")}},
        {"26: the hop beside the laser comes once the brute is there", 26, R"({"frame": 370, "shoot": {"at": [1.15, 0]}})",
         {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), HeroDead("shock wave")}},
        {"28: up to the ceiling, where nothing screens the dive", 28, R"({"frame": 160, "shoot": {"at": [0.5, 5.6]}})",
         {Shot("Ceil", Bottom, Ground, R::MoveFromGroundToCeil), HeroDead("flying toilet")}},
        {"29: the attack once the saw toilet has turned back meets its saw", 29,
         R"({"frame": 150, "shoot": {"at": [1.6, 0]}}, {"frame": 560, "shoot": {"at": "DynamicObjects/SawToilet"}})",
         {Shot("Ground", Above, Ceil, R::MoveFromCeilToGround), Dead("Enemy1", "saw"),
          Shot("WallLeft", Right, Ground, R::AttackFromGroundToWall), HeroDead("saw")}},
        {"30: along the floor into the flame", 30, R"({"frame": 160, "shoot": {"at": [0.6, 0]}})",
         {Shot("Ground", Above, Ground, R::MoveFromGroundToGround), HeroDead("flame")}},
        {"30: up the wall before the toilet has dived", 30, R"({"frame": 160, "shoot": {"at": [-2.2, 2.1]}})",
         {Shot("WallLeft", Right, Ground, R::MoveFromGroundToWall), HeroDead("flying toilet")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = PlayReturning(c.level, c.shots, 1500);
        // A flying toilet dies in its own blast after the hero; the order up to his death counts.
        std::vector<Decision> log = ShotsAndDeaths(p.decisions);
        if (log.size() > c.log.size()) log.resize(c.log.size());
        EXPECT_TRUE(SameDecisions(log, c.log)) << p.run.output;
        ExpectLost(p);
    }
}

TEST(LevelSolutions, ABrokenScriptStopsTheRunNamingTheFileAndField) {
    testsupport::TempDir dir;
    const fs::path script = dir.path() / "broken.json";
    std::ofstream(script) << R"({"steps": [{"frame": 3, "press": [10]}]})";
    const ProgramRun r = Tether("--headless --frames 5 --script " + script.string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(script.string() + ": steps[0].press: expected [x, y]"), std::string::npos) << r.output;
}

// A landing in a standing baton enemy's reach loses the level; retry from the lose panel
// plays the level again from its start, and at the second loss a revive puts the hero back with
// the enemies as they were, and the level is won.
TEST(LevelSolutions, ALevelLostByAStrikeIsRetriedRevivedAndWon) {
    testsupport::TempDir data;
    WriteReturningPlayerRecord(data.path());
    const std::string script = (fs::path(TETHER_SOURCE_DIR) / "tests/fixtures/scripts/Level13LoseRetryRevive.json").string();
    const Played p = PlayWithJournal("--headless --seed 1 --level 13 --script " + script + " --data-dir " +
                                         data.path().string(),
                                     data / "journal.jsonl");
    EXPECT_EQ(p.run.status, 0) << p.run.output;
    const std::vector<Decision> expected = {
        Dead("Baton1", "hero"), HeroDead("BatonEnemy"), Decision::Lose(),
        // Retry: both enemies are back.
        Dead("Baton1", "hero"), HeroDead("BatonEnemy"), Decision::Lose(),
        // Revive: the hero is back, the first enemy stays dead.
        Dead("Baton2", "hero"), Decision::Win()};
    EXPECT_TRUE(SameDecisions(testsupport::Only(p.decisions, {Decision::Kind::Death, Decision::Kind::Lose,
                                                              Decision::Kind::Win}),
                              expected))
        << p.run.output;
    EXPECT_EQ(testsupport::Count(p.decisions, Decision::Kind::Shot), 6) << p.run.output;
}
