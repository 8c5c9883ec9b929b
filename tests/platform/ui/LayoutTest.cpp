#include "UiFixture.h"

using engine::Vector2;
using ui_test::ExpectRect;
using ui_test::UiWorld;

namespace {

struct ScreenCase {
    int width, height;
    float scale;      // pixels per canvas unit
    float unitsHigh;  // canvas height in units
};
// A phone of the reference shape, and a taller, smaller one (canvas 1080 x 2340 units).
const ScreenCase kScreens[] = {{1080, 1920, 1.0f, 1920}, {720, 1560, 720.0f / 1080.0f, 2340}};

TEST(UiLayout, AnchorsPlaceRectanglesOnEveryScreenShape) {
    for (const ScreenCase& sc : kScreens) {
        SCOPED_TRACE(std::to_string(sc.width) + "x" + std::to_string(sc.height));
        UiWorld u(sc.width, sc.height);
        const float s = sc.scale, top = sc.unitsHigh;
        EXPECT_NEAR(u.canvas->scaleFactor(), s, 1e-5f);

        auto* corner = u.Rect("Corner", {-20, -30}, {200, 100});  // top-right corner, pivot there
        corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
        auto* stretch = u.Rect("Stretch", {0, 0}, {-100, -200});  // fills with margins 50 and 100
        stretch->anchorMin = {0, 0};
        stretch->anchorMax = {1, 1};
        auto* bottom = u.Rect("Bottom", {0, 420}, {432, 168});  // bottom centre
        bottom->anchorMin = bottom->anchorMax = {0.5f, 0};
        auto* inner = u.Rect("Inner", {10, 0}, {0, 40}, &stretch->object());  // left half of Stretch
        inner->anchorMin = {0, 0.5f};
        inner->anchorMax = {0.5f, 0.5f};
        inner->pivot = {0, 0.5f};

        ExpectRect(corner->screenRect(), 860 * s, (top - 130) * s, 200 * s, 100 * s, "corner");
        ExpectRect(stretch->screenRect(), 50 * s, 100 * s, 980 * s, (top - 200) * s, "stretch");
        ExpectRect(bottom->screenRect(), 324 * s, 336 * s, 432 * s, 168 * s, "bottom");
        ExpectRect(inner->screenRect(), 60 * s, (top * 0.5f - 20) * s, 490 * s, 40 * s, "inner");
        EXPECT_NEAR(stretch->size().x, 980, 1e-3f);
    }
}

TEST(UiLayout, ScaleFactorFollowsTheMatchBetweenWidthAndHeight) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {{1080, 1920, 0, 1},          {720, 1560, 0, 720.0f / 1080},  {1080, 2340, 1, 2340.0f / 1920},
                 {2160, 3840, 0.5f, 2},       {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920)}};
    for (const Case& c : cases) {
        UiWorld u(c.w, c.h);
        u.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(u.canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        ExpectRect(u.canvas->placement().screen, 0, 0, float(c.w), float(c.h));
    }
}

TEST(UiLayout, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
    UiWorld u;
    auto* box = u.Rect("Box", {0, 0}, {200, 100});
    box->object().setLocalScale({2, 2, 1});
    auto* child = u.Rect("Child", {0, 0}, {50, 50}, &box->object());
    child->anchorMin = child->anchorMax = child->pivot = {0, 1};  // top-left corner of the box
    ExpectRect(box->screenRect(), 340, 860, 400, 200, "box");
    ExpectRect(child->screenRect(), 340, 960, 100, 100, "child");

    box->pivot = {0, 0};  // scaling about the bottom-left corner keeps that corner in place
    ExpectRect(box->screenRect(), 540, 960, 400, 200, "box by its corner");
}

