// The save-data store: one JSON document per key, each in its own file under the data folder
// (<dataDir>/<key>.json).
//
// Rules callers rely on:
// - Keys are 1 to 64 characters of A-Z, a-z, 0-9, '_' and '-'; "prefs" is taken by the preferences
//   file. Any other key is refused with a logged error: HasKey is false, Load is Missing (error set),
//   Save returns false.
// - Save is atomic: after it the file holds either the old document or the whole new one, never a part.
//   A failed write is logged as an error and returns false; it never reports success. The data folder and
//   its parents are made when missing.
// - Load of a file that cannot be read or parsed moves the file aside ("<key>.json.broken-<UTC time>",
//   never over another file), logs an error naming the file and the position of the fault, and reports
//   Broken: the caller uses its defaults, and the next Save writes a fresh file. Nothing is lost.
// - Only a regular file is read, of at most 8 MB and nested at most 64 deep; anything else in its place
//   (a FIFO, a device, a folder, a link to one of them) is Broken and moved aside like a file that
//   does not parse. Errors quote at most a short excerpt of a value.
// - Opening the store removes the temporary files of saves that were cut short, however new (a live
//   writer holds a lock on its own; see jsonfile::RemoveStaleTemporaries); nothing else in the folder
//   is touched.
// - Load checks the JSON only; the meaning of the fields (ranges, lists present) is the caller's to check.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/world.h"

namespace engine {

class SaveStore : public System {
public:
    explicit SaveStore(std::filesystem::path dataDir);

    struct SaveLoad {
        enum Status { Missing, Ok, Broken } status = Missing;
        nlohmann::json value;  // null unless Ok
        std::string error;     // why it is Broken (or why the key was refused)
    };

    // A file exists under the key (it may still be broken; Load tells).
    bool HasKey(std::string_view key) const;
    SaveLoad Load(std::string_view key);
    bool Save(std::string_view key, const nlohmann::json& value);
    // Copies the key's file to a free "<key>.json.broken-<UTC time>" beside it and leaves it in place
    // (for a document that was read but is partly unusable, before the next Save replaces it).
    // Returns the copy's path, or empty with error set.
    std::filesystem::path KeepCopyAside(std::string_view key, std::string& error);

    static bool IsValidKey(std::string_view key);
    std::filesystem::path fileFor(std::string_view key) const;  // path of a valid key's file
    const std::filesystem::path& dataDir() const { return _dataDir; }

private:
    bool checkKey(std::string_view key, const char* action) const;
    std::filesystem::path _dataDir;
};

}  // namespace engine
