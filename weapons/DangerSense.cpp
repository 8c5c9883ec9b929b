/*
 * Swings the indicator's pieces and holds the figure level. Start launches PlayAnim, which records
 * the pieces' rest angles and then, at a steady beat, starts a PlayItemAnim for each recorded
 * entry, while LateUpdate works apart from them on the figure's rotation. The recorded angles must
 * be filled before a wiggle starts, because the swings are computed from them.
 */
#include "weapons/DangerSense.h"

#include "core/TimeManager.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace Weapons {

using Managers::TimeManager;

void DangerSense::SetActive(bool on) { object().SetActive(on); }

void DangerSense::Start() { PlayAnim().Forget(world(), &object()); }

void DangerSense::LateUpdate() {
    // The hero's own rotation (facing left or right, hanging from a ceiling) never tilts it.
    const bool flipped = head && head->right().y > 0.0f;
    // Without a head the figure stays upright.
    object().setRotation(
        engine::Quaternion::LookRotation(engine::Vector3::forward(),
                                         flipped ? engine::Vector3::down() : engine::Vector3::up()));
}

engine::Task DangerSense::PlayAnim() {
    // Bound to this object by Start: the frame ends when the indicator is destroyed.
    _initRotations.clear();
    // A missing piece still gets a zero entry, so an index means the same piece in both lists.
    for (auto& item : items) _initRotations.push_back(item ? item->localEulerAngles() : engine::Vector3{});
    engine::World& w = world();
    for (;;) {
        for (size_t i = 0; i < _initRotations.size(); ++i) PlayItemAnim(i).Forget(w, &object());
        // The beat equals the two 0.2 waits of one wiggle, so a piece's next wiggle follows on
        // from its last.
        co_await engine::Delay(w, TimeManager::GetTimeSpan(0.4f).count());
    }
}

engine::Task DangerSense::PlayItemAnim(size_t index) {
    if (index >= _initRotations.size() || index >= items.size()) co_return;
    const engine::Vector3 r = _initRotations[index];
    engine::World& w = world();
    engine::Object* piece = items[index].get();
    if (!piece) co_return;
    // Both targets are measured from the rest angle, so errors never add up: a rest z of 30 swings
    // to 40, then to 20.
    engine::tweens::LocalRotate(*piece, {r.x, r.y, r.z + 10.0f}, TimeManager::GetTime(0.2f));
    co_await engine::Delay(w, TimeManager::GetTimeSpan(0.2f).count());
    // The piece may have been destroyed during the wait, so the pointer is fetched again.
    piece = items[index].get();
    if (!piece) co_return;
    engine::tweens::LocalRotate(*piece, {r.x, r.y, r.z - 10.0f}, TimeManager::GetTime(0.2f));
    co_await engine::Delay(w, TimeManager::GetTimeSpan(0.2f).count());
}

}  // namespace Weapons
