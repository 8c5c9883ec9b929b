// Reading of JSON files and text for every loader: the reasons a read fails are said the same way
// everywhere (a missing file, a folder, a parse error with its line and column, too deep a nesting).
//
// Rules callers rely on:
// - Only regular files are read (a link is followed to what it names): a FIFO, a device or a socket
//   is refused at once, never opened for a blocking read, and a file larger than its cap is refused
//   before it is read, so no file can hang or exhaust a reader.
// - Nesting deeper than the limit is refused while parsing, before any recursive reader (or
//   printer) walks the value.
// - Excerpt prints a value for a message within a fixed length, however large or deep it is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::jsontext {

// Nesting beyond this is refused: the readers walk JSON recursively.
constexpr int kMaxDepth = 128;
// No file the game reads is anywhere near this (the largest shipped file is about 110 KB).
constexpr size_t kMaxFileBytes = size_t{16} << 20;

enum class FileRead { Ok, Missing, Refused };

// The whole of a regular file of at most maxBytes. Missing with error "file not found" (also when a
// folder on the way is a file); Refused with error "a folder, not a file", "not a regular file (a
// FIFO)", "larger than N bytes" or "cannot be read: <why>" (the path is the caller's to name).
// A link that leads nowhere is Refused ("a link to nothing"), not Missing.
FileRead ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error,
                         size_t maxBytes = kMaxFileBytes);

// ReadRegularFile, Missing and Refused alike as false.
bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& error,
              size_t maxBytes = kMaxFileBytes);

// Parses text into out. False with error "line L, column C: <what was wrong>" or "nested deeper
// than N levels"; out is left null then.
bool Parse(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = kMaxDepth);

// ReadFile, then Parse.
bool ParseFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error, int maxDepth = kMaxDepth);

// The value as JSON text for a message, cut to about maxChars ("..." marks the cut); lists and
// objects are printed only a few levels deep.
std::string Excerpt(const nlohmann::json& value, size_t maxChars = 60);

}  // namespace engine::jsontext
