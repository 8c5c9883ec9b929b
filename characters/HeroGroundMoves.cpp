// The moves that start while the hero stands on the ground: to a ceiling, to a wall, and a jump
// to another spot of the ground, each written in the hero's building blocks.
#include "characters/AnimationStates.h"
#include "characters/Hero.h"
#include "core/SoundManager.h"
#include "platform/animation.h"
#include "platform/world.h"
#include "weapons/WebRope.h"

namespace Characters {

namespace S = AnimationStates;

engine::Task Hero::MoveFromGroundToCeil(engine::Vector3 g, engine::Vector3 L) {
    if (isDead) co_return;
    StartMove(Turn::TowardLanding, L);
    const float shootLength = StartShootState(std::string(S::kGroundShootToCeil));
    co_await Delay(0.45f * shootLength);
    const float distance = engine::Vector3::Distance(object().position(), L);
    if (distance >= 1) {
        if (auto* rope = webRopeLeft.get()) rope->Shoot({g.x - 0.15f, g.y, 0});
        if (auto* rope = webRopeRight.get()) rope->Shoot({g.x + 0.15f, g.y, 0});
        if (auto* sound = Manager::SoundManager::Instance(world())) sound->PlaySfx(Sfx::ShootToMove, 1.0f);
        co_await Delay(0.15f * shootLength);
    }
    const float moveTime = StartMoveTween(L, LandingEnd({.resetSpeed = true}));
    co_await Delay(0.4f * shootLength);
    if (!_isMoving) co_return;
    const std::string fly1(S::kFlyFromGroundToCeil1);
    if (distance > 10) {
        co_await ChangeAndWaitAnimationState(fly1, 0.25f);
        if (_isMoving) ChangeAnimationState(std::string(S::kFlyFromGroundToCeil2), 0.25f);
    } else {
        const float c = GetAnimationClipLength(fly1);
        const float r = moveTime - 0.4f * shootLength;
        // The fly clip is stretched over the rest of the flight when that is longer.
        if (c < r) SetAnimatorSpeed(c / r);
        ChangeAnimationState(fly1, 0.25f);
    }
}

engine::Task Hero::MoveFromGroundToWall(engine::Vector3 g, engine::Vector3 L) {
    if (isDead) co_return;
    StartMove(Turn::TowardLanding, L);
    const float shootLength = StartShootState(std::string(S::kGroundShootToWall));
    float waited = co_await Delay(0.25f * shootLength);
    const engine::Vector3 position = object().position();
    const engine::Vector3 dir = (g - position).normalized();
    const engine::Vector3 tempPos = position + dir * 1.5f;
    float moveTime = GetMoveTime(L);
    if (engine::Vector3::Distance(position, tempPos) < engine::Vector3::Distance(position, L)) {
        // A far wall: the hero first jumps off toward the grapple point.
        StartMoveTween(tempPos, nullptr, 0.5f * shootLength);
        engine::Tween jumpOff = _moveTween;
        waited += co_await Delay(0.25f * shootLength);
        ShootWeb(webRopeRight.get(), g, L, false);
        waited += co_await Delay(0.2f * shootLength);
        const float s = speed > 0 ? speed : DefaultSpeed;
        moveTime = engine::Vector3::Distance(tempPos, L) / s;
        jumpOff.Kill(false);
    }
    StartMoveTween(L, LandingEnd(), moveTime);
    if (waited >= shootLength) co_return;
    const float shootLengthRemain = shootLength - waited;
    co_await Delay(shootLengthRemain);
    if (!_isMoving) co_return;
    ChangeAnimationState(std::string(S::kFlyFromGroundToWall), 0.25f);
    co_await BeforeLanding(std::string(S::kBeforeWallLandingFromGround), moveTime - shootLengthRemain);
}

engine::Task Hero::MoveFromGroundToGround(engine::Vector3 L) {
    if (isDead) co_return;
    StartMove(Turn::TowardLanding, L);
    const std::string jump(S::kGroundJumpToGround);
    const float c = GetAnimationClipLength(jump);
    const float m = GetMoveTime(L);
    // A jump along the block the hero stands on is 1.75 times slower.
    const bool sameBlock = _targetLandingCollider.get() == _landingCollider.get();
    const float d = sameBlock ? m * 1.75f : m;
    // A jump to the hero's own spot has no length; the animator keeps its speed until the end
    // handler, which comes at the next tween step.
    if (d > 0) SetAnimatorSpeed(c / d);
    ChangeAnimationState(jump, 0.25f);
    StartMoveTween(
        L,
        [this] {
            // The run end, with the jump clip's playback speed put back first.
            SetAnimatorSpeed(1.0f);
            RunEnd();
        },
        d);
    co_return;
}

}  // namespace Characters
