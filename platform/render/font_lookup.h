// Finds font files by family through the system's font configuration (the fontconfig library),
// in-process: no shell and no helper program is run.
//
// Rules callers rely on:
// - MatchFontFile answers the best installed match for a fontconfig pattern such as
//   "sans-serif:lang=zh-cn", as the path of a regular file; nullopt when the configuration
//   cannot be loaded or the match names no readable file.
// - Each call loads the configuration afresh and frees it: call it once and keep the answer.
#pragma once

#include <optional>
#include <string>

namespace engine {

std::optional<std::string> MatchFontFile(const std::string& pattern);

}  // namespace engine
