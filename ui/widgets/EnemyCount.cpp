/*
 * Starts the icon in its living look and switches it to dead; isDead and the mark change together,
 * so EnemyStatus can count marks by the flag.
 */
#include "ui/widgets/EnemyCount.h"

namespace Ui {

void EnemyCount::Validate(engine::Validation& v) const {
    if (!countImage) v.Error("countImage", "must name the enemy icon Image");
    if (!deadImage) v.Error("deadImage", "must name the dead mark Image");
}

void EnemyCount::Awake() {
    if (countImage) countImage->object().SetActive(true);
    if (deadImage) deadImage->object().SetActive(false);
}

void EnemyCount::SetDead() {
    isDead = true;
    if (deadImage) deadImage->object().SetActive(true);
}

}  // namespace Ui
