// The content check refuses a hero who cannot move (every move time divides by his speed),
// naming the file, the object and the field.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentCheck.h"
#include "app/Registration.h"
#include "platform/content.h"
#include "platform/world.h"

TEST(HeroContent, TheContentCheckRefusesASpeedOfZeroOrLess) {
    engine::World check;
    RegisterAllComponents(check.content().registry());
    check.content().setRoot(std::filesystem::path(TETHER_CONTENT_DIR) / ".." / "tests" / "fixtures" / "characters");
    const ContentCheckResult result = CheckContent(check, {});
    EXPECT_EQ(result.filesChecked, 1);
    for (const char* e : {"object 'BadHeroes/Still': Hero: speed: must be above 0",
                          "object 'BadHeroes/Backwards': Hero: speed: must be above 0"}) {
        bool found = false;
        for (auto& line : result.errors)
            found = found || (line.find(e) != std::string::npos && line.find("BadHeroes.json") != std::string::npos);
        EXPECT_TRUE(found) << e;
    }
    EXPECT_EQ(result.errors.size(), 2u) << "nothing else is reported";
}
