#include "UiFixture.h"

#include "app/Registration.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/scene_manager.h"

using engine::DrawCommand;
using engine::StencilMode;

namespace {

// The shipped widget test panel, loaded as a scene.
class TestPanel : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents(u.w.content().registry());
        u.w.content().setRoot(TETHER_CONTENT_DIR);
        u.canvasObject->SetActive(false);  // out of the way (the load ends it)
        engine::LogCapture log;
        ASSERT_TRUE(u.w.scenes().LoadScene("UiTest"));
        for (auto& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
        u.w.Frame(ui_test::kFrame);
    }
    const std::vector<DrawCommand>& list() { return u.w.system<engine::Overlay2D>()->commands(); }
    engine::Rect rectOf(const char* path) {
        return u.w.FindByPath(path)->GetComponent<engine::RectTransform>()->screenRect();
    }
    // Index of the first command at or after `from` with this rectangle and stencil mode, -1 if none.
    int find(const engine::Rect& r, StencilMode mode, int from = 0) {
        for (int i = from; i < static_cast<int>(list().size()); ++i)
            if (list()[i].rect == r && list()[i].stencil == mode) return i;
        return -1;
    }
    int findText(const std::string& text) {
        for (int i = 0; i < static_cast<int>(list().size()); ++i)
            if (list()[i].kind == DrawCommand::Text && list()[i].text == text) return i;
        return -1;
    }
    ui_test::UiWorld u;
};

TEST_F(TestPanel, MaskedAndInvertedImagesUseTheStencilInOrder) {
    // A mask that shows its ellipse: written (with its colour), the oversized picture inside, pop.
    engine::Rect maskRect = rectOf("Canvas/MaskedPicture");
    int write = find(maskRect, StencilMode::WriteMask);
    ASSERT_GE(write, 0);
    const auto& l = list();
    EXPECT_TRUE(l[write].ellipse);
    EXPECT_EQ(l[write].stencilDepth, 0);
    EXPECT_FLOAT_EQ(l[write].color.a, 1);
    EXPECT_EQ(l[write + 1].texture, "UI/Test/checker.png");
    EXPECT_EQ(l[write + 1].stencil, StencilMode::Inside);
    EXPECT_EQ(l[write + 1].stencilDepth, 1);
    EXPECT_EQ(l[write + 1].rect, rectOf("Canvas/MaskedPicture/Checker"));
    EXPECT_EQ(l[write + 2].stencil, StencilMode::PopMask);
    EXPECT_EQ(l[write + 2].rect, maskRect);
    EXPECT_TRUE(l[write + 2].ellipse);

    // A hidden mask (clear write) with an inverted picture: write, the picture outside, pop.
    engine::Rect iris = rectOf("Canvas/Iris");
    int irisWrite = find(iris, StencilMode::WriteMask);
    ASSERT_GE(irisWrite, 0);
    EXPECT_FLOAT_EQ(l[irisWrite].color.a, 0);
    EXPECT_EQ(l[irisWrite + 1].stencil, StencilMode::Outside);
    EXPECT_EQ(l[irisWrite + 1].stencilDepth, 1);
    EXPECT_EQ(l[irisWrite + 1].rect, rectOf("Canvas/Iris/Cover"));
    EXPECT_EQ(l[irisWrite + 2].stencil, StencilMode::PopMask);

    // The strip: eight items inside its viewport's mask, the scrollbar after the pop, unmasked.
    engine::Rect viewport = rectOf("Canvas/ScrollView/Viewport");
    int stripWrite = find(viewport, StencilMode::WriteMask);
    ASSERT_GE(stripWrite, 0);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(l[stripWrite + i].stencil, StencilMode::Inside) << i;
        EXPECT_EQ(l[stripWrite + i].texture, "UI/Test/star.png") << i;
    }
    EXPECT_EQ(l[stripWrite + 9].stencil, StencilMode::PopMask);
    EXPECT_EQ(l[stripWrite + 10].stencil, StencilMode::None);
    EXPECT_EQ(l[stripWrite + 10].rect, rectOf("Canvas/ScrollView/Scrollbar"));
    // Every write has its pop at the same depth, and nothing else is masked.
    int depth = 0;
    for (auto& c : l) {
        if (c.stencil == StencilMode::WriteMask) {
            EXPECT_EQ(c.stencilDepth, depth++);
        } else if (c.stencil == StencilMode::PopMask) {
            EXPECT_EQ(c.stencilDepth, --depth);
        } else {
            EXPECT_EQ(c.stencilDepth, depth);
            EXPECT_EQ(c.stencil == StencilMode::None, depth == 0);
        }
    }
    EXPECT_EQ(depth, 0);
}

