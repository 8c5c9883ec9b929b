/*
 * Snaps a scrollbar to evenly spaced children and selects the skin of the child it reaches. Start
 * must run first, as it computes the positions that Update works with. _scrollPos decides which
 * child is the target: it follows the scrollbar while the pointer is down, then stays put while
 * the scrollbar eases toward that child. SetActiveItem moves the target by writing _scrollPos
 * directly.
 */
#include "ui/widgets/SwipeMenu.h"

#include <cmath>

#include "platform/input.h"
#include "platform/log.h"
#include "ui/panels/ShopPanel.h"
#include "ui/widgets/ShopItem.h"

namespace Ui {

void SwipeMenu::Validate(engine::Validation& v) const {
    if (!scrollBar) v.Error("scrollBar", "must name the strip's scrollbar");
}

void SwipeMenu::Start() {
    const size_t n = object().childCount();
    // One child or none cannot be spread over the scroll range; it sits at 0.
    _distance = n >= 2 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    if (n < 2) engine::Log::Warning("SwipeMenu: the strip '" + object().path() + "' needs at least two items");
    _positions.assign(n, 0.0f);
    // Five children give a _distance of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1.
    for (size_t i = 0; i < n; ++i) _positions[i] = _distance * static_cast<float>(i);
    engine::Ref<SwipeMenu> self(this);
    for (size_t i = 0; i < n; ++i) {
        engine::Object* child = object().child(i);
        if (!child->activeSelf()) continue;
        if (auto* item = child->GetComponent<ShopItem>()) item->swipeMenu = self;
    }
}

// Half the spacing on either side: among five children, child 2 is the target for scroll positions
// between 0.375 and 0.625.
bool SwipeMenu::InWindow(size_t i) const { return std::fabs(_positions[i] - _scrollPos) < _distance / 2; }

void SwipeMenu::Update() {
    if (!scrollBar) return;
    // The positions are computed once in Start, so the smaller count keeps both lookups in range
    // if children come or go later.
    const size_t n = std::min(_positions.size(), object().childCount());
    auto itemAt = [this](size_t i) { return object().child(i)->GetComponent<ShopItem>(); };
    if (engine::Input::Of(world()).GetMouseButton(0)) {
        _scrollPos = scrollBar->value();
    } else {
        for (size_t i = 0; i < n; ++i)
            if (InWindow(i)) {
                const float value = scrollBar->value();
                // From 0.5 toward a child at 0.25 the value goes to 0.475, then 0.4525, closing in
                // by ever smaller steps.
                scrollBar->setValue(value + (_positions[i] - value) * SnapShare);
                if (auto* item = itemAt(i)) item->SetActive(true);
            }
    }
    for (size_t i = 0; i < n; ++i) {
        engine::Object* child = object().child(i);
        engine::Vector3 s = child->localScale();
        const float to = InWindow(i) ? SelectedScale : 1.0f;
        s.x += (to - s.x) * SnapShare;
        s.y += (to - s.y) * SnapShare;
        s.z = 0;
        child->setLocalScale(s);
        if (!InWindow(i))
            if (auto* item = itemAt(i)) item->SetActive(false);
    }
    // Comparing with currentIndex makes this fire on a change, not on every frame spent resting at
    // a child.
    for (size_t i = 0; i < n; ++i)
        if (std::fabs(scrollBar->value() - _positions[i]) < SelectDistance && static_cast<int>(i) != currentIndex) {
            currentIndex = static_cast<int>(i);
            if (auto* shop = Panels::ShopPanel::Instance(world())) shop->SetActiveItem(static_cast<int>(i) + 1);
        }
}

void SwipeMenu::SetActiveItem(int index) {
    currentIndex = index;
    if (index >= 0 && static_cast<size_t>(index) < _positions.size()) _scrollPos = _positions[static_cast<size_t>(index)];
}

}  // namespace Ui
