/*
 * Keeps the values in a map that load() fills in the constructor; the getters read only that map,
 * not the disk. The typed setters check their input and pass it to set(), which, like the two
 * deletes, marks the store dirty only when the map really changes. Save(), EndFrame() and the
 * destructor all end in write(), which puts the whole map into one JSON object. _dirty says that
 * there is something to write, and _autoSaveFailed holds EndFrame() back after a failure until the
 * next change.
 */
#include "platform/prefs.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/save_store/json_file.h"

namespace engine {

namespace {

// Tests by turning the text into JSON with the same ToText that write() uses. One bad string in
// the map would make every later write fail, so it is stopped before it gets in.
bool isUtf8(std::string_view s) {
    std::string text, error;
    return jsonfile::ToText(nlohmann::json(s), text, error);
}

}  // namespace

Prefs::Prefs(std::filesystem::path dataDir) : _file(std::move(dataDir) / "prefs.json") { load(); }

// Calls write() directly, so a pending change gets one last try even when _autoSaveFailed is
// holding EndFrame() back.
Prefs::~Prefs() {
    if (_dirty) write();
}

void Prefs::load() {
    jsonfile::Document d = jsonfile::ReadJsonDocument(_file, "preferences");
    // The map stays empty and _dirty false, so no file is written until something is set.
    if (d.status != jsonfile::ReadStatus::Ok) return;
    if (!d.value.is_object()) {
        std::string error;
        std::filesystem::path kept = jsonfile::KeepAside(_file, error);
        Log::Error("preferences: '" + _file.string() + "' is not a JSON object; " +
                   (kept.empty() ? "it could not be kept aside (" + error + ")"
                                 : "kept aside as '" + kept.string() + "'") +
                   "; the defaults are used");
        return;
    }
    // Entries of an unusable kind are skipped; the file as found is copied aside before any of them
    // is reported, so that nothing that goes wrong afterwards can lose it.
    std::vector<std::string> skipped;
    for (auto it = d.value.begin(); it != d.value.end(); ++it) {
        const nlohmann::json& v = it.value();
        // True for unsigned numbers too, so both kinds are range-checked here. 3000000000 is above
        // 2147483647, fails the test and falls through to the skipped list.
        if (v.is_number_integer()) {
            // Unsigned values above the signed range read as out of range, like big negatives.
            bool fits = v.is_number_unsigned()
                            ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                            : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  v.get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                _values[it.key()] = static_cast<int>(v.get<int64_t>());
                continue;
            }
        } else if (v.is_number_float()) {
            double f = v.get<double>();
            // The check comes before the narrowing: 1e39 is a fine double but beyond the largest
            // float (about 3.4e38), so it is skipped.
            if (std::isfinite(f) && std::fabs(f) <= std::numeric_limits<float>::max()) {
                _values[it.key()] = static_cast<float>(f);
                continue;
            }
        } else if (v.is_string()) {
            _values[it.key()] = v.get<std::string>();
            continue;
        }
        const std::string& key = it.key();
        skipped.push_back("preferences: '" + _file.string() + "' key '" +
                          (key.size() > 60 ? key.substr(0, 60) + "..." : key) + "': " +
                          std::string(v.type_name()) + " " + jsontext::Excerpt(v) +
                          " is not an int, float or string in range; skipped");
    }
    // Loading does not set _dirty, so the file keeps its skipped entries until the first change;
    // the write after that leaves them out, and then only the copy has them.
    if (!skipped.empty()) {
        std::string error;
        std::filesystem::path kept = jsonfile::KeepCopyAside(_file, error);
        for (const std::string& line : skipped) Log::Warning(line);
        if (kept.empty())
            Log::Error("preferences: " + error);
        else
            Log::Warning("preferences: a copy of '" + _file.string() + "' is kept as '" + kept.string() + "'");
    }
}

bool Prefs::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // A whole number in the file, such as 2, loads as an int, so a float setting written that way
    // still reads as 2.0.
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

// The one way in for all three setters. The key is checked here, while the value must already have
// been checked by the caller.
void Prefs::set(std::string_view key, Value v) {
    if (!isUtf8(key)) {
        Log::Warning("preferences: a key that is not UTF-8 text is refused");
        return;
    }
    auto it = _values.find(key);
    if (it != _values.end()) {
        // Variants are equal only when both type and value match: setting int 3 over int 3 causes
        // no write, but float 3 over int 3 replaces the entry.
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        _values.emplace(std::string(key), std::move(v));
    }
    _dirty = true;
    // A new change lifts the hold, so the next EndFrame() tries the disk again.
    _autoSaveFailed = false;
}

void Prefs::SetInt(std::string_view key, int value) { set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("preferences: '" + std::string(key) + "' refused: the float is not a finite number");
        return;
    }
    set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (!isUtf8(value)) {
        Log::Warning("preferences: '" + std::string(key) + "' refused: the string is not UTF-8 text");
        return;
    }
    set(key, std::string(value));
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
    _autoSaveFailed = false;
}

void Prefs::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
    _autoSaveFailed = false;
}

bool Prefs::write() {
    nlohmann::json j = nlohmann::json::object();
    // The key is captured under a new name because C++17 lambdas cannot capture a structured
    // binding directly.
    for (auto& [k, v] : _values) std::visit([&, &key = k](auto& x) { j[key] = x; }, v);
    std::string text, error;
    if (!jsonfile::ToText(j, text, error) || !jsonfile::WriteAtomically(_file, text, error)) {
        Log::Error("preferences: cannot save '" + _file.string() + "': " + error);
        return false;
    }
    // Cleared only after the file is in place; on failure the changes stay pending for a later
    // Save() or the destructor.
    _dirty = false;
    return true;
}

// Ignores _autoSaveFailed, so an explicit call retries after a failure. Its result sets the flag
// either way: success clears it, failure stops the automatic tries.
bool Prefs::Save() {
    if (!_dirty) return true;
    bool ok = write();
    _autoSaveFailed = !ok;
    return ok;
}

void Prefs::EndFrame() {
    if (_dirty && !_autoSaveFailed) Save();
}

}  // namespace engine