TEST_F(TestPanel, TextsImagesAndCanvasesAppearInOrderWithTheirLooks) {
    const auto& l = list();
    int title = findText("关卡 12");
    ASSERT_GE(title, 0);
    EXPECT_FLOAT_EQ(l[title].fontSize, 72);
    EXPECT_EQ(l[title].rect, rectOf("Canvas/Title"));
    // The background first, the badge of the higher canvas last.
    EXPECT_EQ(l.front().rect, (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(l.back().text, "9");
    EXPECT_EQ(l[l.size() - 2].rect, rectOf("OverlayCanvas/Badge"));
    // The locked button shows its disabled tint, the faded label its group's opacity.
    int locked = find(rectOf("Canvas/Buttons/LockedButton"), StencilMode::None);
    ASSERT_GE(locked, 0);
    EXPECT_FLOAT_EQ(l[locked].color.a, 0.5f);
    EXPECT_FLOAT_EQ(l[findText("半透明 50%")].color.a, 0.5f);
    EXPECT_EQ(l[findText("半透明 50%")].align, engine::TextAlign::Left);
    // The row laid out three buttons of 280 with gaps of 40 in the middle of the screen.
    EXPECT_FLOAT_EQ(rectOf("Canvas/Buttons/PlayButton").x, 80);
    EXPECT_FLOAT_EQ(rectOf("Canvas/Buttons/PopupButton").x, 720);
    EXPECT_EQ(findText("Popup"), -1);  // inactive

    // The popup button is bound by name in the file to show the popup.
    EXPECT_TRUE(engine::ClickByPath(u.w, "Canvas/Buttons/PopupButton"));
    EXPECT_FALSE(engine::ClickByPath(u.w, "Canvas/Buttons/LockedButton"));
    u.w.Frame(ui_test::kFrame);
    int popup = findText("Popup");
    ASSERT_GE(popup, 0);
    EXPECT_LT(popup, findText("9"));  // still below the higher canvas
}

TEST_F(TestPanel, TheStripScrollsWithAScrollbar) {
    auto* scroll = u.w.FindByPath("Canvas/ScrollView")->GetComponent<engine::ScrollRect>();
    auto* content = u.w.FindByPath("Canvas/ScrollView/Viewport/Content")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(content->size().x, 20 + 8 * 180 + 7 * 20 + 20);  // fitted to its items
    scroll->horizontalScrollbar->setValue(1);
    u.w.Frame(ui_test::kFrame);
    engine::Rect view = rectOf("Canvas/ScrollView/Viewport");
    EXPECT_NEAR(content->screenRect().x + content->screenRect().width, view.x + view.width, 1e-3f);
}

}  // namespace

// A banner scaled to nothing draws neither its picture nor its caption (the renderer would still
// draw text at its smallest size); scaled up again, both come back at the scaled size.
TEST(DrawList, GraphicsScaledToNothingOnAnAxisDrawNothing) {
    ui_test::UiWorld u;
    engine::RectTransform* banner = u.Rect("Banner", {0, 380}, {576, 192});
    banner->object().AddComponent<engine::Image>();
    engine::RectTransform* caption = u.Rect("Caption", {0, 0}, {300, 100}, &banner->object());
    auto* text = caption->object().AddComponent<engine::Text>();
    text->setText("Streak!");
    text->fontSize = 84;
    auto count = [&](DrawCommand::Kind kind) {
        int n = 0;
        for (const DrawCommand& d : u.w.system<engine::Overlay2D>()->commands()) n += d.kind == kind;
        return n;
    };
    for (engine::Vector3 scale : {engine::Vector3{0, 0, 0}, engine::Vector3{1, 0, 1}, engine::Vector3{0, 1, 1}}) {
        banner->object().setLocalScale(scale);
        u.w.Frame(ui_test::kFrame);
        EXPECT_EQ(count(DrawCommand::Text), 0) << scale.x << " " << scale.y;
        EXPECT_EQ(count(DrawCommand::Quad), 0) << scale.x << " " << scale.y;
    }
    banner->object().setLocalScale({0.5f, 0.5f, 1});
    u.w.Frame(ui_test::kFrame);
    ASSERT_EQ(count(DrawCommand::Text), 1);
    EXPECT_EQ(count(DrawCommand::Quad), 1);
    for (const DrawCommand& d : u.w.system<engine::Overlay2D>()->commands())
        if (d.kind == DrawCommand::Text) {
            EXPECT_FLOAT_EQ(d.fontSize, 42);
        }
}

// A label's shadow and outline are copies of it under it: the shadow offset right and down, the
// outline a ring at its width, all scaled with the label and faded with it.
TEST(DrawList, ALabelsShadowAndOutlineLieUnderItAndFadeWithIt) {
    ui_test::UiWorld u;  // 1080 wide: one canvas unit is one pixel
    engine::RectTransform* box = u.Rect("Label", {0, 0}, {400, 100});
    box->object().setLocalScale({2, 2, 1});
    auto* text = box->object().AddComponent<engine::Text>();
    text->setText("关卡 3");
    text->outlineColor = {0, 0, 0, 1};
    text->outlineWidth = 3;
    text->shadowColor = {0, 0, 0, 0.5f};
    text->shadowOffset = {4, 5};
    auto texts = [&] {
        std::vector<DrawCommand> out;
        for (const DrawCommand& d : u.w.system<engine::Overlay2D>()->commands())
            if (d.kind == DrawCommand::Text) out.push_back(d);
        return out;
    };
    u.w.Frame(ui_test::kFrame);
    std::vector<DrawCommand> l = texts();
    ASSERT_EQ(l.size(), 14u) << "shadow, twelve outline copies, the label";
    const DrawCommand& label = l.back();
    EXPECT_EQ(label.color, engine::Color::white());
    EXPECT_FLOAT_EQ(l[0].rect.x - label.rect.x, 8) << "the shadow, scaled with the label";
    EXPECT_FLOAT_EQ(l[0].rect.y - label.rect.y, -10) << "down is toward y 0";
    EXPECT_FLOAT_EQ(l[0].color.a, 0.5f);
    for (size_t i = 1; i + 1 < l.size(); ++i) {
        const float dx = l[i].rect.x - label.rect.x, dy = l[i].rect.y - label.rect.y;
        EXPECT_NEAR(std::hypot(dx, dy), 6, 1e-3f) << i;
        EXPECT_EQ(l[i].color, engine::Color::black()) << i;
        EXPECT_EQ(l[i].text, label.text);
    }

    // Faded to a quarter: the backing fades as much; clear: none of it shows.
    text->color.a = 0.25f;
    u.w.Frame(ui_test::kFrame);
    l = texts();
    EXPECT_FLOAT_EQ(l[0].color.a, 0.125f);
    EXPECT_FLOAT_EQ(l[1].color.a, 0.25f);
    text->color.a = 0;
    u.w.Frame(ui_test::kFrame);
    for (const DrawCommand& d : texts()) EXPECT_EQ(d.color.a, 0) << "a clear label shows no backing";

    // No width and no offset: the label alone.
    text->color.a = 1;
    text->outlineWidth = 0;
    text->shadowOffset = {0, 0};
    u.w.Frame(ui_test::kFrame);
    EXPECT_EQ(texts().size(), 1u);
}
