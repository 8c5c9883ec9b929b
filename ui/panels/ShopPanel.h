// The skin shop: a strip of skin items, a preview of the selected skin on the hero, and
// controls to unlock a locked skin (coins or a rewarded ad) or to wear an unlocked one.
//
// Rules callers rely on:
// - Instance is set at creation (the end of the first Show) and cleared when the panel goes.
// - While open, the home and in-game panels' objects are inactive (their Show and Hide are not
//   run) and the shop camera shows the hero in preview; Hide reactivates both panels, returns to
//   the main camera and dresses the hero in the saved skin, whatever was previewed.
// - Unlocking by coins needs Constants::DefaultSkinCost coins; the coins button is interactable
//   only then. A rewarded unlock takes no coins and happens only when the reward is granted, for
//   the skin selected when the ad was asked for, and only while the shop is still open.
#pragma once

#include <vector>

#include "core/GlobalEvent.h"
#include "core/PublishedInstance.h"
#include "platform/ui.h"
#include "ui/panels/Panel.h"
#include "ui/widgets/ShopItem.h"

namespace Panels {

class ShopPanel final : public Panel {
    ENGINE_COMPONENT(ShopPanel)
public:
    static ShopPanel* Instance(engine::World& world) { return PublishedInstance<ShopPanel>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;
    static constexpr float SlideTime = 0.6f;
    static constexpr float SlideDistance = 1000.0f;

    engine::Ref<engine::Button> unlockByAdsButton;
    engine::Ref<engine::Button> unlockByCoinsButton;
    engine::Ref<engine::Button> useSkinButton;
    engine::Ref<engine::Object> container;

    void Fields(engine::FieldVisitor& v) override {
        v.field("unlockByAdsButton", unlockByAdsButton);
        v.field("unlockByCoinsButton", unlockByCoinsButton);
        v.field("useSkinButton", useSkinButton);
        v.field("container", container);
    }
    void Validate(engine::Validation& v) const override;
    void Awake() override;

    void Show() override;
    void Hide() override;
    void SetActiveItem(int id);
    void UpdateUnlockByCoinsButtonStatus();
    void UpdateButtonsVisible();
    void UpdateUnlockedShopItem();
    void UnlockSkinByCoins();
    void UnlockSkinByAds();
    void UseSkin();

    int selectedSkin() const { return _skinId; }
    const std::vector<engine::Ref<Ui::ShopItem>>& items() const { return _items; }

private:
    std::vector<engine::Ref<Ui::ShopItem>> _items;
    int _skinId = 1;
    engine::Vector3 _containerPos{0, 0, 0};
    int _showing = 0;  // counts the showings, so a late reward knows its own
    StaticEvent<>::Subscription _coins;
};

}  // namespace Panels
