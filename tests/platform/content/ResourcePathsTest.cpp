// Every resource kind opens its files through the one resolver: a name that is absolute or leaves
// the content folder is refused with a clear error, even when the file it names exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/world.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Matches by plain substring and only at Error level, so a warning that carries the same name does
// not count.
bool anyErrorHas(const LogCapture& log, const std::string& text) {
    for (auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ResourcePaths, NamesOutsideTheContentFolderAreRefusedForEveryKind) {
    testsupport::TempDir dir;
    const fs::path content = dir / "content";
    // The Materials folder has to exist: a path through "Materials/.." cannot be opened without
    // it, and the third name below would then fail for the wrong reason.
    fs::create_directories(content / "Materials");
    // Files outside the content folder that a bad name would reach; each would load if opened.
    testsupport::WriteFile(dir / "secret.json", R"({ "color": [0, 1, 0, 1] })");
    testsupport::WriteFile(dir / "secret.wav", "RIFF");
    testsupport::WriteFile(dir / "secret.png", "png");
    testsupport::WriteFile(content / "Materials" / "Ok.json", R"({ "color": [0, 0, 1, 1] })");
    // Carries no extension, like the other names. Joining an absolute path to a folder with
    // fs::path's / operator drops the folder, so a plain join would land on the outside file.
    const std::string absolute = (dir / "secret").string();
    World w;
    w.content().setRoot(content);
    // From the content folder all three reach the same place: "../secret" climbs one level, and
    // "Materials/../../secret" goes down one and up two.
    for (const std::string& name : {std::string("../secret"), absolute, std::string("Materials/../../secret")}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(Audio::Of(w).ResolveClip(name), "") << "audio clip";
        EXPECT_EQ(Audio::Of(w).ResolveClip(name + ".wav"), "") << "audio clip with its extension";

        MaterialHandle m = MaterialLibrary::Of(w).Get(name);
        // The outside file holds green (0, 1, 0, 1), so magenta here shows that its colour was not
        // taken.
        EXPECT_EQ(m->color, Color(1, 0, 1, 1)) << "material: the outside file is not read";

        Validation v;
        MaterialRef asset{name, {}, {}, nullptr};
        asset.Validate(w, v, "material");
        MaterialRef texture;
        texture.data.texture = name + ".png";
        texture.Validate(w, v, "texture");
        // Both refs report into the same v, one error each. The assert also guards v.errors[0]
        // below.
        ASSERT_EQ(v.errors.size(), 2u);

        Object* o = w.CreateObject("Animated");
        auto* animator = o->AddComponent<Animator>();
        animator->controller = name;
        Validation av;
        animator->Validate(av);
        EXPECT_FALSE(av.errors.empty()) << "animator controller";
        w.DestroyImmediate(o);

        EXPECT_TRUE(anyErrorHas(log, name)) << "the error names the resource";
        bool why = false;
        for (auto& e : v.errors)
            why = why || e.find("absolute path") != std::string::npos ||
                  e.find("leaves the content folder") != std::string::npos;
        EXPECT_TRUE(why) << v.errors[0];
    }
    // The control case: a resolver that refused every name would pass the loop above but fail
    // here.
    EXPECT_EQ(MaterialLibrary::Of(w).Get("Materials/Ok")->color, Color(0, 0, 1, 1)) << "names inside still load";
}
