#include "blocks/HazardSweep.h"

#include <algorithm>
#include <cmath>

#include "blocks/Block.h"
#include "blocks/Trap.h"
#include "core/Constants.h"
#include "platform/content.h"
#include "platform/world.h"

namespace Blocks {

namespace {

// The body a collider moves with, and how far back along its way it stood at the last step.
engine::Vector3 StepShift(const engine::Collider& c) {
    engine::Rigidbody* body = c.attachedRigidbody();
    if (!body) return {};
    return body->positionBeforeLastSteps() - body->object().position();
}

float ThinnestWidth(const engine::Collider& c) {
    const engine::Vector3 s = c.bounds().size();
    return std::min(s.x, std::min(s.y, s.z));
}

bool Crossed(const engine::Collider& c, const engine::Bounds& reach, float hazardThickness,
             const HazardTouch& touches) {
    const engine::Vector3 shift = StepShift(c);
    // Nowhere near: the box of its whole way misses the hazard's box.
    const engine::Bounds now = c.bounds();
    const engine::Vector3 lo = engine::Vector3::Min(now.min(), now.min() + shift);
    const engine::Vector3 hi = engine::Vector3::Max(now.max(), now.max() + shift);
    const engine::Vector3 rlo = reach.min(), rhi = reach.max();
    if (lo.x > rhi.x || hi.x < rlo.x || lo.y > rhi.y || hi.y < rlo.y || lo.z > rhi.z || hi.z < rlo.z) return false;
    const float way = shift.magnitude();
    // Two convex shapes cannot pass each other between samples closer than half their widths.
    const float spacing = std::max(0.01f, 0.5f * (hazardThickness + ThinnestWidth(c)));
    const int samples = std::clamp(static_cast<int>(std::ceil(way / spacing)), 0, kMaxSamples);
    for (int i = 0; i <= samples; ++i) {
        const float t = samples == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(samples);
        if (touches(c, shift * t)) return true;
    }
    return false;
}

}  // namespace

bool StepsToCheck(const engine::Physics& physics, int64_t& checkedStep) {
    if (physics.stepCount() == checkedStep) return false;
    checkedStep = physics.stepCount();
    return true;
}

std::vector<engine::Ref<engine::Collider>> CharactersCrossing(engine::Physics& physics, const engine::Bounds& reach,
                                                              float thickness, const HazardTouch& touches) {
    const float radius = reach.extents.magnitude() + kMaxStepTravel;
    // Characters are never on the layers of the room's surfaces or of the dead.
    const uint32_t notCharacters = physics.world().content().layers().GetMask({Layer::Wall, Layer::Dead});
    std::vector<engine::Collider*> near = physics.OverlapSphere(reach.center, radius, ~notCharacters);
    // Killing one character changes nothing about the others: the caller collects first, then kills.
    std::vector<engine::Ref<engine::Collider>> crossed;
    for (engine::Collider* c : near)
        if (c && IsCharacterCollider(c->object()) && Crossed(*c, reach, thickness, touches))
            crossed.emplace_back(c);
    return crossed;
}

std::vector<engine::Ref<engine::Collider>> CharactersCrossing(engine::Physics& physics, const engine::Collider& area) {
    const engine::Bounds box = area.bounds();
    const engine::Vector3 size = box.size();
    return CharactersCrossing(physics, box, std::min(size.x, std::min(size.y, size.z)),
                              [&physics, &area](const engine::Collider& c, engine::Vector3 shift) {
                                  return physics.Touches(c, shift, area);
                              });
}

namespace {

void KillEach(const std::vector<engine::Ref<engine::Collider>>& crossed, std::string_view cause) {
    for (auto& c : crossed)
        if (engine::Collider* alive = c.get(); alive && alive->inPhysics()) KillCharacterOf(*alive, cause);
}

}  // namespace

void KillWhatCrosses(engine::Physics& physics, const engine::Bounds& reach, float thickness,
                     const HazardTouch& touches, std::string_view cause) {
    KillEach(CharactersCrossing(physics, reach, thickness, touches), cause);
}

void KillWhatCrosses(engine::Physics& physics, const engine::Collider& area, std::string_view cause) {
    KillEach(CharactersCrossing(physics, area), cause);
}

}  // namespace Blocks
