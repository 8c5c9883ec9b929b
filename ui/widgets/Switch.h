// An on/off switch of the settings panel: a button whose image is opaque while on and clear
// while off.
//
// Rules callers rely on:
// - ChangeStatus (the button's click) flips the state, shows it at once (a zero-length fade),
//   raises OnStatusChange with the new state, then plays the click sound: a listener that
//   switches sound effects off silences that very click.
// - SetActive sets and shows the state without the event or the sound.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class Switch final : public engine::Component {
    ENGINE_COMPONENT(Switch)
public:
    engine::UiEvent<bool> OnStatusChange;

    void Awake() override;
    void ChangeStatus();
    void SetActive(bool value);
    bool isOn() const { return _active; }

private:
    void ShowState();
    bool _active = true;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
};

}  // namespace Ui
