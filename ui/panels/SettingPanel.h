// The settings: switches for music, sound effects and vibration, each saved in the record at
// once, and a control that opens the privacy-policy page.
//
// Rules callers rely on:
// - The switches take their states from the record once, when the panel first starts; later
//   showings keep what the player set.
// - OpenPrivacy opens privacyUrl (a designer setting) through the device; an address the device
//   refuses is logged and nothing opens.
#pragma once

#include <string>

#include "platform/ui.h"
#include "ui/panels/Panel.h"
#include "ui/widgets/Switch.h"

namespace Panels {

class SettingPanel final : public Panel {
    ENGINE_COMPONENT(SettingPanel)
public:
    engine::Ref<Ui::Switch> musicSwitch;
    engine::Ref<Ui::Switch> sfxSwitch;
    engine::Ref<Ui::Switch> vibrationSwitch;
    std::string privacyUrl;

    void Fields(engine::FieldVisitor& v) override {
        v.field("musicSwitch", musicSwitch);
        v.field("sfxSwitch", sfxSwitch);
        v.field("vibrationSwitch", vibrationSwitch);
        v.field("privacyUrl", privacyUrl);
    }
    void Validate(engine::Validation& v) const override;
    void UiActions(engine::UiActionTable& table) override;

    void Awake() override;
    void Start() override;

    void UpdateMusicSetting(bool value);
    void UpdateSoundSetting(bool value);
    void UpdateVibrateSetting(bool value);
    void OpenPrivacy();
};

}  // namespace Panels
