/*
 * Wraps a single fontconfig lookup: load the configuration, complete the wanted pattern, match it
 * and check the file. Each object obtained is held by a unique_ptr, so every early return frees
 * what was made before it.
 */
#include "platform/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>

namespace engine {

namespace {

struct ConfigFree {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

}  // namespace

std::optional<std::string> MatchFontFile(const std::string& pattern) {
    std::unique_ptr<FcConfig, ConfigFree> config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    std::unique_ptr<FcPattern, PatternFree> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!wanted) return std::nullopt;
    // The same steps as a command-line match: the configuration's rules, then the defaults.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternFree> match(FcFontMatch(config.get(), wanted.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    // The string from fontconfig belongs to match, so it is copied before match is destroyed.
    std::string path(reinterpret_cast<const char*>(file));
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

}  // namespace engine
