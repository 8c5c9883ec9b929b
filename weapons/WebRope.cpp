#include "weapons/WebRope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/world.h"

namespace Weapons {

void WebRope::Awake() {
    _spring.SetTarget(0);
    _lineRenderer = object().GetComponent<engine::LineRenderer>();
}

void WebRope::SetHero(Characters::HeroBase* hero) {
    _hero = engine::Ref<Characters::CharacterBase>(hero ? &hero->character() : nullptr);
}

void WebRope::Shoot(engine::Vector3 grapplePoint) {
    _grapplePoint = grapplePoint;
    _isShooting = true;
}

engine::Vector3 WebRope::handPosition() const {
    Characters::CharacterBase* character = _hero.get();
    Characters::HeroBase* hero = character ? character->AsHero() : nullptr;
    if (!hero) return object().position();
    engine::Object* hand = hero->GetHand(positionType);
    return hand ? hand->position() : character->object().position();
}

void WebRope::Clear() {
    _isShooting = false;
    _currentGrapplePosition = handPosition();
    _spring.Reset();
    if (auto* line = _lineRenderer.get()) line->setPositionCount(0);
    HideMarks();
}

void WebRope::HideMarks() {
    if (auto* e = edge.get()) e->setPositionCount(0);
    if (auto* h = head.get()) h->SetActive(false);
    if (auto* a = anchor.get()) a->SetActive(false);
}

void WebRope::DrawMarks(engine::LineRenderer& line, engine::Vector3 d) {
    const int n = line.positionCount();
    if (auto* e = edge.get()) {
        // Just behind the strand, so the strand draws over its own rim.
        if (e->positionCount() != n) e->setPositionCount(n);
        for (int i = 0; i < n; ++i) e->SetPosition(i, line.GetPosition(i) + engine::Vector3(0, 0, 0.02f));
    }
    const engine::Vector3 front(0, 0, markDepth);
    // The tip has arrived once it lies within a hair of the point (it closes in geometrically).
    const bool holding = (_grapplePoint - _currentGrapplePosition).sqrMagnitude() < 0.05f * 0.05f;
    if (auto* h = head.get()) {
        h->SetActive(!holding);
        if (!holding) {
            h->setPosition(line.GetPosition(n - 1) + front);
            const float angle = d.sqrMagnitude() > 0 ? std::atan2(-d.x, d.y) * 180.0f / std::numbers::pi_v<float> : 0;
            h->setRotation(engine::Quaternion::Euler(0, 0, angle));
        }
    }
    if (auto* a = anchor.get()) {
        a->SetActive(holding);
        if (holding) {
            a->setPosition(_grapplePoint + front);
            a->setRotation(engine::Quaternion::identity());
        }
    }
}

void WebRope::DrawRope() {
    engine::LineRenderer* line = _lineRenderer.get();
    if (!_hero || !_isShooting || !line) return;
    // A quality below 1 (rejected by the content check) still draws one straight segment.
    const int segments = std::max(1, quality);
    const float dt = world().time().deltaTime;
    if (line->positionCount() == 0) {
        _spring.SetVelocity(velocity);
        line->setPositionCount(segments + 1);
    }
    _spring.SetStrength(strength);
    _spring.SetDamper(damper);
    _spring.Update(dt);

    const engine::Vector3 h = handPosition();
    const engine::Vector3 d = (_grapplePoint - h).normalized();
    // World up turned by the look rotation of d: the perpendicular to d nearest world up. A
    // vertical rope has none; it takes the side the near-vertical ropes approach it from.
    engine::Vector3 up = engine::Vector3::up();
    if (d.sqrMagnitude() > 0) {
        up = (engine::Vector3::up() - d * engine::Vector3::Dot(d, engine::Vector3::up())).normalized();
        if (up.sqrMagnitude() == 0) up = d.y > 0 ? engine::Vector3::left() : engine::Vector3::right();
    }
    const float k = std::clamp(dt * 50.0f, 0.0f, 1.0f);
    _currentGrapplePosition = _currentGrapplePosition + (_grapplePoint - _currentGrapplePosition) * k;
    const float value = _spring.Value();
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = waveHeight * std::sin(t * waveCount * std::numbers::pi_v<float>) * value * affectCurve.Evaluate(t);
        const engine::Vector3 hand = handPosition();
        line->SetPosition(i, hand + (_currentGrapplePosition - hand) * t + up * a);
    }
    DrawMarks(*line, d);
}

}  // namespace Weapons
