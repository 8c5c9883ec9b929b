// The game's decisions as tests read them: from a world's DecisionJournal, or from the journal a
// run of the game program writes with --journal FILE; and typed expectations to compare them with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "characters/HeroRoutine.h"
#include "core/DecisionJournal.h"
#include "platform/world.h"

namespace testsupport {

// A shot that starts its routine, a shot that starts none (why, in reason), a death.
inline Decision Shot(const std::string& surface, PositionType side, PlaceType place, Characters::HeroRoutine routine) {
    return Decision::Shot(surface, side, place, std::string(Characters::ToString(routine)));
}
inline Decision NoRun(const std::string& surface, PositionType side, PlaceType place, Characters::HeroRoutine routine,
                      std::string_view reason) {
    return Decision::NoRun(surface, side, place, std::string(Characters::ToString(routine)), std::string(reason));
}
inline Decision Dead(const std::string& victim, const std::string& cause) { return Decision::Death(victim, cause, false); }
// The hero's death (his object is named "Hero" in every level).
inline Decision HeroDead(const std::string& cause) { return Decision::Death("Hero", cause, true); }

// The journal file of a run, entry by entry; a line it cannot read fails the test.
inline std::vector<Decision> ReadJournalFile(const std::filesystem::path& file) {
    std::vector<Decision> out;
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::string error;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        auto d = Decision::FromJson(j, error);
        if (!d) {
            ADD_FAILURE() << file.string() << ":" << n << ": " << (j.is_discarded() ? "not JSON" : error) << ": " << line;
            continue;
        }
        out.push_back(*d);
    }
    return out;
}

inline std::vector<Decision> Decisions(engine::World& world) { return DecisionJournal::Of(world).entries(); }

inline std::vector<Decision> Only(const std::vector<Decision>& all, std::initializer_list<Decision::Kind> kinds) {
    std::vector<Decision> out;
    for (const Decision& d : all)
        for (Decision::Kind k : kinds)
            if (d.kind == k) out.push_back(d);
    return out;
}
inline std::vector<Decision> ShotsAndDeaths(const std::vector<Decision>& all) {
    return Only(all, {Decision::Kind::Shot, Decision::Kind::Death});
}
inline bool Contains(const std::vector<Decision>& all, const Decision& d) {
    for (const Decision& x : all)
        if (x.SameAs(d)) return true;
    return false;
}
inline int Count(const std::vector<Decision>& all, Decision::Kind kind) {
    int n = 0;
    for (const Decision& d : all) n += d.kind == kind ? 1 : 0;
    return n;
}

// The decisions a world takes from now on (tests that act and then look at what was decided).
class JournalSince {
public:
    explicit JournalSince(engine::World& world)
        : _world(&world), _from(DecisionJournal::Of(world).entries().size()) {}
    std::vector<Decision> entries() const {
        const auto& all = DecisionJournal::Of(*_world).entries();
        return std::vector<Decision>(all.begin() + static_cast<std::ptrdiff_t>(std::min(_from, all.size())), all.end());
    }
    bool Has(const Decision& d) const { return Contains(entries(), d); }
    int Count(const Decision& d) const {
        int n = 0;
        for (const Decision& x : entries()) n += x.SameAs(d) ? 1 : 0;
        return n;
    }
    int Count(Decision::Kind kind) const { return testsupport::Count(entries(), kind); }
    // A shot that met nothing.
    bool HasMiss() const { return Has(Decision::Miss()); }
    // A shot that met a surface and started no run (for that reason, when one is given).
    bool HasNoRun(std::string_view reason = {}) const {
        for (const Decision& d : entries())
            if (d.IsShot() && d.outcome == Decision::Outcome::NoRun && (reason.empty() || d.reason == reason)) return true;
        return false;
    }
    // The deaths of one character, whatever the cause.
    int DeathsOf(const std::string& victim) const {
        int n = 0;
        for (const Decision& d : entries()) n += d.IsDeath() && d.victim == victim ? 1 : 0;
        return n;
    }

private:
    engine::World* _world;
    size_t _from;
};

inline std::string Describe(const std::vector<Decision>& all) {
    std::string out;
    for (const Decision& d : all) out += "\n  " + ToString(d);
    return out.empty() ? "\n  (none)" : out;
}

// The same decisions in the same order (frames and times aside).
inline ::testing::AssertionResult SameDecisions(const std::vector<Decision>& actual, const std::vector<Decision>& expected) {
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i) same = actual[i].SameAs(expected[i]);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "decisions:" << Describe(actual) << "\nexpected:" << Describe(expected);
}

}  // namespace testsupport
