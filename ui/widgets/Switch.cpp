/*
 * Keeps the on/off state in _active and mirrors it in the image through ShowState, which
 * ChangeStatus and SetActive both call after writing the state.
 */
#include "ui/widgets/Switch.h"

#include "core/SoundManager.h"
#include "platform/tween.h"

namespace Ui {

void Switch::Awake() {
    _button = engine::Ref<engine::Button>(object().GetComponent<engine::Button>());
    _image = engine::Ref<engine::Image>(object().GetComponent<engine::Image>());
    engine::Ref<Switch> self(this);
    if (_button) _button->onClick.AddListener([self] {
            if (self) self->ChangeStatus();
        });
}

void Switch::ShowState() {
    // Only the alpha changes: the button sits on the same object, so deactivating that would take
    // the button away too.
    if (_image) engine::tweens::Fade(*_image, _active ? 1.0f : 0.0f, 0.0f);
}

void Switch::ChangeStatus() {
    _active = !_active;
    ShowState();
    OnStatusChange.Invoke(_active);
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlayClickSound();
}

void Switch::SetActive(bool value) {
    _active = value;
    ShowState();
}

}  // namespace Ui
