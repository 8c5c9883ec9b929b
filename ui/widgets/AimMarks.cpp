/*
 * Redraws the aim's preview from its shot plan in each frame of a hold. LateUpdate first settles
 * the end point and the kind, then places the marks and the trail from those two values, so they
 * agree. When the hold ends, Hide clears them once and later frames leave them alone.
 */
#include "ui/widgets/AimMarks.h"

#include <cmath>

#include "characters/AimController.h"
#include "characters/Enemy.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace Ui {

void AimMarks::Hide() {
    _shown = Kind::None;
    if (auto* t = trail.get()) t->setPositionCount(0);
    if (auto* m = moveMark.get()) m->SetActive(false);
    if (auto* m = attackMark.get()) m->SetActive(false);
}

void AimMarks::LateUpdate() {
    AimController* aim = AimController::Instance(world());
    if (!aim || !aim->IsAiming()) {
        if (_shown != Kind::None || (trail && trail->positionCount() > 0)) Hide();
        return;
    }
    _clock += world().time().unscaledDeltaTime;
    const Characters::ShotPlan& plan = aim->shotPlan();
    const float depth = AimController::MarkDepth;
    const engine::Vector3 start{aim->from().x, aim->from().y, depth};
    // The end for a plan that meets nothing; a hit replaces it with the meeting point, and an
    // attack replaces that with the enemy's centre.
    engine::Vector3 end = start + engine::Vector3(plan.direction.x, plan.direction.y, 0) * missLength;
    Kind kind = Kind::NoRun;
    Characters::Enemy* enemy = plan.attack ? plan.enemy.get() : nullptr;
    if (plan.outcome != Characters::ShotPlan::Outcome::Miss) end = {plan.point.x, plan.point.y, depth};
    if (plan.runs()) {
        kind = enemy ? Kind::Attack : Kind::Move;
        if (enemy) {
            // On the enemy's body, not on the surface behind it.
            const engine::Collider* body = enemy->Collider();
            const engine::Vector3 c = body ? body->bounds().center : enemy->object().position();
            end = {c.x, c.y, depth};
        }
    }
    _shown = kind;

    // The scale swings between 0.88 and 1.12 about every 0.7 s. It replaces the mark's own local
    // scale, so a size set on the mark itself is lost.
    const float pulse = 1.0f + 0.12f * std::sin(_clock * 9.0f);
    auto place = [&](engine::Object* mark, bool on) {
        if (!mark) return;
        mark->SetActive(on);
        if (!on) return;
        mark->setPosition(end);
        mark->setRotation(engine::Quaternion::identity());
        mark->setLocalScale(engine::Vector3::one() * pulse);
    };
    // Both marks are placed in each frame, so a change of kind during a hold switches the old one
    // off.
    place(moveMark.get(), kind == Kind::Move);
    place(attackMark.get(), kind == Kind::Attack);

    if (auto* t = trail.get()) {
        t->setPositionCount(2);
        t->SetPosition(0, start);
        t->SetPosition(1, end);
        const engine::Color c = kind == Kind::Move ? moveColor : kind == Kind::Attack ? attackColor : noRunColor;
        t->startColor = c;
        // The offset runs from 0 toward -1 and wraps every 0.4 s, which keeps it small however
        // long the clock runs.
        t->endColor = c;
        // The dots march toward the mark.
        if (auto m = t->material()) m->textureOffset.x = -std::fmod(_clock * 2.5f, 1.0f);
    }
}

}  // namespace Ui
