/*
 * Tests widgets apart from pointer input: tweens that drive their fields, the repair of text, the
 * validation messages and the draw commands that nested masks produce. Tweens and drawing advance
 * only when the world runs a frame, so those tests step frames before they read results, while
 * setText and Validate are checked right after the call. Several expectations compare whole
 * ordered lists, so the order in which objects and components are created is part of each test.
 */
#include "UiFixture.h"

using ui_test::UiWorld;

namespace {

// At a time scale of 0.5 a frame adds 1/120 s of game time. The 0.2 s tweens therefore need 24
// frames; 12 bring them halfway, and 12 + 13 = 25 pass the end with one frame to spare for
// rounding.
TEST(UiWidgets, TweensOnWidgetsRunOnScaledTimeAndDieWithTheirObject) {
    UiWorld u;
    auto* rt = u.Rect("Box", {0, 0}, {100, 100});
    auto* img = rt->object().AddComponent<engine::Image>();
    auto* group = rt->object().AddComponent<engine::CanvasGroup>();
    engine::tweens::Fade(*img, 0, 0.2f);
    engine::tweens::Fade(*group, 0.25f, 0.2f);
    engine::tweens::ColorTo(*img, {1, 0, 0, 0}, 0.2f);  // colour wins over the fade: made later
    engine::tweens::AnchorPos(*rt, {30, 40}, 0.2f);
    engine::tweens::SizeDelta(*rt, {10, 20}, 0.2f);
    engine::tweens::Scale(rt->object(), 2.0f, 0.2f);
    u.w.time().timeScale = 0.5f;
    for (int i = 0; i < 12; ++i) u.w.Frame(ui_test::kFrame);  // 0.1 s of game time
    EXPECT_GT(img->opacity(), 0.0f);
    for (int i = 0; i < 13; ++i) u.w.Frame(ui_test::kFrame);
    EXPECT_EQ(img->color, (engine::Color{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{30, 40}));
    EXPECT_EQ(rt->sizeDelta, (engine::Vector2{10, 20}));
    // The size 10 x 20 is doubled by the object's scale to 20 x 40 about the centre, which has
    // moved to (570, 1000), so the corner is at (560, 980).
    ui_test::ExpectRect(rt->screenRect(), 540 + 30 - 10, 960 + 40 - 20, 20, 40);

    // A change at once is a zero-length tween: applied at the next step, not in the call.
    engine::tweens::Fade(*img, 1, 0);
    EXPECT_FLOAT_EQ(img->opacity(), 0);
    u.w.Frame(ui_test::kFrame);
    EXPECT_FLOAT_EQ(img->opacity(), 1);

    // Lasts a full second of game time, or 120 frames at this scale. Only three frames run, so the
    // tween can be inactive at the end only because its object was destroyed, not because it
    // finished.
    engine::Tween t = engine::tweens::Fade(*img, 0, 1);
    u.w.Frame(ui_test::kFrame);
    u.w.Destroy(&rt->object());
    u.w.Frame(ui_test::kFrame);
    u.w.Frame(ui_test::kFrame);
    EXPECT_FALSE(t.IsActive());
}

// Each byte that cannot be part of a valid sequence becomes its own U+FFFD (EF BF BD), so the
// three surrogate bytes give three of them. The literals around "b" are split because a hex escape
// would otherwise take the b as another digit.
TEST(UiWidgets, TextRepairsInvalidUtf8) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"关卡 12", "关卡 12"},
                 {"a\xff" "b", "a\xEF\xBF\xBD" "b"},
                 {"\xe5\x85", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // cut short
                 {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // overlong
                 {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}};  // surrogate
    UiWorld u;
    auto* t = u.w.CreateObject("Label")->AddComponent<engine::Text>();
    for (const Case& c : cases) {
        t->setText(c.in);
        EXPECT_EQ(t->text(), c.out) << c.in;
    }
}

// All faults sit on one object, and the errors come out in the order its components were added.
// The list is compared whole, so a missing, extra or reordered message fails.
TEST(UiWidgets, ValidationNamesTheBadFields) {
    UiWorld u;
    engine::Object* o = u.w.CreateObject("Bad");
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {0, 1920};
    canvas->matchWidthOrHeight = 2;
    auto* img = o->AddComponent<engine::Image>();
    img->sprite = "UI/Test/star.jpg";
    auto* text = o->AddComponent<engine::Text>();
    text->fontSize = 0;
    auto* bar = o->AddComponent<engine::Scrollbar>();
    bar->size = 1.5f;
    auto* scroll = o->AddComponent<engine::ScrollRect>();
    // Enough to leave no scrolling direction, as the vertical one is off unless set.
    scroll->horizontal = false;
    auto* button = o->AddComponent<engine::Button>();
    // An empty binding yields two errors, the method's before the target's.
    button->onClickBindings.push_back({});

    engine::Validation v;
    for (engine::Component* c : o->GetComponents<engine::Component>()) c->Validate(v);
    const std::vector<std::string> expected = {
        ": referenceResolution: must be above 0 in both directions",
        ": matchWidthOrHeight: must lie in 0..1",
        ": sprite: expected the content path of a PNG picture, got \"UI/Test/star.jpg\"",
        ": fontSize: must be above 0",
        ": size: must lie in 0..1",
        ": content: links no rectangle",
        ": horizontal: neither direction scrolls",
        ": onClick[0].method: names no method",
        ": onClick[0].target: links no object",
    };
    EXPECT_EQ(v.errors, expected);
}

}  // namespace

