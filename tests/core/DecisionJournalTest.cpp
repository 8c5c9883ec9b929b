/*
 * Takes sample decisions through their log lines and their JSON form and back, feeds the JSON
 * reader entries it must refuse, and records into a world while a listener records in turn. The
 * first test pairs the samples with their expected lines by index, so both lists must keep the
 * same order and length. The last test reaches the journal through its world and holds three
 * things against each other: the stored entries, what the listeners heard and what was logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DecisionJournal.h"
#include "platform/log.h"
#include "platform/world.h"

namespace {

// The samples must all differ from one another under SameAs, as the first test compares each with
// all the others. The two deaths cover a named cause and an empty one, which is logged as
// "unknown", and both values of the hero flag.
const Decision kEveryKind[] = {
    Decision::Miss(),
    Decision::Shot("WallRight", PositionType::Left, PlaceType::Air, "MoveFromAir"),
    Decision::NoRun("Ceil", PositionType::Bottom, PlaceType::Ceil, "MoveFromCeilToCeil", "not the ceiling he hangs from"),
    Decision::Death("Enemy1", "hero", false),
    Decision::Death("Hero", "", true),
    Decision::Win(),
    Decision::Lose(),
};

}  // namespace

TEST(DecisionJournal, EveryKindLogsItsLinesAndComesBackFromItsJson) {
    const std::vector<std::vector<std::string>> lines = {
        {"Shot: miss"},
        {"Shot: WallRight Left from Air -> MoveFromAir"},
        {"Shot: Ceil Bottom from Ceil -> MoveFromCeilToCeil", "Shot: no run (not the ceiling he hangs from)"},
        {"Dead: Enemy1 by hero"},
        {"Dead: Hero by unknown"},
        {"Win"},
        {"Lose"},
    };
    for (size_t i = 0; i < std::size(kEveryKind); ++i) {
        Decision d = kEveryKind[i];
        // Frame and time are varied by index, 40 with 0 s up to 46 with 3 s, so a value lost or
        // swapped on the way through JSON shows up.
        d.frame = 40 + static_cast<int64_t>(i);
        d.time = 0.5 * static_cast<double>(i);
        SCOPED_TRACE(ToString(d));
        EXPECT_EQ(d.LogLines(), lines[i]);
        std::string error;
        // Dumping and parsing again sends the entry through real text, not just through a JSON
        // value in memory.
        const auto back = Decision::FromJson(nlohmann::json::parse(d.ToJson().dump()), error);
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(back->SameAs(d));
        EXPECT_EQ(back->frame, d.frame);
        EXPECT_DOUBLE_EQ(back->time, d.time);
        for (size_t j = 0; j < std::size(kEveryKind); ++j)
            if (j != i) {
                EXPECT_FALSE(d.SameAs(kEveryKind[j])) << ToString(kEveryKind[j]);
            }
    }
}

TEST(DecisionJournal, AnEntryItCannotReadNamesTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each object here is valid up to the one field named beside it, so the error can be pinned to
    // that field. A "no run" shot, for example, carries everything a run does and lacks only its
    // reason.
    const Case cases[] = {
        {R"([1, 2])", "entry"},
        {R"({"time": 0, "kind": "win"})", "frame"},
        {R"({"frame": 1, "time": 0, "kind": "jump"})", "kind"},
        {R"({"frame": 1, "time": 0, "kind": "shot", "outcome": "maybe"})", "outcome"},
        {R"({"frame": 1, "time": 0, "kind": "shot", "outcome": "run", "surface": "Ground", "side": "Up",
             "place": "Ground", "routine": "MoveFromGroundToGround"})", "side"},
        {R"({"frame": 1, "time": 0, "kind": "shot", "outcome": "no run", "surface": "Ground", "side": "Above",
             "place": "Ground", "routine": "MoveFromGroundToGround"})", "reason"},
        {R"({"frame": 1, "time": 0, "kind": "death", "victim": "Hero", "cause": "saw", "hero": "yes"})", "hero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(Decision::FromJson(nlohmann::json::parse(c.json), error));
        // rfind with position 0 is a starts-with test. The colon is part of the match, so a longer
        // field name that merely begins the same way does not pass.
        EXPECT_EQ(error.rfind(std::string(c.field) + ": ", 0), 0u) << error;
    }
}

TEST(DecisionJournal, RecordStampsTheFrameLogsAndTellsListenersInOrderEvenWhenOneRecordsInTurn) {
    engine::World w;
    engine::World other;
    DecisionJournal& journal = DecisionJournal::Of(w);
    std::vector<std::string> heard;
    // This listener calls Record from inside Record. A win is not a death, so the nesting stops
    // after one step.
    journal.AddListener([&](const Decision& d) {
        heard.push_back("first: " + ToString(d));
        // The death of the last enemy decides the attempt within the same call.
        if (d.IsDeath()) journal.Record(w, Decision::Win());
    });
    journal.AddListener([&](const Decision& d) { heard.push_back("second: " + ToString(d)); });
    engine::LogCapture log;
    // Frames pass before the first entry, so that the stamp is compared with a frame count that
    // has moved on.
    w.Frame(1.0f / 60.0f);
    w.Frame(1.0f / 60.0f);
    journal.Record(w, Decision::Death("Enemy1", "laser", false));

    ASSERT_EQ(journal.entries().size(), 2u);
    // The decision compared with was never recorded and has no stamp, so the frame is checked on
    // its own below.
    EXPECT_TRUE(journal.entries()[0].SameAs(Decision::Death("Enemy1", "laser", false)));
    EXPECT_EQ(journal.entries()[0].frame, w.time().frameCount);
    EXPECT_TRUE(journal.entries()[1].SameAs(Decision::Win()));
    // The second listener hears the death before anyone hears the win. Passing the nested entry on
    // at once would have put "second: Win" ahead of "second: Dead".
    EXPECT_EQ(heard, (std::vector<std::string>{"first: Dead: Enemy1 by laser", "second: Dead: Enemy1 by laser",
                                               "first: Win", "second: Win"}))
        << "every listener hears the entries in the journal's order";
    // One line for each entry, however many listeners there are.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Dead: Enemy1 by laser") << "the log is written from the journal";
    EXPECT_EQ(log.lines()[1].text, "Win");
    EXPECT_TRUE(DecisionJournal::Of(other).entries().empty()) << "each world keeps its own";
}
