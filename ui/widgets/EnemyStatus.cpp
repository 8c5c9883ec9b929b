/*
 * Builds the row of enemy icons and marks them dead from the front. _enemyCounts holds the copies
 * in creation order, and its loops skip entries whose icon no longer exists.
 */
#include "ui/widgets/EnemyStatus.h"

#include "platform/log.h"

namespace Ui {

void EnemyStatus::Validate(engine::Validation& v) const {
    if (!enemyCountTemplate) v.Error("enemyCountTemplate", "must name an object carrying an EnemyCount");
}

void EnemyStatus::SetEnemyCount(int count) {
    // The old icons go first, even when the template is missing; a count of zero or less then
    // leaves the bar empty without an error.
    Clear();
    EnemyCount* source = enemyCountTemplate.get();
    if (!source) {
        if (count > 0) engine::Log::Error("EnemyStatus.SetEnemyCount: " + object().path() + ": no enemyCountTemplate");
        return;
    }
    for (int i = 0; i < count; ++i) {
        engine::Object* copy = world().Instantiate(source->object(), &object());
        copy->SetActive(true);
        _enemyCounts.emplace_back(copy->GetComponent<EnemyCount>());
    }
}

void EnemyStatus::Clear() {
    for (auto& icon : _enemyCounts) {
        if (!icon) continue;
        // Out of the layout and the drawing now; the object itself goes at the end of the frame.
        icon->object().SetActive(false);
        world().Destroy(&icon->object());
    }
    _enemyCounts.clear();
}

void EnemyStatus::AddEnemyDead() {
    for (auto& icon : _enemyCounts) {
        if (icon && !icon->isDead) {
            icon->SetDead();
            return;
        }
    }
}

void EnemyStatus::MarkDeadUpTo(int dead) {
    // With 5 icons and 1 marked, a dead of 3 marks two more, while 9 stops at the fifth icon.
    for (int marked = deadCount(); marked < dead && marked < static_cast<int>(_enemyCounts.size()); ++marked)
        AddEnemyDead();
}

int EnemyStatus::deadCount() const {
    int n = 0;
    for (auto& icon : _enemyCounts)
        if (icon && icon->isDead) ++n;
    return n;
}

}  // namespace Ui
