/*
 * Passes the level's enemy numbers and deaths on to two child widgets, which Awake finds and the
 * other methods check before use. A single kill adds one mark through UpdateEnemyStatus, while
 * MarkTheDead catches up from the level's own count.
 */
#include "ui/panels/InGamePanel.h"

#include "core/CurrentLevel.h"
#include "platform/log.h"

namespace Panels {

void InGamePanel::Awake() {
    PublishInstance(*this);
    _enemyStatus = engine::Ref<Ui::EnemyStatus>(object().GetComponentInChildren<Ui::EnemyStatus>());
    _combo = engine::Ref<Ui::Combo>(object().GetComponentInChildren<Ui::Combo>());
    if (!_enemyStatus) engine::Log::Error("InGamePanel: " + object().path() + ": no EnemyStatus among its children");
    if (!_combo) engine::Log::Error("InGamePanel: " + object().path() + ": no Combo among its children");
}

void InGamePanel::OnEnable() { MarkTheDead(); }

void InGamePanel::OnStartGame() {
    auto* level = Managers::CurrentLevel::Instance(world());
    int count = level ? level->CurrentEnemyCount() : 0;
    if (auto* status = _enemyStatus.get()) status->SetEnemyCount(count);
    // Must follow SetEnemyCount: there have to be icons before any can be marked.
    MarkTheDead();
}

// Hands over the level's total of dead enemies, not an increase: with two dead it passes 2,
// however many are marked already. Without a bar or a level it does nothing.
void InGamePanel::MarkTheDead() {
    auto* status = _enemyStatus.get();
    auto* level = Managers::CurrentLevel::Instance(world());
    if (status && level) status->MarkDeadUpTo(level->CurrentDeadEnemyCount());
}

void InGamePanel::UpdateEnemyStatus() {
    if (auto* status = _enemyStatus.get()) status->AddEnemyDead();
    if (auto* combo = _combo.get()) combo->OnEnemyDead();
}

void InGamePanel::Show() {
    if (auto* combo = _combo.get()) combo->ResetStreak();
    if (auto* status = _enemyStatus.get()) status->Clear();
    Panel::Show();
}

int InGamePanel::enemyMarks() const {
    auto* status = _enemyStatus.get();
    return status ? static_cast<int>(status->enemyCounts().size()) : 0;
}

int InGamePanel::deadMarks() const {
    auto* status = _enemyStatus.get();
    return status ? status->deadCount() : 0;
}

}  // namespace Panels
