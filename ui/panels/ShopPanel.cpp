/*
 * Lets the player browse skins on the hero, then unlock or wear the selected one. _skinId is the
 * selection the methods share: SetActiveItem changes it, the button and unlock methods read it,
 * and browsing leaves the saved skin alone until UseSkin. Show and Hide frame a visit by swapping
 * the other panels, the camera and the hero's preview state. Both unlock paths go through the
 * CharacterRegistry and then refresh the buttons and the item's picture.
 */
#include "ui/panels/ShopPanel.h"

#include <algorithm>
#include <functional>

#include "characters/CurrentHero.h"
#include "core/PlayerRecord.h"
#include "core/CameraManager.h"
#include "core/CharacterRegistry.h"
#include "core/Constants.h"
#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "platform/tween.h"
#include "services/AdsUtility.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"

namespace Panels {

namespace {

bool Unlocked(engine::World& world, int id) {
    const auto& skins = GlobalVariable::Of(world).GameData.UnlockSkins;
    return std::find(skins.begin(), skins.end(), id) != skins.end();
}

// Every shop item below root, skipping inactive objects, in hierarchy order.
void CollectItems(engine::Object& root, std::vector<engine::Ref<Ui::ShopItem>>& out) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        engine::Object* child = root.child(i);
        // An inactive object takes its whole subtree out of the list, which also affects
        // numbering, since Awake gives skin ids by position in it.
        if (!child->activeSelf()) continue;
        if (auto* item = child->GetComponent<Ui::ShopItem>()) out.emplace_back(item);
        CollectItems(*child, out);
    }
}

void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->object().SetActive(on);
}

}  // namespace

void ShopPanel::Validate(engine::Validation& v) const {
    if (!unlockByAdsButton) v.Error("unlockByAdsButton", "must name a Button");
    if (!unlockByCoinsButton) v.Error("unlockByCoinsButton", "must name a Button");
    if (!useSkinButton) v.Error("useSkinButton", "must name a Button");
    if (!container) v.Error("container", "must name the sliding container");
}

void ShopPanel::Awake() {
    PublishInstance(*this);
    CollectItems(object(), _items);
    engine::Ref<ShopPanel> self(this);
    for (size_t i = 0; i < _items.size(); ++i) {
        _items[i]->shopPanel = self;
        // Skin ids start at 1: the first item found stands for skin 1, the third for skin 3. The
        // hierarchy order must therefore match the registry's ids.
        _items[i]->skinId = static_cast<int>(i) + 1;
    }
    auto bind = [self](const engine::Ref<engine::Button>& b, void (ShopPanel::*fn)()) {
        if (b) b->onClick.AddListener([self, fn] {
                if (auto* p = self.get()) (p->*fn)();
            });
    };
    bind(unlockByCoinsButton, &ShopPanel::UnlockSkinByCoins);
    bind(unlockByAdsButton, &ShopPanel::UnlockSkinByAds);
    bind(useSkinButton, &ShopPanel::UseSkin);
    UpdateUnlockByCoinsButtonStatus();
    // The callback holds a bare this, so the subscription is kept in a member and must not outlast
    // the panel.
    _coins = GlobalEvent::Of(world()).OnCoinsChange.Subscribe([this] { UpdateUnlockByCoinsButtonStatus(); });
    _skinId = GlobalVariable::Of(world()).GameData.SkinId;
    SetActiveItem(GlobalVariable::Of(world()).GameData.SkinId);
    UpdateButtonsVisible();
    // The slide of the first Show has not moved the container yet: this is its resting place.
    if (container) _containerPos = container->position();
}

void ShopPanel::Show() {
    // A new number for this visit: a reward asked for in visit 2 no longer matches once the shop
    // is reopened as visit 3.
    ++_showing;
    if (auto* p = HomePanel::Instance(world())) p->object().SetActive(false);
    if (auto* p = InGamePanel::Instance(world())) p->object().SetActive(false);
    if (auto* cam = Managers::CameraManager::Instance(world())) cam->EnableShopCam(SlideTime);
    if (auto* hero = Characters::CurrentHero(world())) hero->SetPreview(true);
    if (container) {
        // A near-zero vector means that no resting place is stored yet. Once one is stored, later
        // showings reuse it, so reopening during a slide does not shift the strip.
        if (_containerPos.sqrMagnitude() < 1e-10f) _containerPos = container->position();
        // Jumps 1000 below the resting place, then slides back in 0.6 s: for a rest at y = 300 it
        // runs from -700 to 300.
        engine::tweens::Move(*container, _containerPos - engine::Vector3{0, SlideDistance, 0}, 0.0f);
        engine::tweens::Move(*container, _containerPos, SlideTime).SetEase(engine::Ease::OutQuad);
    }
    Panel::Show();
}

