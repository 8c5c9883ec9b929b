// JSON documents under the data folder, shared by the save store, the preferences and the device id.
//
// Rules callers rely on:
// - WriteAtomically either replaces the file with the whole new text or leaves the old file as it was:
//   the text goes to a temporary file in the same folder, is flushed and synced, then renamed over the
//   target. The folder (and its parents) is created when missing. No temporary file is left behind.
// - KeepAside never overwrites anything: the broken file is renamed to "<name>.broken-<UTC time>", with
//   "-2", "-3", ... appended when that name is taken.
// - ReadJsonDocument reports a file that is there but cannot be read or parsed as Broken, after moving it
//   aside and logging an error that names the file and what was wrong. Only a regular file of at most
//   its cap is read (a FIFO, a device, a folder or a larger file is Broken, and moved aside like any
//   other), and JSON nested deeper than kMaxStoredDepth is Broken too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::jsonfile {

// Replaces path with bytes. On failure returns false and says why in error (the target is unchanged).
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Removes the temporary files that WriteAtomically leaves when the process dies mid-write
// (".<name>.tmp-XXXXXX" in dir, however new): a writer holds a lock on its temporary file until it is
// renamed into place, so a write in flight in another process is spared, and a file whose writer died
// is stale at once. Nothing else is touched. Returns the files removed (each logged as a warning).
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& dir);

// Renames path to a free "<name>.broken-..." beside it; returns the new path, or empty with error set.
std::filesystem::path KeepAside(const std::filesystem::path& path, std::string& error);
// Copies path to a free "<name>.broken-..." beside it, leaving path in place (used when a file is
// still partly usable). Returns the copy's path, or empty with error set.
std::filesystem::path KeepCopyAside(const std::filesystem::path& path, std::string& error);

enum class ReadStatus { Missing, Ok, Broken };

// Stored documents are small (a record with a hundred thousand skins is about 1.5 MB).
constexpr size_t kMaxStoredBytes = size_t{8} << 20;
constexpr int kMaxStoredDepth = 64;

// Reads the whole of a regular file of at most maxBytes. Missing when there is no file; Broken (error
// set, naming the file) when something is there that cannot be read.
ReadStatus ReadWhole(const std::filesystem::path& path, std::string& out, std::string& error,
                     size_t maxBytes = kMaxStoredBytes);

struct Document {
    ReadStatus status = ReadStatus::Missing;
    nlohmann::json value;
    std::string error;  // for Broken: what was wrong, the file and where it was kept
};

// Reads and parses a JSON file; a broken one is kept aside and logged with "who" as the prefix.
Document ReadJsonDocument(const std::filesystem::path& path, std::string_view who,
                          size_t maxBytes = kMaxStoredBytes);

// Text of a value for a file; false (error set) when it cannot be written as JSON (bad UTF-8).
bool ToText(const nlohmann::json& value, std::string& out, std::string& error);

}  // namespace engine::jsonfile
