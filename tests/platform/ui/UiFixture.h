// A world with a screen of a chosen shape, the interface systems and a canvas, and a helper that
// adds rectangles with their widgets in code.
#pragma once

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ui_test {

constexpr float kFrame = 1.0f / 60.0f;

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

class UiWorld {
public:
    explicit UiWorld(int width = 1080, int height = 1920) {
        screen = w.AddSystem<engine::Screen>(width, height);
        events = &engine::InstallUi(w);
        canvasObject = w.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    // A rectangle under parent (the canvas by default) with a centred anchor.
    engine::RectTransform* Rect(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                                engine::Object* parent = nullptr) {
        engine::Object* o = w.CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }

    // A clickable rectangle with an image; counts its clicks in `clicks`.
    engine::Button* MakeButton(const std::string& name, engine::Vector2 pos, engine::Vector2 size, int& clicks,
                               engine::Object* parent = nullptr) {
        engine::RectTransform* rt = Rect(name, pos, size, parent);
        rt->object().AddComponent<engine::Image>();
        auto* b = rt->object().AddComponent<engine::Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void Click(engine::Vector2 p) {
        events->PointerDown(p);
        events->PointerUp(p);
    }

    engine::World w;
    engine::Screen* screen = nullptr;
    engine::UiEvents* events = nullptr;
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace ui_test
