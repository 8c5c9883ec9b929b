// The font lookup asks the font configuration in-process: it answers real files by family, and
// keeps answering with no helper program reachable (an empty PATH).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/font_lookup.h"

namespace {

// Runs a lookup with PATH emptied, so that no shell tool could be the one answering.
std::optional<std::string> MatchWithoutPath(const std::string& pattern) {
    const char* was = std::getenv("PATH");
    const std::string saved = was ? was : "";
    setenv("PATH", "", 1);
    std::optional<std::string> found = engine::MatchFontFile(pattern);
    setenv("PATH", saved.c_str(), 1);
    return found;
}

}  // namespace

TEST(FontLookup, FamiliesMatchInstalledFilesWithoutAnyHelperProgram) {
    const std::optional<std::string> cjk = MatchWithoutPath("sans-serif:lang=zh-cn");
    const std::optional<std::string> mono = MatchWithoutPath("monospace");
    const std::optional<std::string> serif = MatchWithoutPath("serif:weight=bold");
    for (const auto* found : {&cjk, &mono, &serif}) {
        ASSERT_TRUE(found->has_value());
        EXPECT_TRUE(std::filesystem::is_regular_file(**found)) << **found;
    }
    EXPECT_NE(*mono, *serif) << "each family gets its own face, not one fixed file";
    EXPECT_EQ(engine::MatchFontFile("sans-serif:lang=zh-cn"), cjk) << "the same answer with PATH in place";
}
