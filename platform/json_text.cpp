#include "platform/json_text.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::jsontext {

bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        error = "file not found";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = "a folder, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot be read";
        return false;
    }
    out = ss.str();
    return true;
}

bool Parse(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
    out = nullptr;
    bool tooDeep = false;
    try {
        // The callback sees the depth of every value; the parser itself keeps its own stack, so a
        // deep input is parsed safely and refused afterwards, before any recursive reader sees it.
        nlohmann::json j = nlohmann::json::parse(text, [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > maxDepth) tooDeep = true;
            return true;
        });
        if (tooDeep) {
            error = "nested deeper than " + std::to_string(maxDepth) + " levels";
            return false;
        }
        out = std::move(j);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> "line 1, column 5: ..."
        std::string what = e.what();
        if (auto at = what.find(" at line "); at != std::string::npos) what = what.substr(at + 4);
        else if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        error = what;
        return false;
    }
}

bool ParseFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error, int maxDepth) {
    std::string text;
    if (!ReadFile(file, text, error)) return false;
    return Parse(text, out, error, maxDepth);
}

}  // namespace engine::jsontext
