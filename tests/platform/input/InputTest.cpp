// Pointer state per frame from injected events, focus loss, the motion axis and the drag hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/world.h"

using namespace engine;

namespace {

struct Sample {
    bool down, held, up;
};

struct InputWorld {
    World w;
    Input* in;
    InputWorld() {
        w.AddSystem<Screen>(1080, 1920);
        in = &Input::Of(w);
    }
    Sample frame() {
        w.Frame(1.0f / 60.0f);
        return {in->GetMouseButtonDown(0), in->GetMouseButton(0), in->GetMouseButtonUp(0)};
    }
};

void ExpectFrames(InputWorld& iw, const std::vector<Sample>& expected, const char* what) {
    for (size_t i = 0; i < expected.size(); ++i) {
        Sample s = iw.frame();
        EXPECT_EQ(s.down, expected[i].down) << what << " frame " << i;
        EXPECT_EQ(s.held, expected[i].held) << what << " frame " << i;
        EXPECT_EQ(s.up, expected[i].up) << what << " frame " << i;
    }
}

class DragProbe final : public Component {
    ENGINE_COMPONENT(DragProbe)
public:
    void OnDrag(const PointerEvent& e) override { deltas.push_back(e.delta); }
    std::vector<Vector2> deltas;
};

}  // namespace

TEST(Input, PressHoldReleaseFrames) {
    {
        InputWorld iw;
        iw.in->Press({100, 200});
        ExpectFrames(iw, {{true, true, false}, {false, true, false}}, "press");
        EXPECT_EQ(iw.in->mousePosition(), Vector2(100, 200));
        iw.in->Release({110, 200});
        ExpectFrames(iw, {{false, false, true}, {false, false, false}}, "release");
        EXPECT_EQ(iw.in->mousePosition(), Vector2(110, 200));
    }
    {
        // A tap inside one frame still gives the press frame a hold; the release shows next.
        InputWorld iw;
        iw.in->Tap({5, 5});
        ExpectFrames(iw, {{true, true, false}, {false, false, true}, {false, false, false}}, "tap");
    }
    {
        // Release, press again within one frame: each transition gets its own frame.
        InputWorld iw;
        iw.in->Press({1, 1});
        iw.frame();
        iw.in->Release({1, 1});
        iw.in->Press({2, 2});
        ExpectFrames(iw, {{false, false, true}, {true, true, false}, {false, true, false}}, "re-press");
    }
    {
        InputWorld iw;
        iw.in->Release({3, 3});  // nothing held: nothing happens
        ExpectFrames(iw, {{false, false, false}}, "stray release");
    }
}

TEST(Input, FocusLossReleasesAHeldPointer) {
    InputWorld iw;
    iw.in->Press({300, 300});
    iw.frame();
    iw.in->FocusLost();
    ExpectFrames(iw, {{false, false, true}, {false, false, false}}, "focus lost");
    iw.in->FocusLost();  // when nothing is held it changes nothing
    ExpectFrames(iw, {{false, false, false}}, "focus lost idle");
}

TEST(Input, HorizontalMotionIsATenthPerPixelOfThisFrame) {
    InputWorld iw;
    iw.in->Press({500, 500});
    iw.frame();
    EXPECT_EQ(iw.in->horizontalMotion(), 0.0f);  // the press frame has no motion
    iw.in->Move({520, 490});
    iw.frame();
    EXPECT_FLOAT_EQ(iw.in->horizontalMotion(), 2.0f);
    EXPECT_FLOAT_EQ(iw.in->GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(iw.in->GetAxis("Mouse Y"), -1.0f);
    iw.frame();
    EXPECT_EQ(iw.in->horizontalMotion(), 0.0f);
    EXPECT_EQ(iw.in->GetAxis("Horizontal"), 0.0f);
}

TEST(Input, DragReachesTheObjectUnderThePressOnly) {
    InputWorld iw;
    Object* camObj = iw.w.CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->setPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    Object* hero = iw.w.CreateObject("Hero");
    auto* probe = hero->AddComponent<DragProbe>();
    // The picker stands in for physics: the hero fills the left half of the view.
    std::vector<Ray> rays;
    iw.in->setPicker([&](const Ray& r) -> Object* {
        rays.push_back(r);
        return r.origin.x < 0 ? hero : nullptr;
    });
    iw.in->Press({100, 960});
    iw.frame();
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_FLOAT_EQ(rays[0].direction.z, 1.0f);
    EXPECT_EQ(iw.in->dragTarget(), hero);
    iw.in->Move({130, 960});
    iw.frame();
    iw.frame();  // no motion: no call
    iw.in->Move({120, 970});
    iw.frame();
    ASSERT_EQ(probe->deltas.size(), 2u);
    EXPECT_EQ(probe->deltas[0], Vector2(30, 0));
    EXPECT_EQ(probe->deltas[1], Vector2(-10, 10));
    iw.in->Release({120, 970});
    iw.frame();
    EXPECT_EQ(iw.in->dragTarget(), nullptr);

    // A press that misses starts no drag, even when the pointer then moves over the hero.
    iw.in->Press({900, 960});
    iw.frame();
    iw.in->Move({100, 960});
    iw.frame();
    EXPECT_EQ(probe->deltas.size(), 2u);
    iw.in->Release({100, 960});
    iw.frame();

    // An inactive object gets no drag calls; a destroyed one is simply dropped.
    iw.in->Press({100, 960});
    iw.frame();
    hero->SetActive(false);
    iw.in->Move({150, 960});
    iw.frame();
    EXPECT_EQ(probe->deltas.size(), 2u);
    iw.w.Destroy(hero);
    iw.frame();
    iw.in->Move({160, 960});
    iw.frame();
    EXPECT_EQ(iw.in->dragTarget(), nullptr);
}
