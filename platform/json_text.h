// Reading of JSON files and text for every loader: the reasons a read fails are said the same way
// everywhere (a missing file, a folder, a parse error with its line and column, too deep a nesting).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::jsontext {

// Nesting beyond this is refused: the readers walk JSON recursively.
constexpr int kMaxDepth = 128;

// The whole of a regular file. False with error "file not found", "a folder, not a file" or
// "cannot be read" (the path is the caller's to name).
bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& error);

// Parses text into out. False with error "line L, column C: <what was wrong>" or "nested deeper
// than N levels"; out is left null then.
bool Parse(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = kMaxDepth);

// ReadFile, then Parse.
bool ParseFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error, int maxDepth = kMaxDepth);

}  // namespace engine::jsontext
