// A label that always shows the saved coin balance; placed wherever the screens show coins.
//
// It shows GameData::Coins at creation and at every coins event (Util::UpdateCoinsValue); a
// change of the balance made without the event shows at the next event.
#pragma once

#include "core/GlobalEvent.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class CoinText final : public engine::Component {
    ENGINE_COMPONENT(CoinText)
public:
    void Awake() override;
    // The label's text = GameData::Coins as a plain decimal integer.
    void SetValue();

private:
    engine::Ref<engine::Text> _text;
    // Kept for the label's life: it is never called after the label is gone.
    StaticEvent<>::Subscription _coins;
};

}  // namespace Ui