TEST(UiLayout, HorizontalLayoutPlacesActiveChildrenOnEveryScreenShape) {
    for (const ScreenCase& sc : kScreens) {
        SCOPED_TRACE(std::to_string(sc.width) + "x" + std::to_string(sc.height));
        UiWorld u(sc.width, sc.height);
        const float s = sc.scale, midY = sc.unitsHigh * 0.5f;
        auto* row = u.Rect("Row", {0, 0}, {1000, 160});
        auto* layout = row->object().AddComponent<engine::HorizontalLayout>();
        layout->spacing = 40;
        engine::RectTransform* kids[4];
        for (int i = 0; i < 4; ++i) kids[i] = u.Rect("B" + std::to_string(i), {999, 999}, {280, 120}, &row->object());
        kids[1]->object().SetActive(false);  // skipped, takes no room
        engine::UiLayout(u.w);
        // Three of 280 with two gaps of 40 = 920, centred in 1000 from x 40.
        ExpectRect(kids[0]->screenRect(), 80 * s, (midY - 60) * s, 280 * s, 120 * s, "first");
        ExpectRect(kids[2]->screenRect(), 400 * s, (midY - 60) * s, 280 * s, 120 * s, "second");
        ExpectRect(kids[3]->screenRect(), 720 * s, (midY - 60) * s, 280 * s, 120 * s, "third");

        layout->childAlignment = engine::UiAlign::UpperLeft;
        layout->paddingLeft = 12;
        layout->paddingTop = 8;
        engine::UiLayout(u.w);
        ExpectRect(kids[0]->screenRect(), 52 * s, (midY + 80 - 8 - 120) * s, 280 * s, 120 * s, "upper left");

        layout->fitWidth = true;  // the row takes the width of its children and padding
        engine::UiLayout(u.w);
        EXPECT_NEAR(row->size().x, 12 + 920, 1e-3f);
    }
}

TEST(UiLayout, LocalPositionMirrorsTheAnchoredPositionBothWays) {
    UiWorld u;
    auto* corner = u.Rect("Corner", {-20, -30}, {200, 100});
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
    engine::UiLayout(u.w);
    // The pivot relative to the canvas centre.
    EXPECT_EQ(corner->object().localPosition(), (engine::Vector3{520, 930, 0}));

    // A move of the object (here a zero-length tween, applied at the next step) becomes the
    // anchoredPosition at the next pass and moves the rectangle.
    engine::tweens::LocalMove(corner->object(), {0, 0, 0}, 0);
    u.w.Frame(ui_test::kFrame);
    EXPECT_NEAR(corner->anchoredPosition.x, -540, 1e-3f);
    EXPECT_NEAR(corner->anchoredPosition.y, -960, 1e-3f);
    ExpectRect(corner->screenRect(), 340, 860, 200, 100, "moved by its object");

    // And code that sets the anchoredPosition moves the object.
    corner->anchoredPosition = {-100, -100};
    engine::UiLayout(u.w);
    EXPECT_EQ(corner->object().localPosition(), (engine::Vector3{440, 860, 0}));
}

// A hidden widget is neither drawn nor hit, but its place is laid out: code reads where a part
// of a panel rests before the panel is first shown.
TEST(UiLayout, InactiveWidgetsGetTheirLocalPositionMirrorToo) {
    UiWorld u;
    auto* panel = u.Rect("Panel", {0, 0}, {0, 0});
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    auto* bottom = u.Rect("Bottom", {0, 330}, {1080, 660}, &panel->object());
    bottom->anchorMin = bottom->anchorMax = {0.5f, 0};
    panel->object().SetActive(false);
    engine::UiLayout(u.w);
    EXPECT_EQ(bottom->object().localPosition(), (engine::Vector3{0, -630, 0}));
    EXPECT_EQ(bottom->object().position(), (engine::Vector3{0, -630, 0}));
}

TEST(UiLayout, SetSizeWithCurrentAnchorsKeepsStretchedAnchors) {
    UiWorld u;
    auto* bar = u.Rect("Bar", {0, 0}, {0, 40});
    bar->anchorMin = {0.1f, 0.5f};
    bar->anchorMax = {0.9f, 0.5f};  // 864 wide from the anchors
    bar->SetSizeWithCurrentAnchors(0, 300);
    EXPECT_NEAR(bar->size().x, 300, 1e-3f);
    EXPECT_NEAR(bar->sizeDelta.x, 300 - 864, 1e-3f);
    bar->SetSizeWithCurrentAnchors(1, 10);
    EXPECT_NEAR(bar->size().y, 10, 1e-3f);
}

}  // namespace
