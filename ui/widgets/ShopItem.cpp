/*
 * Turns a tap on a shop item into a skin selection and a strip movement. Awake wires the click,
 * and the handler reads skinId and the links only when it runs, so they may be set after Awake.
 */
#include "ui/widgets/ShopItem.h"

#include "core/SoundManager.h"
#include "ui/panels/ShopPanel.h"
#include "ui/widgets/SwipeMenu.h"

namespace Ui {

void ShopItem::Awake() {
    _button = engine::Ref<engine::Button>(object().GetComponent<engine::Button>());
    _image = engine::Ref<engine::Image>(object().GetComponent<engine::Image>());
    engine::Ref<ShopItem> self(this);
    if (_button) _button->onClick.AddListener([self] {
            if (!self) return;
            if (auto* shop = self->shopPanel.get()) shop->SetActiveItem(self->skinId);
            if (auto* sound = Manager::SoundManager::Instance(self->world())) sound->PlayClickSound();
            // Skins count from 1 and the strip's children from 0: skin 3 is child 2.
            if (auto* strip = self->swipeMenu.get()) strip->SetActiveItem(self->skinId - 1);
        });
}

void ShopItem::SetActive(bool value) {
    if (activeImage) activeImage->SetActive(value);
}

engine::Image* ShopItem::image() {
    // Looked up on demand, so SetImage also works before Awake has run.
    if (!_image) _image = engine::Ref<engine::Image>(object().GetComponent<engine::Image>());
    return _image.get();
}

void ShopItem::SetImage(const std::string& sprite) {
    if (auto* i = image()) i->sprite = sprite;
}

std::string ShopItem::sprite() const {
    auto* i = object().GetComponent<engine::Image>();
    return i ? i->sprite : std::string();
}

}  // namespace Ui
