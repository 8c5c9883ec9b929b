/*
 * Connects three switches to the saved player settings. Awake attaches the listeners, Start then
 * puts the stored values on the switches, and from there on a status change runs the matching
 * Update method, which writes the value through PlayerRecord. OpenPrivacy stands apart and only
 * needs the device system.
 */
#include "ui/panels/SettingPanel.h"

#include "core/PlayerRecord.h"
#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "platform/device.h"
#include "platform/log.h"

namespace Panels {

void SettingPanel::Validate(engine::Validation& v) const {
    if (!musicSwitch) v.Error("musicSwitch", "must name a Switch");
    if (!sfxSwitch) v.Error("sfxSwitch", "must name a Switch");
    if (!vibrationSwitch) v.Error("vibrationSwitch", "must name a Switch");
    // rfind with position 0 can match only at the very start, so this is a prefix test; it is
    // case-sensitive, and a leading space fails it.
    if (privacyUrl.rfind("https://", 0) != 0 && privacyUrl.rfind("http://", 0) != 0)
        v.Error("privacyUrl", "must be an http:// or https:// address");
}

void SettingPanel::UiActions(engine::UiActionTable& table) {
    Panel::UiActions(table);
    table.Add("OpenPrivacy", [this] { OpenPrivacy(); });
}

void SettingPanel::Awake() {
    engine::Ref<SettingPanel> self(this);
    // One helper serves the three switches: the member function pointer picks the handler, and a
    // switch that is not set is passed over.
    auto bind = [self](const engine::Ref<Ui::Switch>& s, void (SettingPanel::*fn)(bool)) {
        if (s) s->OnStatusChange.AddListener([self, fn](bool value) {
                if (auto* p = self.get()) (p->*fn)(value);
            });
    };
    bind(musicSwitch, &SettingPanel::UpdateMusicSetting);
    bind(sfxSwitch, &SettingPanel::UpdateSoundSetting);
    bind(vibrationSwitch, &SettingPanel::UpdateVibrateSetting);
}

void SettingPanel::Start() {
    const auto& data = GlobalVariable::Of(world()).GameData;
    if (musicSwitch) musicSwitch->SetActive(data.MusicEnable);
    if (sfxSwitch) sfxSwitch->SetActive(data.SoundEnable);
    if (vibrationSwitch) vibrationSwitch->SetActive(data.VibrateEnable);
}

void SettingPanel::UpdateMusicSetting(bool value) {
    PlayerRecord::Of(world()).SetSetting(PlayerRecord::Setting::Music, value);
    // Music is the one setting also passed on at once to the sound manager; without a manager the
    // value is still saved.
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->UpdateBgMusic(value);
}

void SettingPanel::UpdateSoundSetting(bool value) {
    PlayerRecord::Of(world()).SetSetting(PlayerRecord::Setting::Sound, value);
}

void SettingPanel::UpdateVibrateSetting(bool value) {
    PlayerRecord::Of(world()).SetSetting(PlayerRecord::Setting::Vibrate, value);
}

void SettingPanel::OpenPrivacy() {
    auto* device = world().system<engine::Device>();
    if (!device) {
        engine::Log::Warning("SettingPanel.OpenPrivacy: no device service");
        return;
    }
    device->OpenURL(privacyUrl);
}

}  // namespace Panels
