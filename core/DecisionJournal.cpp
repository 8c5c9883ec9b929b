/*
 * Makes, compares, prints and stores decisions: shots, deaths, wins and losses. The comparison,
 * log and JSON code branches on the kind, so a new kind or field has to be carried through all of
 * them. Record stamps a decision with the world's frame and time, logs it, appends it to the
 * journal and hands it to the listeners in the order of recording.
 */
#include "core/DecisionJournal.h"

#include "platform/log.h"
#include "platform/world.h"

namespace {

// These words are also the stored form: FromJson compares against the same literals, so a word
// changed here must change there too.
const char* KindName(Decision::Kind k) {
    switch (k) {
        case Decision::Kind::Shot: return "shot";
        case Decision::Kind::Death: return "death";
        case Decision::Kind::Win: return "win";
        case Decision::Kind::Lose: return "lose";
    }
    return "?";
}

const char* OutcomeName(Decision::Outcome o) {
    switch (o) {
        case Decision::Outcome::Miss: return "miss";
        case Decision::Outcome::NoRun: return "no run";
        case Decision::Outcome::Run: return "run";
    }
    return "?";
}

// Turns a name into its enumerator by position, which holds only for enums whose values count up
// from 0 in the order of EnumNames. Without a match, out keeps its value.
template <class E>
bool EnumFrom(const std::string& name, E& out) {
    auto names = engine::EnumNames<E>::get();
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

}  // namespace

Decision Decision::Shot(std::string surface, PositionType side, PlaceType place, std::string routine) {
    Decision d;
    d.kind = Kind::Shot;
    d.outcome = Outcome::Run;
    d.surface = std::move(surface);
    d.side = side;
    d.place = place;
    d.routine = std::move(routine);
    return d;
}

Decision Decision::NoRun(std::string surface, PositionType side, PlaceType place, std::string routine,
                         std::string reason) {
    // Shot sets the outcome to Run, so the outcome must be overwritten after this call.
    Decision d = Shot(std::move(surface), side, place, std::move(routine));
    d.outcome = Outcome::NoRun;
    d.reason = std::move(reason);
    return d;
}

// Sets no field, so Decision's default values are what make a miss; changing those defaults
// changes this result.
Decision Decision::Miss() { return Decision{}; }

Decision Decision::Death(std::string victim, std::string cause, bool hero) {
    Decision d;
    d.kind = Kind::Death;
    d.victim = std::move(victim);
    // An empty cause is replaced so that the log line still names something, as in "by unknown".
    d.cause = cause.empty() ? "unknown" : std::move(cause);
    d.hero = hero;
    return d;
}

Decision Decision::Win() {
    Decision d;
    d.kind = Kind::Win;
    return d;
}

Decision Decision::Lose() {
    Decision d;
    d.kind = Kind::Lose;
    return d;
}

// Compares what was decided and not when: frame and time are left out, so the same shot at frames
// 10 and 90 counts as equal.
bool Decision::SameAs(const Decision& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Shot:
            if (outcome != o.outcome) return false;
            // Two misses are equal whatever their other fields hold, since a miss has no surface
            // or routine to speak of.
            return outcome == Outcome::Miss ||
                   (surface == o.surface && side == o.side && place == o.place && routine == o.routine &&
                    reason == o.reason);
        case Kind::Death: return victim == o.victim && cause == o.cause && hero == o.hero;
        case Kind::Win:
        case Kind::Lose: return true;
    }
    return false;
}

std::vector<std::string> Decision::LogLines() const {
    switch (kind) {
        case Kind::Shot:
            if (outcome == Outcome::Miss) return {"Shot: miss"};
            // A shot without a run gives two lines: the one a run would give, then the reason.
            if (outcome == Outcome::NoRun)
                return {"Shot: " + surface + " " + ::ToString(side) + " from " + ::ToString(place) + " -> " + routine,
                        "Shot: no run (" + reason + ")"};
            return {"Shot: " + surface + " " + ::ToString(side) + " from " + ::ToString(place) + " -> " + routine};
        case Kind::Death: return {"Dead: " + victim + " by " + cause};
        case Kind::Win: return {"Win"};
        case Kind::Lose: return {"Lose"};
    }
    return {};
}

