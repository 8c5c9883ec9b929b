/*
 * Drives three virtual cameras through links that are read at each use and skipped when empty.
 * Shake sets a noise gain and a countdown, which Update runs down before it clears the noise.
 * SwitchTo leaves one camera's object active, and SetTarget points the cameras at a target before
 * restarting the main one. Size changes are summed apart from the lens sizes, so FrameLevel can
 * swap the lens beneath them.
 */
#include "core/CameraManager.h"

#include "core/LevelCamera.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace Managers {

void CameraManager::Awake() {
    PublishInstance(*this);
}

void CameraManager::Validate(engine::Validation& out) const {
    if (!cameraBrain) out.Error("cameraBrain", "must name the camera brain");
    if (!mainCamera) out.Error("mainCamera", "must name the main virtual camera");
    if (!slowCamera) out.Error("slowCamera", "must name the slow virtual camera");
    if (!shopCamera) out.Error("shopCamera", "must name the shop virtual camera");
}

void CameraManager::StopNoise() {
    if (auto* c = mainCamera.get()) c->noiseAmplitudeGain = 0;
    if (auto* c = slowCamera.get()) c->noiseAmplitudeGain = 0;
}

void CameraManager::Shake(float intensity, float time) {
    StopNoise();
    // Both gains were zeroed just above, so a shake that moves to the other camera leaves no noise
    // behind on the first.
    if (auto* c = (enableSlowCamera ? slowCamera : mainCamera).get()) c->noiseAmplitudeGain = intensity;
    _startingIntensity = intensity;
    _shakeTime = time;
    _shakeTimeCount = time;
    // Counted apart from the time left, so that a shake of length 0 (or a negative one) also ends.
    _shaking = true;
}

void CameraManager::Update() {
    if (!_shaking) return;
    if (_shakeTimeCount > 0) _shakeTimeCount -= world().time().deltaTime;
    // The negated test also ends the shake on a NaN count. With 0.05 s and frames of 0.02 s the
    // count goes 0.03, 0.01, -0.01, so the third update ends it.
    if (!(_shakeTimeCount > 0)) {
        _shaking = false;
        StopNoise();
    }
}

bool CameraManager::CheckObjectIsVisible(const engine::Collider* collider) const {
    return collider && CheckBoundsIsVisible(collider->bounds());
}

bool CameraManager::CheckBoundsIsVisible(const engine::Bounds& bounds) const {
    engine::Camera* cam = engine::Camera::main(world());
    return cam && cam->IsVisible(bounds);
}

engine::Task CameraManager::SetTarget(engine::Object* target) {
    engine::Ref<engine::Object> follow(target);
    for (auto* cam : {mainCamera.get(), slowCamera.get(), shopCamera.get()})
        if (cam) cam->follow = follow;
    return RestartMainCamera(world(), engine::Ref<CameraManager>(this));
}

engine::Task CameraManager::RestartMainCamera(engine::World& world, engine::Ref<CameraManager> self) {
    // The link is copied before the wait, so the camera switched back on is the one switched off,
    // even if mainCamera is reassigned meanwhile.
    engine::Ref<engine::VirtualCamera> main = self ? self->mainCamera : engine::Ref<engine::VirtualCamera>();
    if (auto* m = main.get()) m->object().SetActive(false);
    co_await engine::Delay(world, 0.01);
    if (!self) co_return;
    if (auto* m = main.get()) m->object().SetActive(true);
}

void CameraManager::SwitchTo(engine::VirtualCamera* live, float blend) {
    if (auto* brain = cameraBrain.get()) brain->defaultBlend = blend;
    // The live camera is passed over, so switching to the one already live does not turn it off
    // and on.
    for (auto* cam : {mainCamera.get(), slowCamera.get(), shopCamera.get()})
        if (cam && cam != live) cam->object().SetActive(false);
    if (live) live->object().SetActive(true);
}

void CameraManager::EnableMainCam() { SwitchTo(mainCamera.get(), 0.0f); }

void CameraManager::EnableSlowCam() { SwitchTo(slowCamera.get(), SlowCameraBlend); }

void CameraManager::EnableShopCam(float time) { SwitchTo(shopCamera.get(), time); }

void CameraManager::SetSizeChange(float change) {
    if (auto* c = mainCamera.get()) c->orthographicSize += change;
    if (auto* c = slowCamera.get()) c->orthographicSize += change;
    // The change is relative and adds up over calls. The sum must match what the cameras received,
    // because FrameLevel subtracts it once and adds it back each time.
    _sizeChange += change;
}

void CameraManager::FrameLevel(const LevelCamera* lens) {
    engine::VirtualCamera* main = mainCamera.get();
    engine::VirtualCamera* slow = slowCamera.get();
    if (!main || !slow) return;
    // Taken once, before any lens is applied. A designed size of 5 with a change of 1 reads 6 and
    // is kept as 5; a lens of 7 then shows 8, and no lens shows 6 again.
    if (!_rigLens)
        _rigLens = RigLens{main->object().position(), main->orthographicSize - _sizeChange,
                           slow->orthographicSize - _sizeChange};
    engine::Vector3 position = _rigLens->mainPosition;
    float mainSize = _rigLens->mainSize, slowSize = _rigLens->slowSize;
    if (lens) {
        position.x = lens->center.x;
        position.y = lens->center.y;
        mainSize = lens->orthographicSize;
        slowSize = lens->slowOrthographicSize;
    }
    // The main camera frames the room from its own place (it follows the hero in depth only).
    main->object().setPosition(position);
    main->orthographicSize = mainSize + _sizeChange;
    slow->orthographicSize = slowSize + _sizeChange;
}

}  // namespace Managers
