/*
 * Checks which widget a pointer position reaches and which button then counts a click, on a canvas
 * of 1080 x 1920 pixels. Most tests send PointerDown and PointerUp straight to the event system
 * through the fixture, so no frame has to run in between; the last one goes through Input and
 * needs frames. Buttons report through counters that their listeners hold by reference, and
 * raycasts show the hit order behind a result. Widgets are centre-anchored, so a canvas position
 * plus (540, 960) gives the screen point.
 */
#include "UiFixture.h"

#include "platform/input.h"
#include "platform/log.h"

using engine::Vector2;
using ui_test::UiWorld;

namespace {

// Two buttons on top of each other: Below (earlier sibling) and Above (later sibling).
struct Stack {
    // Creation order matters: the later sibling lies on top where the two overlap. The listeners
    // keep references to the counters in this object, so a Stack must stay where it was built and
    // not be copied or moved.
    explicit Stack(UiWorld& u) {
        below = u.MakeButton("Below", {0, 0}, {400, 200}, belowClicks);
        above = u.MakeButton("Above", {0, 0}, {200, 100}, aboveClicks);
    }
    engine::Button* below;
    engine::Button* above;
    int belowClicks = 0, aboveClicks = 0;
};

// On both buttons of a Stack, as each is centred here.
const Vector2 kCentre{540, 960};

// Covering and clicking are separate: a target that cannot be clicked still swallows the pointer
// and gives 0, 0, while one that lets rays through or is inactive leaves the click to Below and
// gives 0, 1.
TEST(UiPointer, TheTopmostTargetTakesTheClickOnlyWhenInteractable) {
    struct Case {
        const char* name;
        std::function<void(Stack&)> setup;
        int above, below;
    } cases[] = {
        {"interactable on top", [](Stack&) {}, 1, 0},
        {"non-interactable on top covers the one below", [](Stack& s) { s.above->interactable = false; }, 0, 0},
        {"group not interactable",
         [](Stack& s) { s.above->object().AddComponent<engine::CanvasGroup>()->interactable = false; }, 0, 0},
        {"group lets the pointer through",
         [](Stack& s) { s.above->object().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
        {"image not a raycast target",
         [](Stack& s) { s.above->GetComponent<engine::Image>()->raycastTarget = false; }, 0, 1},
        {"top one inactive", [](Stack& s) { s.above->object().SetActive(false); }, 0, 1},
        {"button component disabled covers without clicking", [](Stack& s) { s.above->setEnabled(false); }, 0, 0},
        {"transparent image still takes it", [](Stack& s) { s.above->GetComponent<engine::Image>()->setOpacity(0); },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since setup changes flags and adds components that would
        // leak into the next one.
        UiWorld u;
        Stack s(u);
        c.setup(s);
        u.Click(kCentre);
        EXPECT_EQ(s.aboveClicks, c.above);
        EXPECT_EQ(s.belowClicks, c.below);
    }
}

// Left spans x 240..440 and Right 640..840, both at y 860..1060, so (340, 960) and (740, 960) are
// their centres and (540, 1500) lies on neither.
TEST(UiPointer, AClickNeedsPressAndReleaseOnTheSameButton) {
    UiWorld u;
    int left = 0, right = 0;
    u.MakeButton("Left", {-200, 0}, {200, 200}, left);
    u.MakeButton("Right", {200, 0}, {200, 200}, right);
    u.events->PointerDown({340, 960});
    u.events->PointerUp({740, 960});  // released over the other button
    u.events->PointerDown({340, 960});
    u.events->PointerUp({540, 1500});  // released over nothing
    EXPECT_EQ(left + right, 0);
    // A child label that takes the pointer passes the click to its button.
    auto* label = u.Rect("Label", {0, 0}, {100, 50}, u.w.FindByPath("Canvas/Left"));
    // Set explicitly so that the label, which covers x 290..390, is what the pointer hits; the
    // click then has to find the button on its parent.
    label->object().AddComponent<engine::Text>()->raycastTarget = true;
    u.Click({340, 960});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(u.events->lastClicked(), u.w.FindByPath("Canvas/Left")->GetComponent<engine::Button>());
}

TEST(UiPointer, AHigherCanvasLiesAboveAndRaycastListsTopmostFirst) {
    UiWorld u;
    int clicks = 0;
    u.MakeButton("Button", {0, 0}, {200, 200}, clicks);
    // Created without a parent, so it is a second canvas beside the fixture's and not a child of
    // it.
    engine::Object* coverObject = u.w.CreateObject("Cover");
    auto* cover = coverObject->AddComponent<engine::Canvas>();
    auto* sheet = u.Rect("Sheet", {0, 0}, {100, 100}, coverObject);
    sheet->object().AddComponent<engine::Image>();

    auto hits = engine::UiRaycast(u.w, kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &sheet->object());
    EXPECT_EQ(hits[0].canvas, cover);
    EXPECT_EQ(hits[1].object->name(), "Button");
    u.Click(kCentre);
    EXPECT_EQ(clicks, 0);  // same order, later in the scene: above

    // Below the other canvas's order, so the button comes first although its canvas is earlier in
    // the scene. The next raycast sees the change without a frame.
    cover->sortingOrder = -1;
    EXPECT_EQ(engine::UiRaycast(u.w, kCentre)[0].object->name(), "Button");
    u.Click(kCentre);
    EXPECT_EQ(clicks, 1);
    // The button covers only x 440..640 and y 860..1060, so this point meets no widget; an empty
    // list is the normal result there.
    EXPECT_TRUE(engine::UiRaycast(u.w, {10, 10}).empty());
}

// The circle has radius 100. A click 95 to the side is inside it; (90, 90) is within the square
// but about 127 from the centre, so it is clipped. The button reaches 300 to each side, so at 250
// only the mask can stop the click.
TEST(UiPointer, MasksClipHitsAndAnInvertedImageIsHitOnlyOutsideItsMask) {
    UiWorld u;
    auto* mask = u.Rect("Mask", {0, 0}, {200, 200});
    mask->object().AddComponent<engine::Image>()->ellipse = true;
    mask->object().AddComponent<engine::Mask>()->showMaskGraphic = false;
    int inner = 0;
    u.MakeButton("Inner", {0, 0}, {600, 600}, inner, &mask->object());
    u.Click({540 + 95, 960});  // inside the circle
    u.Click({540 + 250, 960});  // on the button but outside the mask
    u.Click({540 + 90, 960 + 90});  // in the mask's square, outside its circle
    EXPECT_EQ(inner, 1);

    // Inverting swaps the two areas for this image: the centre becomes a hole, and the point 250
    // to the side, refused above, now counts.
    u.w.FindByPath("Canvas/Mask/Inner")->GetComponent<engine::Image>()->invertMask = true;
    auto centreHits = engine::UiRaycast(u.w, kCentre);
    ASSERT_EQ(centreHits.size(), 1u);  // only the mask's own image, through the hole
    EXPECT_EQ(centreHits[0].object, &mask->object());
    u.Click({540 + 250, 960});
    EXPECT_EQ(inner, 2);
}

// A component offering operations to designer bindings.
class Door final : public engine::Component, public engine::UiActionTarget {
    ENGINE_COMPONENT(Door)
public:
    std::vector<std::string> calls;
    // The operations capture this, so the table's entries must not be called after the component
    // is gone. The argument arrives as a view and is copied into the recorded string.
    void UiActions(engine::UiActionTable& t) override {
        t.Add("Open", [this] { calls.push_back("Open"); });
        t.AddWithArgument("Paint", [this](std::string_view a) { calls.push_back("Paint " + std::string(a)); });
    }
};

TEST(UiPointer, DesignerBindingsRunBeforeCodeListenersAndMissingOnesAreReported) {
    UiWorld u;
    engine::Object* doorObject = u.w.CreateObject("Door");
    auto* door = doorObject->AddComponent<Door>();
    engine::Object* lamp = u.w.CreateObject("Lamp");
    int clicks = 0;
    engine::Button* b = u.MakeButton("Button", {0, 0}, {200, 200}, clicks);
    // Writes to the same list as the door's operations, so that one vector shows the order of
    // bindings and listeners. The counting listener from MakeButton stays attached too.
    b->onClick.AddListener([&] { door->calls.push_back("listener"); });
    // The log messages use the index in this list: 2 is the unknown operation and 4 the bad
    // argument. The lamp is given no component here, yet SetActive works on it.
    b->onClickBindings = {{doorObject, "", "Open", ""},
                          {doorObject, "Door", "Paint", "red"},
                          {doorObject, "", "Fly", ""},
                          {lamp, "", "SetActive", "false"},
                          {lamp, "", "SetActive", "maybe"}};
    engine::LogCapture log;
    u.w.Frame(ui_test::kFrame);  // Start checks the bindings
    EXPECT_TRUE(log.contains("Button Canvas/Button: onClick[2]: no operation \"Fly\" on any component of Door"));
    EXPECT_TRUE(log.contains(
        "Button Canvas/Button: onClick[4]: SetActive needs the argument \"true\" or \"false\", got \"maybe\""));
    // Drops the start-up reports, so the count below covers the click alone.
    log.clear();
    u.Click(kCentre);
    // Entry 2 fails without stopping the rest: entry 3 still switches the lamp off, and the
    // rejected entry 4 does not change it back.
    EXPECT_EQ(door->calls, (std::vector<std::string>{"Open", "Paint red", "listener"}));
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(log.count("Button Canvas/Button: onClick[2]: no operation \"Fly\" on any component of Door"), 1);
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, ClickByPathClicksOrSaysWhyNot) {
    UiWorld u;
    int play = 0, locked = 0;
    u.MakeButton("Play", {0, 300}, {200, 100}, play);
    u.MakeButton("Locked", {0, 0}, {200, 100}, locked)->interactable = false;
    int under = 0;
    u.MakeButton("Under", {0, -300}, {200, 100}, under);
    // Made after Under and spanning y 460..860, it covers Under's centre at (540, 660) but stays
    // clear of Locked, which begins at y 910.
    u.Rect("Sheet", {0, -300}, {400, 400})->object().AddComponent<engine::Image>();
    // Shares the counter with Under, as neither may ever be clicked.
    u.MakeButton("Hidden", {300, 0}, {100, 100}, under)->object().SetActive(false);

    EXPECT_TRUE(engine::ClickByPath(u.w, "Canvas/Play"));
    EXPECT_EQ(play, 1);
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {{"Canvas/Nothing", "no object at this path"},
                 {"Canvas/Hidden", "the object is inactive"},
                 {"Canvas/Locked", "the button is not interactable"},
                 {"Canvas/Under", "covered at (540.0, 660.0) by Canvas/Sheet"},
                 {"Canvas/Sheet", "no button at or above the object"}};
    for (const Case& c : cases) {
        // A new capture for each path, so a reason logged for an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        EXPECT_FALSE(engine::ClickByPath(u.w, c.path)) << c.path;
        EXPECT_TRUE(log.contains(std::string("ClickByPath \"") + c.path + "\": " + c.reason)) << c.path;
    }
    EXPECT_EQ(locked + under, 0);
}

TEST(UiPointer, InputPressesReachButtonsAndTintThem) {
    UiWorld u;
    auto& input = *u.w.AddSystem<engine::Input>(u.w);
    int clicks = 0;
    engine::Button* b = u.MakeButton("Button", {0, 0}, {200, 200}, clicks);
    // Goes in through Input, not through u.events, so the button learns of it only while frames
    // run.
    input.Press(kCentre);
    for (int i = 0; i < 3; ++i) u.w.Frame(ui_test::kFrame);
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(b->tint(), b->pressedTint);
    auto* overlay = u.w.system<engine::Overlay2D>();
    // The button's image is the only thing drawn, so command 0 is known to be its own.
    ASSERT_EQ(overlay->commands().size(), 1u);
    EXPECT_EQ(overlay->commands()[0].color, b->pressedTint);
    input.Release(kCentre);
    for (int i = 0; i < 3; ++i) u.w.Frame(ui_test::kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->pressed());
    b->interactable = false;
    // The tint is read from the draw commands, so a frame must rebuild them after the flag
    // changes.
    u.w.Frame(ui_test::kFrame);
    EXPECT_EQ(overlay->commands()[0].color, b->disabledTint);
}

}  // namespace
