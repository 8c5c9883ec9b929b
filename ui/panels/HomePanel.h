// The screen that waits between levels: its play controls start the level, its shop and
// settings buttons open those panels (bound by the screen designer), and it leaves with a short
// fade-and-grow animation.
//
// Rules callers rely on:
// - Instance is set at creation (a later panel replaces an earlier one) and cleared when it goes.
// - Hide returns at once; the panel's object goes inactive 0.2 s of game time later. The play
//   buttons stay interactable meanwhile (a second press plays again); shop and settings do not.
// - Show resets only the images in uiImages, the scale of the shop button, the tap hint and the
//   settings button, and the two buttons' interactable flags. Its changes, like every change of
//   the hide, go through zero-length or timed tweens and so apply at the next tween step.
#pragma once

#include <vector>

#include "core/PublishedInstance.h"
#include "platform/tasks.h"
#include "platform/ui.h"
#include "ui/panels/Panel.h"

namespace Panels {

class HomePanel final : public Panel {
    ENGINE_COMPONENT(HomePanel)
public:
    static constexpr float EffectTime = 0.2f;
    static constexpr float HiddenScale = 2.0f;

    static HomePanel* Instance(engine::World& world) { return PublishedInstance<HomePanel>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;

    std::vector<engine::Ref<engine::Button>> playButtons;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Object> tapToStartObject;
    // The designer's entries; the images of shopButton, tapToStartObject and settingButton are
    // appended in that order at creation.
    std::vector<engine::Ref<engine::Image>> uiImages;

    void Fields(engine::FieldVisitor& v) override {
        v.field("playButtons", playButtons);
        v.field("shopButton", shopButton);
        v.field("settingButton", settingButton);
        v.field("tapToStartObject", tapToStartObject);
        v.field("uiImages", uiImages);
    }
    void Validate(engine::Validation& v) const override;
    void Awake() override;
    void UiActions(engine::UiActionTable& table) override;

    // Click handler of every play button: Hide, then GameManager Play.
    void Play();
    void Show() override;
    // Starts DoEffectHide and returns without waiting for it.
    void Hide() override;
    // The animated hide: fade and grow over EffectTime, then the base Hide.
    engine::Task DoEffectHide();
    // Shop and settings buttons only; the play buttons are not touched.
    void SetButtonsInteractable(bool value);

private:
    // The three objects that grow as the panel leaves, those that are set.
    std::vector<engine::Object*> scaledObjects() const;
};

}  // namespace Panels
