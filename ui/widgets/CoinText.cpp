/*
 * Writes the balance into the object's Text at creation and again on each coins event; without a
 * Text it does nothing.
 */
#include "ui/widgets/CoinText.h"

#include <string>

#include "core/GlobalVariable.h"

namespace Ui {

void CoinText::Awake() {
    _text = engine::Ref<engine::Text>(object().GetComponent<engine::Text>());
    SetValue();
    _coins = GlobalEvent::Of(world()).OnCoinsChange.Subscribe([this] { SetValue(); });
}

void CoinText::SetValue() {
    if (_text) _text->setText(std::to_string(GlobalVariable::Of(world()).GameData.Coins));
}

}  // namespace Ui