void ShopPanel::Hide() {
    if (auto* p = HomePanel::Instance(world())) p->object().SetActive(true);
    if (auto* p = InGamePanel::Instance(world())) p->object().SetActive(true);
    if (auto* cam = Managers::CameraManager::Instance(world())) cam->EnableMainCam();
    if (auto* hero = Characters::CurrentHero(world())) {
        hero->SetPreview(false);
        hero->UseSkin(GlobalVariable::Of(world()).GameData.SkinId);
    }
    Panel::Hide();
}

void ShopPanel::SetActiveItem(int id) {
    auto* skins = Managers::CharacterRegistry::Instance(world());
    for (auto& item : _items) {
        if (!item) continue;
        item->SetActive(item->skinId == id);
        // Without a registry or an entry for this id the item keeps the picture it has.
        if (const HeroSkin* skin = skins ? skins->GetHeroSkin(item->skinId) : nullptr)
            item->SetImage(Unlocked(world(), item->skinId) ? skin->skinItemSprite : skin->skinItemLockedSprite);
    }
    // Must be set before UpdateButtonsVisible, which looks up the ownership of _skinId. The hero
    // wears even a locked skin here, as a preview.
    _skinId = id;
    if (auto* hero = Characters::CurrentHero(world())) hero->UseSkin(id);
    UpdateButtonsVisible();
}

void ShopPanel::UpdateButtonsVisible() {
    const bool owned = Unlocked(world(), _skinId);
    ShowButton(useSkinButton, owned);
    ShowButton(unlockByCoinsButton, !owned);
    ShowButton(unlockByAdsButton, !owned);
}

void ShopPanel::UpdateUnlockByCoinsButtonStatus() {
    if (unlockByCoinsButton)
        unlockByCoinsButton->interactable = GlobalVariable::Of(world()).GameData.Coins >= Constants::DefaultSkinCost;
}

void ShopPanel::UnlockSkinByCoins() {
    // The button's flag alone does not guard a call made another way, nor a skin already owned.
    if (GlobalVariable::Of(world()).GameData.Coins < Constants::DefaultSkinCost || Unlocked(world(), _skinId)) return;
    PlayerRecord::Of(world()).AddCoins(-Constants::DefaultSkinCost);
    UpdateButtonsVisible();
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::Buy, 1.0f);
    if (auto* skins = Managers::CharacterRegistry::Instance(world())) skins->UnlockHeroSkin(_skinId);
    // Read again after the unlock, so that a skin now on the unlocked list shows the use button in
    // place of the two unlock buttons.
    UpdateButtonsVisible();
    UpdateUnlockedShopItem();
}

void ShopPanel::UnlockSkinByAds() {
    engine::Ref<ShopPanel> self(this);
    // Copied now because the selection can change before the reward arrives: asked for skin 4, the
    // reward is dropped if 5 is selected by then, and counts if 4 is selected again.
    const int skin = _skinId;
    const int showing = _showing;
    AdsUtility::ShowRewardedAds(world(), "unlock_skin", [self, skin, showing] {
        ShopPanel* p = self.get();
        // A reward that arrives after the shop closed, or for another selection, unlocks nothing.
        if (!p || !p->isShown() || p->_showing != showing || p->_skinId != skin) return;
        p->UpdateButtonsVisible();
        if (auto* skins = Managers::CharacterRegistry::Instance(p->world())) skins->UnlockHeroSkin(skin);
        p->UpdateButtonsVisible();
        p->UpdateUnlockedShopItem();
    });
}

void ShopPanel::UpdateUnlockedShopItem() {
    auto* skins = Managers::CharacterRegistry::Instance(world());
    const HeroSkin* skin = skins ? skins->GetHeroSkin(_skinId) : nullptr;
    for (auto& item : _items)
        if (item && item->skinId == _skinId) {
            if (skin) item->SetImage(skin->skinItemSprite);
            // Ids are unique among the items, as Awake numbers them, so the first match is the
            // only one.
            break;
        }
}

void ShopPanel::UseSkin() {
    // Only an owned skin can be worn (the button is hidden otherwise, but a call may come another way).
    if (!Characters::CurrentHero(world()) || !Unlocked(world(), _skinId)) return;
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlayClickSound();
    // Saved before Hide, because Hide dresses the hero in GameData.SkinId and would otherwise
    // bring back the previous skin.
    PlayerRecord::Of(world()).SelectSkin(_skinId);
    Hide();
}

}  // namespace Panels
