#include "UiFixture.h"

using engine::Vector2;
using ui_test::ExpectRect;
using ui_test::UiWorld;

namespace {

// A view 400 x 100 units at the canvas centre on content 1000 units wide (600 to scroll), with a
// horizontal scrollbar below it and a button on the content.
struct Strip {
    explicit Strip(UiWorld& u) {
        view = u.Rect("View", {0, 0}, {400, 100});
        view->object().AddComponent<engine::Image>();
        view->object().AddComponent<engine::Mask>();
        scroll = view->object().AddComponent<engine::ScrollRect>();
        content = u.Rect("Content", {0, 0}, {1000, 0}, &view->object());
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        item = u.MakeButton("Item", {-450, 0}, {100, 100}, clicks, &content->object());  // x 340..440
        auto* barRect = u.Rect("Bar", {0, -100}, {400, 20});
        barRect->object().AddComponent<engine::Image>();
        bar = barRect->object().AddComponent<engine::Scrollbar>();
        auto* handle = u.Rect("Handle", {0, 0}, {0, 0}, &barRect->object());
        handle->object().AddComponent<engine::Image>();
        bar->handleRect = handle;
        scroll->content = content;
        scroll->horizontalScrollbar = bar;
        engine::UiLayout(u.w);
    }
    engine::RectTransform* view;
    engine::RectTransform* content;
    engine::ScrollRect* scroll;
    engine::Scrollbar* bar;
    engine::Button* item;
    int clicks = 0;
};

TEST(UiScroll, DraggingTheViewSetsTheScrollbarValueOnEveryScreenScale) {
    struct Case {
        int w, h;
        float dragPixels;  // 300 canvas units to the left
    } cases[] = {{1080, 1920, -300}, {540, 960, -150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w));
        UiWorld u(c.w, c.h);
        Strip s(u);
        float scale = u.canvas->scaleFactor();
        Vector2 start{c.w * 0.5f, c.h * 0.5f};  // on the view, right of the item
        EXPECT_FLOAT_EQ(s.bar->value(), 0);
        EXPECT_NEAR(s.bar->size, 0.4f, 1e-5f);  // view over content
        u.events->PointerDown(start);
        u.events->PointerMove(start + Vector2{-20, 0});  // past the threshold: the drag starts here
        u.events->PointerMove(start + Vector2{-20 + c.dragPixels, 0});
        EXPECT_EQ(u.events->dragTarget(), s.scroll);
        EXPECT_NEAR(s.bar->value(), 0.5f, 1e-4f);
        EXPECT_NEAR(s.content->screenRect().x, (540 - 200 - 300) * scale, 1e-3f);
        u.events->PointerMove(start + Vector2{-5000, 0});  // the content stops at its end
        EXPECT_FLOAT_EQ(s.bar->value(), 1);
        EXPECT_NEAR(s.content->screenRect().x, (540 - 200 - 600) * scale, 1e-3f);
        u.events->PointerUp(start + Vector2{-5000, 0});
        EXPECT_EQ(u.events->dragTarget(), nullptr);
    }
}

TEST(UiScroll, TheValueMovesTheContentAndTheHandle) {
    UiWorld u;
    Strip s(u);
    s.bar->setValue(0.25f);
    u.w.Frame(ui_test::kFrame);
    EXPECT_NEAR(s.content->screenRect().x, 340 - 150, 1e-3f);
    EXPECT_NEAR(s.scroll->normalizedPosition().x, 0.25f, 1e-5f);
    // The handle (size 0.4) sits at 0.25 of the free 0.6 of the track.
    ExpectRect(s.bar->handleRect->screenRect(), 340 + 400 * 0.15f, 850, 160, 20, "handle");

    s.bar->setValue(7);  // clamped
    EXPECT_FLOAT_EQ(s.bar->value(), 1);
    s.bar->setValue(NAN);  // refused
    EXPECT_FLOAT_EQ(s.bar->value(), 1);
    engine::UiLayout(u.w);
    EXPECT_NEAR(s.content->screenRect().x, 340 - 600, 1e-3f);

    // Code that moves the content moves the value at the next pass.
    s.content->anchoredPosition.x += 300;
    engine::UiLayout(u.w);
    EXPECT_NEAR(s.bar->value(), 0.5f, 1e-4f);
}

TEST(UiScroll, DraggingTheScrollbarMovesValueAndContent) {
    UiWorld u;
    Strip s(u);
    Vector2 onBar{540, 860};
    u.events->PointerDown(onBar);
    u.events->PointerMove(onBar + Vector2{12, 0});
    u.events->PointerMove(onBar + Vector2{12 + 120, 0});  // 120 of the 240 free pixels
    EXPECT_EQ(u.events->dragTarget(), s.bar);
    EXPECT_NEAR(s.bar->value(), 0.5f, 1e-4f);
    u.events->PointerUp(onBar + Vector2{132, 0});
    engine::UiLayout(u.w);
    EXPECT_NEAR(s.scroll->normalizedPosition().x, 0.5f, 1e-4f);
}

TEST(UiScroll, ADragCancelsTheClickOfAButtonInTheContentButATapClicks) {
    UiWorld u;
    Strip s(u);
    Vector2 onItem = {340 + 50, 960};
    u.events->PointerDown(onItem);
    EXPECT_EQ(u.events->pressedButton(), s.item);
    u.events->PointerMove(onItem + Vector2{-40, 0});
    u.events->PointerUp(onItem + Vector2{-40, 0});
    EXPECT_EQ(s.clicks, 0);
    s.bar->setValue(0);
    engine::UiLayout(u.w);
    u.events->PointerDown(onItem);
    u.events->PointerMove(onItem + Vector2{4, 0});  // below the threshold
    u.events->PointerUp(onItem + Vector2{4, 0});
    EXPECT_EQ(s.clicks, 1);
}

}  // namespace
