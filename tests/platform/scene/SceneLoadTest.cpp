// Scenes by name: background loads hold activation, and kept objects survive the load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content.h"
#include "platform/scene_manager.h"
#include "platform/world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Small scenes are written as JSON to a temporary folder, loaded by name, and the world is stepped
// frame by frame to see which objects live through the switch. Scene files name their component
// types, so each test registers Marker and sets the content root before the first load. Marker
// counts its Awake calls, which shows that an object from a loaded scene is woken exactly once.
class Marker final : public Component {
    ENGINE_COMPONENT(Marker)
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// The process id in the folder name keeps parallel test runs apart. Each test declares this before
// its World, so the files are deleted only after the world is gone.
struct SceneFiles {
    fs::path dir = fs::temp_directory_path() / ("tether-scenes-" + std::to_string(::getpid()));
    SceneFiles() {
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "Loading.json")
            << R"({"name":"Loading","children":[{"name":"Loader","components":[{"type":"Marker"}]},{"name":"Cover"}]})";
        std::ofstream(dir / "scenes" / "Main.json")
            << R"({"name":"Main","children":[{"name":"Managers","components":[{"type":"Marker"}]}]})";
    }
    ~SceneFiles() { fs::remove_all(dir); }
};

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(Scenes, BackgroundLoadHoldsActivationAndKeptObjectsSurvive) {
    SceneFiles files;
    World w;
    w.content().registry().Add<Marker>();
    w.content().setRoot(files.dir);
    ASSERT_TRUE(w.scenes().LoadScene("Loading"));
    Object* loader = w.FindByPath("Loader");
    ASSERT_NE(loader, nullptr);
    w.DontDestroyOnLoad(loader);
    // A Ref, because Cover is destroyed by the load and a plain pointer would dangle; the kept
    // loader can stay a plain pointer.
    Ref<Object> cover(w.FindByPath("Cover"));

    auto load = w.scenes().LoadSceneAsync("Main");
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) w.Frame(kFrame);
    // With activation held, progress stands at 0.9 and isDone stays false, so code waiting for
    // completion must first allow activation.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(w.FindByPath("Managers"), nullptr) << "nothing of Main is live while activation is held";
    EXPECT_TRUE(cover);

    load->allowSceneActivation = true;
    w.Frame(kFrame);
    EXPECT_TRUE(load->isDone);
    Object* managers = w.FindByPath("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(managers->GetComponent<Marker>()->awakes, 1);
    EXPECT_FALSE(cover) << "the loading scene's other objects went";
    EXPECT_EQ(w.FindByPath("Loader"), loader) << "kept across the load";
    EXPECT_EQ(w.scenes().activeScene(), "Main");
}

TEST(Scenes, MissingSceneFailsWithoutTouchingTheCurrentOne) {
    SceneFiles files;
    World w;
    w.content().registry().Add<Marker>();
    w.content().setRoot(files.dir);
    ASSERT_TRUE(w.scenes().LoadScene("Loading"));
    auto load = w.scenes().LoadSceneAsync("Nowhere");
    w.Frame(kFrame);
    EXPECT_TRUE(load->failed);
    EXPECT_NE(w.FindByPath("Cover"), nullptr);
}