namespace {

// A mask writes at its own depth, its children draw one deeper, and it pops at its own depth after
// its last child. Inner, at depth 1, thus has its pictures at 2 and closes before Label draws at
// 1.
TEST(UiWidgets, NestedMasksCountTheirDepthAndCloseInOrder) {
    UiWorld u;
    auto* outer = u.Rect("Outer", {0, 0}, {400, 400});
    outer->object().AddComponent<engine::Image>();
    outer->object().AddComponent<engine::Mask>();
    auto* inner = u.Rect("Inner", {0, 0}, {200, 200}, &outer->object());
    inner->object().AddComponent<engine::Image>()->ellipse = true;
    inner->object().AddComponent<engine::Mask>()->showMaskGraphic = false;
    u.Rect("Picture", {0, 0}, {300, 300}, &inner->object())->object().AddComponent<engine::Image>();
    u.Rect("Cover", {0, 0}, {300, 300}, &inner->object())->object().AddComponent<engine::Image>()->invertMask = true;
    auto* label = u.Rect("Label", {0, 0}, {100, 40}, &outer->object())->object().AddComponent<engine::Text>();
    label->setText("x");
    // A sibling of Outer, drawn last: it must come out with no stencil, which shows that both
    // masks were closed.
    u.Rect("After", {0, 0}, {10, 10})->object().AddComponent<engine::Image>();
    u.w.Frame(ui_test::kFrame);

    using S = engine::StencilMode;
    struct Step {
        S mode;
        int depth;
        const char* path;
    } expected[] = {{S::WriteMask, 0, "Outer"},
                    {S::WriteMask, 1, "Outer/Inner"},
                    {S::Inside, 2, "Outer/Inner/Picture"},
                    {S::Outside, 2, "Outer/Inner/Cover"},
                    {S::PopMask, 1, "Outer/Inner"},
                    {S::Inside, 1, "Outer/Label"},
                    {S::PopMask, 0, "Outer"},
                    {S::None, 0, "After"}};
    const auto& list = u.w.system<engine::Overlay2D>()->commands();
    // Stops here on a different length, because the loop indexes expected by the position in the
    // list.
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        const Step& e = expected[i];
        EXPECT_EQ(list[i].stencil, e.mode) << i << " " << e.path;
        EXPECT_EQ(list[i].stencilDepth, e.depth) << i << " " << e.path;
        engine::Object* o = u.w.FindByPath(std::string("Canvas/") + e.path);
        // A pop command must carry the same rectangle as the write that opened the mask.
        EXPECT_EQ(list[i].rect, o->GetComponent<engine::RectTransform>()->screenRect()) << e.path;
    }
    EXPECT_FLOAT_EQ(list[1].color.a, 0);  // the hidden inner mask writes without colour
    EXPECT_EQ(list[5].kind, engine::DrawCommand::Text);
}

}  // namespace
