/*
 * Turns the saved player record into JSON and back, repairing whatever it cannot use instead of
 * refusing the whole record. FromJson starts from Initial() and hands the object to a Reader,
 * whose read methods overwrite one field each and append a Problem for whatever they reject. A
 * field that is missing or of the wrong kind therefore keeps its first-start value. Fields are
 * read in a fixed order because the skin in use is checked against the unlocked list once both are
 * known. ToJson writes the same keys that FromJson looks up, so a key renamed on one side only
 * would read back as missing.
 */
#include "core/GameData.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/json_text.h"

// Only the skin list needs setting, since the other fields take their defaults from the member
// initialisers.
GameData GameData::Initial() {
    GameData d;
    d.UnlockSkins = {1};
    return d;
}

nlohmann::json GameData::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    j["Coins"] = Coins;
    j["FirstTouchDateTime"] = FirstTouchDateTime.ToString();
    j["CurrentLevelId"] = CurrentLevelId;
    j["SkinId"] = SkinId;
    j["UnlockSkins"] = UnlockSkins;
    j["CloseTutorial"] = CloseTutorial;
    j["MusicEnable"] = MusicEnable;
    j["SoundEnable"] = SoundEnable;
    j["VibrateEnable"] = VibrateEnable;
    j["Rated"] = Rated;
    return j;
}

namespace {

// True when the JSON number fits an int32_t, so that a later get<int32_t>() cannot cut it.
// Fractional numbers fail, even 5.0. Unsigned values are compared as uint64_t first:
// 18446744073709551615 read as int64_t would turn into -1 and pass.
bool isInt32(const nlohmann::json& v) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    auto x = v.get<int64_t>();
    return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max();
}

// Reads single fields of one stored object. It keeps references to the JSON and the problem list,
// so both must outlive it.
class Reader {
public:
    Reader(const nlohmann::json& j, std::vector<GameData::Problem>& problems) : _j(j), _problems(problems) {}

    void problem(const char* field, std::string message) { _problems.push_back({field, std::move(message)}); }

    // An int field with a lowest and a highest allowed value; outside them the field is clamped.
    void readInt(const char* field, int32_t& out, int32_t lowest,
                 int32_t highest = std::numeric_limits<int32_t>::max()) {
        // out must hold the default on entry: the messages quote it, and the early returns leave
        // it in place. A whole number outside the range is clamped rather than replaced by the
        // default, so Coins stored as -5 becomes 0 with one problem reported.
        auto it = _j.find(field);
        if (it == _j.end()) return problem(field, "missing, the default " + std::to_string(out) + " is used");
        if (!isInt32(*it))
            return problem(field, "expected a whole number, found " + engine::jsontext::Excerpt(*it) + "; the default " +
                                      std::to_string(out) + " is used");
        auto v = it->get<int32_t>();
        if (v < lowest) {
            problem(field, std::to_string(v) + " is below " + std::to_string(lowest) + "; " + std::to_string(lowest) +
                               " is used");
            v = lowest;
        }
        if (v > highest) {
            problem(field, std::to_string(v) + " is above " + std::to_string(highest) + "; " + std::to_string(highest) +
                               " is used");
            v = highest;
        }
        out = v;
    }

    void readBool(const char* field, bool& out) {
        auto it = _j.find(field);
        if (it == _j.end()) return problem(field, std::string("missing, the default ") + (out ? "true" : "false") + " is used");
        // Strictly a JSON boolean: 0, 1 or "true" in quotes are reported and the default stays.
        if (!it->is_boolean())
            return problem(field, "expected true or false, found " + engine::jsontext::Excerpt(*it) + "; the default " +
                                      (out ? "true" : "false") + " is used");
        out = it->get<bool>();
    }

