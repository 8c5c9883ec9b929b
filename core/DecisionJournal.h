// The game's decisions in one world, in the order they were taken: each shot (what the web ray
// met, from where, the routine chosen or why none runs, or that it met nothing), each death (who,
// and of what) and each attempt's win or loss. The log lines ("Shot: ...", "Dead: <name> by
// <cause>", "Win", "Lose") are written from the entries: the log is one view of the journal, and
// the level tests, the level report and tools read the entries, never the text.
//
// Rules callers rely on:
// - Record stamps the entry with the world's frame count and scaled time, logs its lines, appends
//   it, then tells each listener, in the order they were added. A listener that records in its
//   turn is told of that entry after every listener has heard the one before: all of them hear
//   the entries in the journal's order.
// - Entries stay as recorded while the world lives: a retry or the next level goes on appending.
// - ToJson gives one object per entry (what `tether --journal FILE` writes, one line each);
//   FromJson reads it back and names the field it cannot read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"

namespace engine {
class World;
}

struct Decision {
    enum class Kind { Shot, Death, Win, Lose };
    // Miss: the web ray met no surface. NoRun: it met one, but the routine chosen finds nothing to
    // do (reason says why) and the hero stands. Run: the routine moves him.
    enum class Outcome { Miss, NoRun, Run };

    Kind kind = Kind::Shot;
    int64_t frame = 0;  // the world's frame count when it was taken
    double time = 0;    // scaled game time, seconds

    // A shot.
    Outcome outcome = Outcome::Miss;
    std::string surface;  // the name of the object met (NoRun, Run)
    PositionType side = PositionType::Left;
    PlaceType place = PlaceType::Ground;  // where the hero counted as standing
    std::string routine;                  // the hero's routine, by name
    std::string reason;                   // NoRun

    // A death.
    std::string victim;  // the character's object name
    std::string cause;   // the hazard that named itself, "unknown" when none did
    bool hero = false;   // the victim is the hero

    static Decision Shot(std::string surface, PositionType side, PlaceType place, std::string routine);
    static Decision NoRun(std::string surface, PositionType side, PlaceType place, std::string routine,
                          std::string reason);
    static Decision Miss();
    static Decision Death(std::string victim, std::string cause, bool hero);
    static Decision Win();
    static Decision Lose();

    bool IsShot() const { return kind == Kind::Shot; }
    bool IsDeath() const { return kind == Kind::Death; }
    // The same decision, whenever it was taken (frame and time aside).
    bool SameAs(const Decision& o) const;

    // The log lines of this decision, one or two (a shot that starts no run says why on a second).
    std::vector<std::string> LogLines() const;
    nlohmann::json ToJson() const;
    static std::optional<Decision> FromJson(const nlohmann::json& j, std::string& error);
};

class DecisionJournal {
public:
    using Listener = std::function<void(const Decision&)>;

    static DecisionJournal& Of(engine::World& world);

    void Record(engine::World& world, Decision decision);
    const std::vector<Decision>& entries() const { return _entries; }
    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }

private:
    std::vector<Decision> _entries;
    std::vector<Listener> _listeners;
    size_t _heard = 0;  // entries every listener has been told of
    bool _notifying = false;
};

// "Shot: ..." and the rest, as a test failure or a report shows them: one line per decision.
std::string ToString(const Decision& d);
