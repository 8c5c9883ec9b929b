// The camera rig: the rendering Camera, VirtualCameras that describe where it should be, and the
// CameraBrain that moves the Camera to the live virtual camera, blending on a switch.
//
// Screen points are pixels of the logical screen (platform/screen.h): origin bottom-left, y up,
// z = distance in front of the camera along its forward axis. The camera looks along its
// object's forward axis, +z in game space when unrotated. All maths works headless.
//
// Rig rules callers rely on:
// - The live virtual camera is the one with the highest priority among enabled virtual cameras on
//   active objects; among equal priorities, the one activated (enabled) most recently.
// - When the live camera changes, the brain blends from the Camera's current placement and size to
//   the new camera's over defaultBlend seconds (read at the moment of the switch; 0 cuts at once).
//   Set the blend time before activating the camera.
// - The brain runs in LateUpdate of its object; a switch made during a frame shows that frame.
// - Noise: each frame the live camera's position is offset by up to noiseAmplitudeGain x
//   noiseAmplitude in x and y (smooth noise over scaled time); a gain of 0 leaves it exact.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/world.h"

namespace engine {

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height, world units
    float fieldOfView = 60;      // vertical, degrees (perspective only)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.55f, 0.72f, 0.86f, 1};
    int depth = 0;

    void Fields(FieldVisitor& v) override {
        v.field("orthographic", orthographic);
        v.field("orthographicSize", orthographicSize);
        v.field("fieldOfView", fieldOfView);
        v.field("nearClipPlane", nearClipPlane);
        v.field("farClipPlane", farClipPlane);
        v.field("backgroundColor", backgroundColor);
        v.field("depth", depth);
    }

    // The main camera: the first enabled Camera on an active object tagged "MainCamera", else the
    // first enabled Camera at all; nullptr when there is none.
    static Camera* main(World& world);

    // The logical screen's size (the world's Screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport: 0..1 across the screen, z as for screen points.
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    // Whether a box lies inside or crosses the view volume (partly visible counts).
    bool IsVisible(const Bounds& box) const;

    // Camera space: x right, y up, z forward (distance in front).
    Vector3 WorldToCameraPoint(Vector3 world) const;
    // For the renderer: camera space to clip space, with z mapped to -1..1 over near..far.
    Matrix4 projectionMatrix() const;
};

// Where the camera should be while this one is live.
class VirtualCamera final : public Component {
    ENGINE_COMPONENT(VirtualCamera)
public:
    int priority = 10;
    Ref<Object> follow;         // none: the virtual camera's own position
    Vector3 followOffset{0, 0, -10};
    float followDamping = 0;    // seconds to close most of the gap; 0 follows exactly
    // How much of the target's motion each axis follows, from the camera's own position:
    // 1 follows, 0 stays (a camera that frames the whole room follows neither x nor y).
    Vector3 followWeight{1, 1, 1};
    float orthographicSize = 5;
    float noiseAmplitude = 0.3f;     // world units of shake at gain 1
    float noiseFrequency = 8;        // noise cycles per second at gain 1
    float noiseAmplitudeGain = 0;
    float noiseFrequencyGain = 1;

    void Fields(FieldVisitor& v) override {
        v.field("priority", priority);
        v.field("follow", follow);
        v.field("followOffset", followOffset);
        v.field("followDamping", followDamping);
        v.field("followWeight", followWeight);
        v.field("orthographicSize", orthographicSize);
        v.field("noiseAmplitude", noiseAmplitude);
        v.field("noiseFrequency", noiseFrequency);
        v.field("noiseAmplitudeGain", noiseAmplitudeGain);
        v.field("noiseFrequencyGain", noiseFrequencyGain);
    }
    void OnEnable() override;

    // Placement without noise, following the target (damped by dt; dt 0 snaps).
    Vector3 UpdateFollow(float dt);
    // The noise offset at the current noise time.
    Vector3 noiseOffset() const;
    // Live placement: follow point plus noise.
    Vector3 statePosition() const { return _followPoint + noiseOffset(); }
    Quaternion stateRotation() const;
    uint64_t activationStamp() const { return _activation; }
    void advanceNoise(float dt) { _noiseTime += dt * noiseFrequency * noiseFrequencyGain; }

private:
    uint64_t _activation = 0;
    Vector3 _followPoint;
    bool _followValid = false;
    float _noiseTime = 0;
};

enum class BlendStyle { Cut, Linear, EaseInOut };

// On the Camera's object: places the Camera at the live virtual camera.
class CameraBrain final : public Component {
    ENGINE_COMPONENT(CameraBrain)
public:
    float defaultBlend = 2;  // seconds; read when the live camera changes
    BlendStyle blendStyle = BlendStyle::EaseInOut;
    bool ignoreTimeScale = false;

    void Fields(FieldVisitor& v) override {
        v.field("defaultBlend", defaultBlend);
        v.field("blendStyle", blendStyle);
        v.field("ignoreTimeScale", ignoreTimeScale);
    }
    void LateUpdate() override;

    // The live camera (nullptr when none is active).
    VirtualCamera* liveCamera() const { return _live.get(); }
    VirtualCamera* ActiveVirtualCamera() const { return liveCamera(); }
    bool isBlending() const { return _blendDuration > 0; }
    // 0..1 through the running blend (1 when none runs).
    float blendProgress() const;
    // Picks the live camera and places the Camera, advancing by dt (LateUpdate passes the frame time).
    void ManualUpdate(float dt);
    static VirtualCamera* ChooseLive(World& world);

private:
    Ref<VirtualCamera> _live;
    Vector3 _fromPosition;
    Quaternion _fromRotation;
    float _fromSize = 5;
    float _blendTime = 0;
    float _blendDuration = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::BlendStyle, "Cut", "Linear", "EaseInOut");
