// The skin shop's strip: a scrolling row of items that snaps to the nearest one.
//
// Rules callers rely on:
// - The scrollbar's value is 0 at the first child and 1 at the last; child i sits at
//   i / (n - 1). While the primary pointer is held anywhere, the strip follows the scrollbar;
//   otherwise the scrollbar moves a tenth of the way to the nearest child each frame (per
//   frame, not per second).
// - The child in the snapping window grows toward 1.143 and shows its frame; the others shrink
//   toward 1 and hide theirs.
// - Once the scrollbar comes within 0.01 of a child other than the current one, that child's
//   skin is selected through ShopPanel::Instance, even while the finger is still down.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class SwipeMenu final : public engine::Component {
    ENGINE_COMPONENT(SwipeMenu)
public:
    static constexpr float SelectedScale = 1.143f;
    static constexpr float SnapShare = 0.1f;
    static constexpr float SelectDistance = 0.01f;

    engine::Ref<engine::Scrollbar> scrollBar;
    int currentIndex = 0;

    void Fields(engine::FieldVisitor& v) override { v.field("scrollBar", scrollBar); }
    void Validate(engine::Validation& v) const override;

    void Start() override;
    void Update() override;
    // Makes the strip snap to child index.
    void SetActiveItem(int index);

    float scrollPos() const { return _scrollPos; }
    const std::vector<float>& positions() const { return _positions; }

private:
    bool InWindow(size_t i) const;
    float _scrollPos = 0;
    std::vector<float> _positions;
    float _distance = 1;
};

}  // namespace Ui
