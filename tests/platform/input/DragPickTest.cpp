// The window's drag picker against real colliders: a press over a box starts a drag on it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/window.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Sums the horizontal drag deltas, so the test can read the total after the frames have run.
class Turner final : public Component {
    ENGINE_COMPONENT(Turner)
public:
    void OnDrag(const PointerEvent& e) override { motion += e.delta.x; }
    float motion = 0;
};

}  // namespace

TEST(DragPick, PressOverAColliderDragsItsObject) {
    World w;
    w.AddSystem<Physics>(w);
    MediaSettings s;
    s.headless = true;
    s.screenWidth = 1080;
    s.screenHeight = 1920;
    std::string error;
    auto win = Window::Open(w, s, error);
    ASSERT_NE(win, nullptr) << error;
    Object* camObj = w.CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->setPosition({0, 0, -10});
    // The size is half the view height: 5 makes 10 units fill the 1920 pixels.
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    Object* hero = w.CreateObject("Hero");
    hero->setPosition({1, 0, 0});  // 1 unit right of centre: 1920 / 10 = 192 pixels per unit
    hero->AddComponent<BoxCollider>();
    auto* turner = hero->AddComponent<Turner>();
    Input& in = Input::Of(w);

    // The screen centre is (540, 960), so x = 732 is world x = 1, the hero's centre. The press is
    // queued input, which is why a frame runs before the target is read.
    in.Press({540 + 192, 960});
    w.Frame(win->FrameDelta());
    EXPECT_EQ(in.dragTarget(), hero);
    in.Move({540 + 192 + 40, 960});
    w.Frame(win->FrameDelta());
    // The delta arrives in screen pixels, not world units.
    EXPECT_FLOAT_EQ(turner->motion, 40);
    in.Release({540 + 192 + 40, 960});
    w.Frame(win->FrameDelta());

    // x = 348 is world x = -1, where no object stands.
    in.Press({540 - 192, 960});  // empty space
    w.Frame(win->FrameDelta());
    EXPECT_EQ(in.dragTarget(), nullptr);
}