nlohmann::json Decision::ToJson() const {
    nlohmann::json j = {{"frame", frame}, {"time", time}, {"kind", KindName(kind)}};
    if (kind == Kind::Shot) {
        j["outcome"] = OutcomeName(outcome);
        if (outcome != Outcome::Miss) {
            j["surface"] = surface;
            // Side and place are stored by name and read back through EnumFrom, so ToString and
            // EnumNames must agree on the names.
            j["side"] = ::ToString(side);
            j["place"] = ::ToString(place);
            j["routine"] = routine;
        }
        if (outcome == Outcome::NoRun) j["reason"] = reason;
    } else if (kind == Kind::Death) {
        j["victim"] = victim;
        j["cause"] = cause;
        j["hero"] = hero;
    }
    return j;
}

// Checks the fields in a fixed order and stops at the first bad one, leaving "field: what" in
// error. On success error is not touched, and extra fields are ignored.
std::optional<Decision> Decision::FromJson(const nlohmann::json& j, std::string& error) {
    auto fail = [&](const char* field, const char* what) {
        error = std::string(field) + ": " + what;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("entry", "expected an object");
    // A missing field and one that is not a text both give false, with out unchanged.
    auto text = [&](const char* field, std::string& out) {
        auto it = j.find(field);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    Decision d;
    auto frame = j.find("frame");
    auto time = j.find("time");
    // A frame written as 12.0 is refused because JSON reads it as a floating-point number, while
    // time takes both 3 and 3.5.
    if (frame == j.end() || !frame->is_number_integer()) return fail("frame", "expected a whole number");
    if (time == j.end() || !time->is_number()) return fail("time", "expected a number");
    d.frame = frame->get<int64_t>();
    d.time = time->get<double>();
    std::string kind;
    if (!text("kind", kind)) return fail("kind", "expected a text");
    if (kind == "shot") {
        d.kind = Kind::Shot;
        std::string outcome;
        if (!text("outcome", outcome)) return fail("outcome", "expected a text");
        // The outcome keeps its default, as in Miss(). The remaining shot fields are not asked
        // for, because ToJson does not write them for a miss.
        if (outcome == "miss") return d;
        if (outcome != "run" && outcome != "no run") return fail("outcome", "expected miss, no run or run");
        d.outcome = outcome == "run" ? Outcome::Run : Outcome::NoRun;
        std::string side, place;
        if (!text("surface", d.surface)) return fail("surface", "expected a text");
        if (!text("side", side) || !EnumFrom(side, d.side)) return fail("side", "expected Left, Right, Bottom or Above");
        if (!text("place", place) || !EnumFrom(place, d.place)) return fail("place", "expected Ground, Wall, Ceil or Air");
        if (!text("routine", d.routine)) return fail("routine", "expected a text");
        // The reason is required only for "no run"; a run that carries one has it ignored.
        if (d.outcome == Outcome::NoRun && !text("reason", d.reason)) return fail("reason", "expected a text");
    } else if (kind == "death") {
        d.kind = Kind::Death;
        if (!text("victim", d.victim)) return fail("victim", "expected a text");
        if (!text("cause", d.cause)) return fail("cause", "expected a text");
        auto hero = j.find("hero");
        if (hero == j.end() || !hero->is_boolean()) return fail("hero", "expected true or false");
        d.hero = hero->get<bool>();
    } else if (kind == "win") {
        d.kind = Kind::Win;
    } else if (kind == "lose") {
        d.kind = Kind::Lose;
    } else {
        return fail("kind", "expected shot, death, win or lose");
    }
    return d;
}

DecisionJournal& DecisionJournal::Of(engine::World& world) { return world.Context<DecisionJournal>(); }

void DecisionJournal::Record(engine::World& world, Decision decision) {
    // The stamp overwrites any frame and time the caller had set.
    decision.frame = world.time().frameCount;
    decision.time = world.time().time;
    for (const std::string& line : decision.LogLines()) engine::Log::Info(line);
    _entries.push_back(std::move(decision));
    // A listener may record in its turn: that entry waits until every listener has heard this one.
    if (_notifying) return;
    // If listener A records entry 2 while hearing entry 1, the inner call only logs and appends
    // it. Listener B then hears entry 1, and the loop goes on to give entry 2 to both, so all hear
    // the same order.
    _notifying = true;
    while (_heard < _entries.size()) {
        // _heard moves on before the listeners run, so no entry is handed out twice.
        const Decision next = _entries[_heard++];  // a copy: recording moves the entries
        for (size_t i = 0; i < _listeners.size(); ++i) _listeners[i](next);
    }
    _notifying = false;
}

// Joins the log lines into one text, so a shot without a run reads as its two lines with " / "
// between them.
std::string ToString(const Decision& d) {
    std::string out;
    for (const std::string& line : d.LogLines()) out += (out.empty() ? "" : " / ") + line;
    return out;
}
