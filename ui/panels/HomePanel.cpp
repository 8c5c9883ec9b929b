/*
 * Runs the home screen as a cycle of showing and animated leaving. Awake gathers the images to
 * fade and hooks the play buttons to Play, which starts the hide and then hands over to the game
 * control. Hide launches DoEffectHide as a task, and Show puts back what that task faded, grew and
 * disabled. Both directions walk uiImages and scaledObjects, so whatever is added to one of these
 * is hidden and restored alike.
 */
#include "ui/panels/HomePanel.h"

#include "core/GameControl.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace Panels {

void HomePanel::Validate(engine::Validation& v) const {
    if (playButtons.empty()) v.Error("playButtons", "needs at least one control that starts the level");
    // The index goes into the field name: an unset second entry is reported as playButtons[1].
    for (size_t i = 0; i < playButtons.size(); ++i)
        if (!playButtons[i]) v.Error("playButtons[" + std::to_string(i) + "]", "must name a Button");
    if (!shopButton) v.Error("shopButton", "must name the shop Button");
    if (!settingButton) v.Error("settingButton", "must name the settings Button");
    if (!tapToStartObject) v.Error("tapToStartObject", "must name the tap-to-start object");
}

void HomePanel::Awake() {
    PublishInstance(*this);
    // Gives null for a missing object as well as for one without an Image, so either is left out
    // of the fade.
    auto imageOf = [](engine::Object* o) -> engine::Image* { return o ? o->GetComponent<engine::Image>() : nullptr; };
    for (engine::Object* o : {shopButton ? &shopButton->object() : nullptr, tapToStartObject.get(),
                              settingButton ? &settingButton->object() : nullptr})
        if (engine::Image* image = imageOf(o)) uiImages.emplace_back(image);
    // The listener holds a weak handle: a button may outlive the panel.
    engine::Ref<HomePanel> self(this);
    for (auto& button : playButtons)
        if (button) button->onClick.AddListener([self] {
                if (HomePanel* p = self.get()) p->Play();
            });
}

void HomePanel::UiActions(engine::UiActionTable& table) {
    Panel::UiActions(table);
    table.Add("Play", [this] { Play(); });
}

// Hide does not wait for its animation, so the level starts while the panel is still fading.
// Without a game control the panel leaves all the same and only a warning is logged.
void HomePanel::Play() {
    Hide();
    if (auto* gm = Managers::GameControl::Instance(world())) gm->Play();
    else engine::Log::Warning("HomePanel.Play: no game manager");
}

// Built afresh on each call, so the raw pointers are used at once and never stored.
std::vector<engine::Object*> HomePanel::scaledObjects() const {
    std::vector<engine::Object*> out;
    if (shopButton) out.push_back(&shopButton->object());
    if (tapToStartObject) out.push_back(tapToStartObject.get());
    if (settingButton) out.push_back(&settingButton->object());
    return out;
}

void HomePanel::Show() {
    for (auto& image : uiImages)
        if (image) engine::tweens::Fade(*image, 1.0f, 0.0f);
    // Returns to scale 1, not to a remembered scale: an object designed at another size comes back
    // at 1.
    for (engine::Object* o : scaledObjects()) engine::tweens::Scale(*o, engine::Vector3::one(), 0.0f);
    SetButtonsInteractable(true);
    Panel::Show();
}

void HomePanel::Hide() {
    // Bound to the panel's object: the task ends with it and never touches a destroyed panel.
    DoEffectHide().Forget(world(), &object());
}

engine::Task HomePanel::DoEffectHide() {
    for (auto& image : uiImages)
        if (image) engine::tweens::Fade(*image, 0.0f, EffectTime);
    for (engine::Object* o : scaledObjects())
        engine::tweens::Scale(*o, engine::Vector3{HiddenScale, HiddenScale, HiddenScale}, EffectTime);
    SetButtonsInteractable(false);
    // The same length as the tweens started above, which run side by side; a shorter wait would
    // switch the panel off before they finish.
    co_await engine::Delay(world(), EffectTime);
    // The base version must be named: a plain Hide() would start this animation again.
    Panel::Hide();
}

void HomePanel::SetButtonsInteractable(bool value) {
    if (shopButton) shopButton->interactable = value;
    if (settingButton) settingButton->interactable = value;
}

}  // namespace Panels
