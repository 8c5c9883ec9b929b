// The preferences store: small named values (ints, floats, strings) kept in <dataDir>/prefs.json.
//
// Rules callers rely on:
// - Values are read once, when the store is made. Each key holds one value of one type; a Get of another
//   type gives the default (GetFloat also reads an int). Setting a key replaces its value and type.
// - Changes are written by Save(), and otherwise at the end of the frame in which they were made (as a
//   world system) and when the store is destroyed, so that a value set in a frame is on disk by the next.
//   A write is atomic (as in the save store); a failed one is logged as an error and Save returns false.
//   After a failed automatic write the next change tries again (no retry every frame).
// - A file that cannot be read or parsed, or is not a JSON object, is moved aside
//   ("prefs.json.broken-<UTC time>") and logged with the file; the store starts empty and the defaults
//   are used. An entry of an unusable kind (a list, true, null, a number out of range) is skipped with a
//   warning naming the file and key, and a copy of the file is kept aside so that nothing is lost.
// - Floats that are not finite, and keys or strings that are not UTF-8, are refused with a warning.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/world.h"

namespace engine {

class Prefs : public System {
public:
    explicit Prefs(std::filesystem::path dataDir);
    ~Prefs() override;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes now; true when there were none or the write succeeded.
    bool Save();
    bool hasUnsavedChanges() const { return _dirty; }
    const std::filesystem::path& file() const { return _file; }

    void EndFrame() override;

private:
    using Value = std::variant<int, float, std::string>;
    void load();
    void set(std::string_view key, Value v);
    bool write();

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    bool _autoSaveFailed = false;
};

}  // namespace engine
