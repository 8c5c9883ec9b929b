// One icon of the enemy status bar: the enemy's picture, with a dead mark shown over it once
// that enemy is dead.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace Ui {

class EnemyCount final : public engine::Component {
    ENGINE_COMPONENT(EnemyCount)
public:
    engine::Ref<engine::Image> countImage;
    engine::Ref<engine::Image> deadImage;
    // Not a designer field: a copy of the template always starts alive.
    bool isDead = false;

    void Fields(engine::FieldVisitor& v) override {
        v.field("countImage", countImage);
        v.field("deadImage", deadImage);
    }
    void Validate(engine::Validation& v) const override;

    // The icon shows, the dead mark does not.
    void Awake() override;
    // Shows the dead mark over the icon, which stays shown.
    void SetDead();
};

}  // namespace Ui
