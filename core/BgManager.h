// Shows one of the designers' background objects, chosen by the level number, so that the
// backdrop changes every ten levels. Instance is set at creation (a later manager replaces an
// earlier one) and cleared when the manager goes.
#pragma once

#include <vector>

#include "core/PublishedInstance.h"
#include "platform/scene.h"

namespace Managers {

class BgManager final : public engine::Component {
    ENGINE_COMPONENT(BgManager)
public:
    static BgManager* Instance(engine::World& world) { return PublishedInstance<BgManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;

    std::vector<engine::Ref<engine::Object>> bgObjects;
    void Fields(engine::FieldVisitor& v) override { v.field("bgObjects", bgObjects); }
    void Awake() override;

    // Index (CurrentLevelId / 10) modulo the number of backgrounds; nothing with none.
    void SetBackground();
    // The background at index active, every other one inactive (an index outside: all inactive).
    void SetActiveByIndex(int index);
};

}  // namespace Managers
