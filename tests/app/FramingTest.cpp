// What the camera shows of a level, measured in the game: the cast's heights, the room's box and
// the interface drawn over the room's interior, on small levels made for the purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Framing.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The shipped content with one level of our own as level 1.
struct OneLevel {
    testsupport::TempDir content;
    explicit OneLevel(const std::string& pieces, const std::string& lens = "") {
        for (auto& entry : fs::directory_iterator(TETHER_CONTENT_DIR))
            if (entry.path().filename() != "Levels")
                fs::copy(entry.path(), content / entry.path().filename().string(), fs::copy_options::recursive);
        fs::create_directory(content / "Levels");
        testsupport::WriteFile(content / "Levels/Level1.json",
                               R"({ "name": "Level1", "components": [{ "type": "Level" })" + lens + R"(],
                                  "children": [)" + pieces + R"(,
                                    { "name": "DynamicObjects", "components": [{ "type": "DynamicObjects" }], "children": [
                                      { "template": "Characters/Hero", "name": "Hero", "position": [-1.5, 0, 0] },
                                      { "template": "Characters/BatonEnemy", "name": "Baton", "position": [0, 0, 0] },
                                      { "template": "Characters/ArmToiletEnemy", "name": "Toilet", "position": [1.5, 0, 0] }
                                    ] } ] })");
    }
    ShapeFraming Measure(const ScreenShape& shape) const {
        Options o;
        o.contentDir = content.path().string();
        o.seed = 1;  // the same idle variants in every run, so heights compare across runs
        return MeasureFraming(o, 1, shape);
    }
};

// A room of the given inner half width and inner height, with walls and slabs 0.5 thick.
std::string Room(float halfWidth, float height) {
    const std::string w = std::to_string(2 * halfWidth + 1), x = std::to_string(halfWidth + 0.25f);
    const std::string wallY = std::to_string(height / 2), wallH = std::to_string(height + 1);
    return R"({ "template": "Pieces/Ground", "position": [0, -0.25, 0], "scale": [)" + w + R"(, 0.5, 2] },
              { "template": "Pieces/Wall", "name": "WallLeft", "position": [-)" + x + ", " + wallY + R"(, 0], "scale": [0.5, )" +
           wallH + R"(, 2] },
              { "template": "Pieces/Wall", "name": "WallRight", "position": [)" + x + ", " + wallY + R"(, 0], "scale": [0.5, )" +
           wallH + R"(, 2] },
              { "template": "Pieces/Ceil", "position": [0, )" + std::to_string(height + 0.25f) + R"(, 0], "scale": [)" + w +
           R"(, 0.5, 2] })";
}

const ScreenShape kTall{1080, 1920, "9:16"};
const ScreenShape kNarrow{1080, 2520, "9:21"};

bool Lists(const ShapeFraming& f, const std::string& element) {
    return std::find(f.overlaps.begin(), f.overlaps.end(), element) != f.overlaps.end();
}

}  // namespace

TEST(Framing, MeasuresTheCastAndTheRoomAndFindsTheInterfaceOverTheRoom) {
    struct Case {
        const char* what;
        std::string pieces;
        ScreenShape shape;
        bool whole;
        bool labelOver;  // the level label, on the home screen and in play
    };
    const Case cases[] = {
        {"a room between the bands", Room(2, 5), kTall, true, false},
        {"a ceiling up in the top band", Room(2, 7.2f), kTall, true, true},
        {"a room wider than a narrow phone", Room(2.5f, 5), kNarrow, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OneLevel level(c.pieces);
        const ShapeFraming f = level.Measure(c.shape);
        ASSERT_TRUE(f.measured);
        EXPECT_EQ(f.roomWhole, c.whole);
        EXPECT_EQ(Lists(f, "HomePanel/LevelLabel"), c.labelOver);
        EXPECT_EQ(Lists(f, "InGamePanel/LevelLabel"), c.labelOver);
        EXPECT_FALSE(Lists(f, "HomePanel/TapArea")) << "a transparent element draws nothing";
        // The smallest of the cast is the toilet, measured without what it holds.
        EXPECT_EQ(f.smallestEnemy, "Toilet");
        EXPECT_GT(f.heroShare, f.smallestEnemyShare);
        EXPECT_GT(f.roomShare, 0.2);
        EXPECT_LE(f.roomShare, 1.0);
    }
}

TEST(Framing, TheFiguresSeeTheLevelsOwnLens) {
    const std::string room = Room(2, 5);
    const ShapeFraming rig = OneLevel(room).Measure(kTall);
    // Twice the rig's size (6.3 less the 9:16 change of 1) halves every height on screen.
    const ShapeFraming wide =
        OneLevel(room, R"(, { "type": "LevelCamera", "center": [0, 2.45], "orthographicSize": 11.6 })").Measure(kTall);
    ASSERT_TRUE(rig.measured && wide.measured);
    EXPECT_NEAR(wide.heroShare, rig.heroShare / 2, 0.002);
    EXPECT_NEAR(wide.smallestEnemyShare, rig.smallestEnemyShare / 2, 0.002);
    EXPECT_NEAR(wide.roomShare, rig.roomShare / 4, 0.002);
}
