/*
 * Turns a key into a file under the data folder and leaves the reading, writing and keeping aside
 * to the jsonfile functions. Lookup, load, copy and save pass checkKey before they build a path,
 * since fileFor itself tests nothing. A failed load, copy or save comes back as a status, an empty
 * path or false, with the reason logged or returned. The only state is the folder path given to
 * the constructor.
 */
#include "platform/save_store.h"

#include <cmath>

#include "platform/log.h"
#include "platform/save_store/json_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxKeyLength = 64;

// The JSON pointer of the first number that is not finite (it would be written as null), or empty.
std::string firstNonFinite(const nlohmann::json& j, const std::string& at) {
    // Goes depth first and stops at the first hit: {"a": [1.5, NaN]} gives "/a/1". A bare NaN as
    // the whole document gives "/", because an empty result means that none was found.
    if (j.is_number_float()) return std::isfinite(j.get<double>()) ? std::string() : (at.empty() ? "/" : at);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string found = firstNonFinite(it.value(), at + "/" + it.key());
            if (!found.empty()) return found;
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            std::string found = firstNonFinite(j[i], at + "/" + std::to_string(i));
            if (!found.empty()) return found;
        }
    }
    return {};
}

}  // namespace

SaveStore::SaveStore(fs::path dataDir) : _dataDir(std::move(dataDir)) {
    // The store opens at start-up: what a save killed mid-write left behind goes now.
    jsonfile::RemoveStaleTemporaries(_dataDir);
}

bool SaveStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength || key == "prefs") return false;
    for (char c : key) {
        // With no '.' or '/' in the set, a key can't name a path outside the data folder. The
        // explicit ranges don't depend on the locale, as isalnum would.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

fs::path SaveStore::fileFor(std::string_view key) const { return _dataDir / (std::string(key) + ".json"); }

bool SaveStore::checkKey(std::string_view key, const char* action) const {
    if (IsValidKey(key)) return true;
    Log::Error(std::string("save store: ") + action + " refused for the key '" + std::string(key) +
               "': a key is 1 to 64 letters, digits, '_' or '-', and not \"prefs\"");
    return false;
}

bool SaveStore::HasKey(std::string_view key) const {
    if (!checkKey(key, "key lookup")) return false;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to nothing still counts as present. A
    // failed lookup reads as false.
    return fs::exists(fs::symlink_status(fileFor(key), ec));
}

SaveStore::SaveLoad SaveStore::Load(std::string_view key) {
    SaveLoad r;
    if (!checkKey(key, "load")) {
        r.error = "invalid key '" + std::string(key) + "'";
        return r;
    }
    // When a broken file was moved aside, a second Load of the same key gives Missing.
    jsonfile::Document d = jsonfile::ReadJsonDocument(fileFor(key), "save store");
    switch (d.status) {
        case jsonfile::ReadStatus::Missing: r.status = SaveLoad::Missing; break;
        case jsonfile::ReadStatus::Ok: r.status = SaveLoad::Ok; break;
        case jsonfile::ReadStatus::Broken: r.status = SaveLoad::Broken; break;
    }
    r.value = std::move(d.value);
    r.error = std::move(d.error);
    return r;
}

std::filesystem::path SaveStore::KeepCopyAside(std::string_view key, std::string& error) {
    if (!checkKey(key, "copy")) {
        error = "invalid key '" + std::string(key) + "'";
        return {};
    }
    return jsonfile::KeepCopyAside(fileFor(key), error);
}

bool SaveStore::Save(std::string_view key, const nlohmann::json& value) {
    if (!checkKey(key, "save")) return false;
    const fs::path file = fileFor(key);
    std::string text, error;
    // The text is built in memory before the disk is touched, so a value that can't be written
    // leaves the old file in place.
    if (!jsonfile::ToText(value, text, error)) {
        Log::Error("save store: cannot save '" + file.string() + "': " + error);
        return false;
    }
    // Only a warning: the save goes on, and a later Load finds null in that field.
    if (std::string at = firstNonFinite(value, ""); !at.empty())
        Log::Warning("save store: '" + file.string() + "' field '" + at +
                     "' is not a finite number and is written as null");
    if (!jsonfile::WriteAtomically(file, text, error)) {
        Log::Error("save store: cannot save '" + file.string() + "': " + error);
        return false;
    }
    return true;
}

}  // namespace engine
