// The enemy status bar: one EnemyCount icon per enemy of the level, copied from a template
// under the bar's object (the designer's layout on that object places them), and marked dead
// one by one in kill order.
//
// Rules callers rely on:
// - SetEnemyCount removes the icons there are and makes count new ones; Clear removes them.
//   Removed icons disappear at once (deactivated) and are destroyed at the end of the frame.
// - AddEnemyDead marks the first icon still alive, in creation order; with none left it does
//   nothing. MarkDeadUpTo(n) marks icons the same way until n are marked (none is unmarked).
#pragma once

#include <vector>

#include "platform/scene.h"
#include "ui/widgets/EnemyCount.h"

namespace Ui {

class EnemyStatus final : public engine::Component {
    ENGINE_COMPONENT(EnemyStatus)
public:
    // Usually kept inactive outside the bar; each copy is made active.
    engine::Ref<EnemyCount> enemyCountTemplate;

    void Fields(engine::FieldVisitor& v) override { v.field("enemyCountTemplate", enemyCountTemplate); }
    void Validate(engine::Validation& v) const override;

    void SetEnemyCount(int count);
    void Clear();
    void AddEnemyDead();
    void MarkDeadUpTo(int dead);

    const std::vector<engine::Ref<EnemyCount>>& enemyCounts() const { return _enemyCounts; }
    int deadCount() const;

private:
    std::vector<engine::Ref<EnemyCount>> _enemyCounts;
};

}  // namespace Ui
