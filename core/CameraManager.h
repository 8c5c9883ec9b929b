// The camera rig of the scene: the main, slow and shop virtual cameras (one of them live), the
// brain that blends between them, a noise shake on the main or slow camera, the follow target of
// all three, a zoom adjustment for the screen shape and a visibility test against the view.
//
// Rules callers rely on:
// - Shake keeps its amplitude for the whole shake (no fade) and drops both cameras' noise to 0
//   in the frame the game time runs out; a new shake replaces a running one. A shake of length
//   0 (or less) ends at the next frame.
// - EnableMainCam cuts (blend 0), EnableSlowCam blends over 0.2 s, EnableShopCam over the time
//   given; the blend time is set before the switch.
// - SetTarget's wait is bound to the manager; it never touches a rig that has gone.
// - Instance is set at creation (a later manager replaces an earlier one) and cleared when the
//   manager is destroyed.
// - FrameLevel puts the main camera where the level's lens says (the rig's own lens for a level
//   without one) and keeps every size change made so far on top, so the fitter's change for the
//   screen shape holds in every level; call it before SetTarget, whose restart makes the camera
//   cut there instead of gliding.
#pragma once

#include <optional>

#include "core/PublishedInstance.h"
#include "platform/camera.h"
#include "platform/geometry.h"
#include "platform/tasks.h"

namespace engine {
class Collider;
}

namespace Managers {

class LevelCamera;

class CameraManager final : public engine::Component {
    ENGINE_COMPONENT(CameraManager)
public:
    static CameraManager* Instance(engine::World& world) { return PublishedInstance<CameraManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;

    static constexpr float SlowCameraBlend = 0.2f;

    // Armed by the game manager when one enemy is left; the next enemy death switches to it.
    bool enableSlowCamera = false;
    engine::Ref<engine::CameraBrain> cameraBrain;
    engine::Ref<engine::VirtualCamera> mainCamera;
    engine::Ref<engine::VirtualCamera> slowCamera;
    engine::Ref<engine::VirtualCamera> shopCamera;

    void Fields(engine::FieldVisitor& v) override {
        v.field("enableSlowCamera", enableSlowCamera);
        v.field("cameraBrain", cameraBrain);
        v.field("mainCamera", mainCamera);
        v.field("slowCamera", slowCamera);
        v.field("shopCamera", shopCamera);
    }
    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void Update() override;

    void Shake(float intensity, float time);
    bool CheckObjectIsVisible(const engine::Collider* collider) const;
    // The same test for a world box (the collider's world bounds).
    bool CheckBoundsIsVisible(const engine::Bounds& bounds) const;
    engine::Task SetTarget(engine::Object* target);
    void EnableMainCam();
    void EnableSlowCam();
    void EnableShopCam(float time);
    void SetSizeChange(float change);
    // The lens of the level now set up: its LevelCamera, or none for the rig's own.
    void FrameLevel(const LevelCamera* lens);
    // The sum of the size changes so far.
    float sizeChange() const { return _sizeChange; }

    bool isShaking() const { return _shaking; }
    float startingIntensity() const { return _startingIntensity; }
    float shakeTime() const { return _shakeTime; }
    float shakeTimeCount() const { return _shakeTimeCount; }

private:
    static engine::Task RestartMainCamera(engine::World& world, engine::Ref<CameraManager> self);
    void SwitchTo(engine::VirtualCamera* live, float blend);
    // The shake drives the noise amplitude gain of the main and slow cameras themselves (read at
    // each use, so links resolved after creation count).
    void StopNoise();

    // The rig's own lens, as its designers set it (without the size changes), kept at the first
    // framing so that a level without a lens of its own goes back to it.
    struct RigLens {
        engine::Vector3 mainPosition;
        float mainSize = 0;
        float slowSize = 0;
    };
    std::optional<RigLens> _rigLens;
    float _sizeChange = 0;
    float _startingIntensity = 0;
    float _shakeTime = 0;
    float _shakeTimeCount = 0;
    bool _shaking = false;
};

}  // namespace Managers
