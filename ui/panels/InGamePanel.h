// The screen over the level while it is played: the enemy status bar (one icon per enemy,
// marked dead in kill order) and the kill-streak badge.
//
// Rules callers rely on:
// - Instance is set at creation (a later panel replaces an earlier one) and cleared when it goes.
// - Show removes the icons and resets the streak; only OnStartGame creates icons. The panel has
//   no Hide of its own, and reactivating its object directly (revive, shop) keeps its state.
// - The marks follow every death of the play: OnStartGame marks the enemies already dead (one
//   that died before Play), and whenever the panel comes back (a revive) it marks those that
//   died while it was away.
// - The status bar and the badge are found among the panel's children at creation.
#pragma once

#include "core/PublishedInstance.h"
#include "ui/panels/Panel.h"
#include "ui/widgets/Combo.h"
#include "ui/widgets/EnemyStatus.h"

namespace Panels {

class InGamePanel final : public Panel {
    ENGINE_COMPONENT(InGamePanel)
public:
    static InGamePanel* Instance(engine::World& world) { return PublishedInstance<InGamePanel>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;
    void Awake() override;
    void OnEnable() override;

    // When play starts: one icon per enemy of the current level.
    void OnStartGame();
    // Once for each enemy killed: the next icon is marked dead and the badge hears of it.
    void UpdateEnemyStatus();
    void Show() override;

    // What the status bar shows now: icons, and icons marked dead.
    int enemyMarks() const;
    int deadMarks() const;
    Ui::EnemyStatus* enemyStatus() const { return _enemyStatus.get(); }
    Ui::Combo* combo() const { return _combo.get(); }

private:
    // Marks as many icons as the level has dead enemies.
    void MarkTheDead();

    engine::Ref<Ui::EnemyStatus> _enemyStatus;
    engine::Ref<Ui::Combo> _combo;
};

}  // namespace Panels
