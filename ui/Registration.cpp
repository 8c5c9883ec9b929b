/*
 * Adds ten panel kinds and fifteen widget kinds to a registry through one function that keeps no
 * state. Each kind is named as a template argument, so a new one takes two edits here: its include
 * and its Add line.
 */
#include "ui/Registration.h"

#include "platform/content.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"
#include "ui/panels/LosePanel.h"
#include "ui/panels/Panel.h"
#include "ui/panels/RateUsPanel.h"
#include "ui/panels/SettingPanel.h"
#include "ui/panels/ShopPanel.h"
#include "ui/panels/SkinAlertPanel.h"
#include "ui/panels/TutorialPanel.h"
#include "ui/panels/WinPanel.h"
#include "ui/widgets/AdsSpinner.h"
#include "ui/widgets/AimCue.h"
#include "ui/widgets/AimMarks.h"
#include "ui/widgets/AspectRatio.h"
#include "ui/widgets/CoinFlight.h"
#include "ui/widgets/CoinText.h"
#include "ui/widgets/Combo.h"
#include "ui/widgets/EnemyCount.h"
#include "ui/widgets/EnemyStatus.h"
#include "ui/widgets/InvertedMaskImage.h"
#include "ui/widgets/LevelTransfer.h"
#include "ui/widgets/ShopItem.h"
#include "ui/widgets/StarButton.h"
#include "ui/widgets/SwipeMenu.h"
#include "ui/widgets/Switch.h"

namespace Ui {

// The caller owns the registry; this function only fills it. The panels live in the separate
// namespace Panels, which lookup from inside Ui finds as long as no Ui::Panels is declared.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<Panels::HomePanel>();
    registry.Add<Panels::InGamePanel>();
    registry.Add<Panels::LosePanel>();
    // The base class is registered as a kind of its own, beside the panels that derive from it.
    registry.Add<Panels::Panel>();
    registry.Add<Panels::RateUsPanel>();
    registry.Add<Panels::SettingPanel>();
    registry.Add<Panels::ShopPanel>();
    registry.Add<Panels::SkinAlertPanel>();
    registry.Add<Panels::TutorialPanel>();
    registry.Add<Panels::WinPanel>();
    registry.Add<Ui::AdsSpinner>();
    registry.Add<Ui::AimCue>();
    registry.Add<Ui::AimMarks>();
    registry.Add<Ui::CoinFlight>();
    registry.Add<Ui::AspectRatio>();
    registry.Add<Ui::CoinText>();
    registry.Add<Ui::Combo>();
    registry.Add<Ui::EnemyCount>();
    registry.Add<Ui::EnemyStatus>();
    registry.Add<Ui::InvertedMaskImage>();
    registry.Add<Ui::LevelTransfer>();
    registry.Add<Ui::ShopItem>();
    registry.Add<Ui::StarButton>();
    registry.Add<Ui::SwipeMenu>();
    registry.Add<Ui::Switch>();
}

}  // namespace Ui