    void readDate(const char* field, DateTime& out) {
        auto it = _j.find(field);
        if (it == _j.end()) return problem(field, "missing, read as not set");
        if (!it->is_string()) return problem(field, "expected a date-time text, found " + engine::jsontext::Excerpt(*it) + "; read as not set");
        // Text that does not parse leaves out as it came in, which for a first-start record is
        // MinValue, the "not set" mark.
        auto d = DateTime::Parse(it->get<std::string>());
        if (!d) return problem(field, engine::jsontext::Excerpt(*it) + " is not a date-time YYYY-MM-DDTHH:MM:SS; read as not set");
        out = *d;
    }

    // Skin ids: whole numbers from 1, each once. Bad entries are dropped; no usable list gives {1}.
    void readSkins(const char* field, std::vector<int32_t>& out) {
        auto it = _j.find(field);
        if (it == _j.end() || !it->is_array()) {
            problem(field, it == _j.end() ? "missing, {1} is used" : "expected a list of skin ids, found " + engine::jsontext::Excerpt(*it) + "; {1} is used");
            out = {1};
            return;
        }
        // The list arrives holding the default {1}; without clearing it, skin 1 would be added to
        // every stored list.
        out.clear();
        std::unordered_set<int32_t> seen;  // a long stored list must not cost a square of its length
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& e = (*it)[i];
            // Problems name the entry by its index in the stored list, not in the cleaned one. For
            // [2, 2, 0, 5] the result is {2, 5}, with problems at [1] (twice) and [2] (below 1).
            std::string at = std::string(field) + "[" + std::to_string(i) + "]";
            // The kind is tested first because get<int64_t>() throws on an entry that is not a
            // number, such as a text.
            if (!isInt32(e) || e.get<int64_t>() < 1) {
                _problems.push_back({at, "expected a skin id from 1, found " + engine::jsontext::Excerpt(e) + "; dropped"});
                continue;
            }
            auto id = e.get<int32_t>();
            if (!seen.insert(id).second) {
                _problems.push_back({at, "skin " + std::to_string(id) + " is listed twice; dropped"});
                continue;
            }
            out.push_back(id);
        }
        // Reached with an empty stored list or when every entry was dropped. The list is thus
        // never empty on return, which FromJson relies on when it takes front().
        if (out.empty()) {
            problem(field, "no skin left in the list, {1} is used");
            out = {1};
        }
    }

private:
    const nlohmann::json& _j;
    std::vector<GameData::Problem>& _problems;
};

}  // namespace

// Reports are appended to problems; entries already there stay. A value that is not an object
// gives the plain first-start record and one problem with an empty field name.
GameData GameData::FromJson(const nlohmann::json& j, std::vector<Problem>& problems) {
    GameData d = Initial();
    if (!j.is_object()) {
        problems.push_back({"", "expected an object of fields, found " + std::string(j.type_name()) +
                                    "; the first-start record is used"});
        return d;
    }
    Reader r(j, problems);
    r.readInt("Coins", d.Coins, 0, Constants::MaxCoins);
    r.readDate("FirstTouchDateTime", d.FirstTouchDateTime);
    r.readInt("CurrentLevelId", d.CurrentLevelId, 1, Constants::MaxLevelId);
    r.readInt("SkinId", d.SkinId, 1);
    r.readSkins("UnlockSkins", d.UnlockSkins);
    // The skin in use is one of the unlocked ones; any other id would dress the hero in a skin the
    // player never got (or none at all).
    if (std::find(d.UnlockSkins.begin(), d.UnlockSkins.end(), d.SkinId) == d.UnlockSkins.end()) {
        // The first skin unlocked, not always skin 1: SkinId 4 with the list {2, 3} becomes 2.
        const int32_t fallback = d.UnlockSkins.front();
        r.problem("SkinId", "skin " + std::to_string(d.SkinId) + " is not among the unlocked skins; skin " +
                                std::to_string(fallback) + " is used");
        d.SkinId = fallback;
    }
    r.readBool("CloseTutorial", d.CloseTutorial);
    r.readBool("MusicEnable", d.MusicEnable);
    r.readBool("SoundEnable", d.SoundEnable);
    r.readBool("VibrateEnable", d.VibrateEnable);
    r.readBool("Rated", d.Rated);
    return d;
}
