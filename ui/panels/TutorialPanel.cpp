/*
 * Shows the tutorial pictures after one wait and the close button after another, then starts play
 * when the player closes it. Close goes through Hide, which records the tutorial as closed, and
 * then calls Play; Dismiss takes the panel down without either. _closed, cleared by Show, keeps a
 * second Close from acting.
 */
#include "ui/panels/TutorialPanel.h"

#include "core/GameControl.h"
#include "core/PlayerRecord.h"
#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "platform/tween.h"

namespace Panels {

void TutorialPanel::Awake() {
    if (!closeButton) return;
    engine::Ref<TutorialPanel> self(this);
    closeButton->onClick.AddListener([self] {
        if (self) self->Close();
    });
    // Hidden until the delayed action in Show brings it back; the zero scale is where its growth
    // starts.
    closeButton->object().SetActive(false);
    engine::tweens::Scale(closeButton->object(), 0.0f, 0.0f);
}

void TutorialPanel::Show() {
    _closed = false;
    for (auto& image : uiImages)
        if (image) {
            engine::tweens::Fade(*image, 0.0f, 0.0f);
            engine::tweens::Scale(image->object(), 0.0f, 0.0f);
        }
    // Copied into the action, so that it works on its own Refs and not on the panel's members.
    std::vector<engine::Ref<engine::Image>> images = uiImages;
    Utils::Util::ActionDelay(
        *this,
        [images] {
            for (auto& image : images)
                if (image) {
                    engine::tweens::Fade(*image, 1.0f, 0.2f);
                    engine::tweens::Scale(image->object(), 1.0f, 0.2f);
                }
        },
        ImagesDelay);
    engine::Ref<engine::Button> button = closeButton;
    Utils::Util::ActionDelay(
        *this,
        [button] {
            if (!button) return;
            button->object().SetActive(true);
            engine::tweens::Scale(button->object(), 1.0f, 0.3f);
            if (auto* image = button->object().GetComponent<engine::Image>()) engine::tweens::Fade(*image, 1.0f, 0.3f);
        },
        CloseButtonDelay);
    Panel::Show();
}

void TutorialPanel::Hide() {
    PlayerRecord::Of(world()).CloseTutorial();
    Panel::Hide();
}

void TutorialPanel::Dismiss() {
    _closed = true;
    // As at creation, so that the next showing again offers the button only after its wait.
    if (closeButton) {
        closeButton->object().SetActive(false);
        engine::tweens::Scale(closeButton->object(), 0.0f, 0.0f);
    }
    // The base operation is called directly to pass by this class's Hide, which would record the
    // tutorial as closed.
    Panel::Hide();
}

void TutorialPanel::Close() {
    if (_closed || !isShown()) return;
    _closed = true;
    // Hide comes before Play, so the tutorial is already recorded as closed when play starts.
    Hide();
    if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlayClickSound();
    if (auto* gm = Managers::GameControl::Instance(world())) gm->Play();
}

}  // namespace Panels
