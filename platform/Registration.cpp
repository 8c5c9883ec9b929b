/*
 * Fills the registry it is given with the engine's own component types, one Add call for each, and
 * keeps no state of its own.
 */
#include "platform/Registration.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/ik.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace engine {

// The types are template arguments, fixed at compile time, so a new kind needs its header included
// above and its own line here. Lines follow the byte order of the names, which puts ScrollRect
// before Scrollbar.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<Animator>();
    registry.Add<AnimatorPreview>();
    registry.Add<AudioSource>();
    registry.Add<BoxCollider>();
    registry.Add<Button>();
    registry.Add<Camera>();
    registry.Add<CameraBrain>();
    registry.Add<Canvas>();
    registry.Add<CanvasGroup>();
    registry.Add<CapsuleCollider>();
    registry.Add<HorizontalLayout>();
    registry.Add<Image>();
    registry.Add<Joint>();
    registry.Add<LineRenderer>();
    registry.Add<LookAt>();
    registry.Add<Mask>();
    registry.Add<MeshRenderer>();
    registry.Add<Outline>();
    registry.Add<ParticleSystem>();
    registry.Add<RectTransform>();
    registry.Add<Rigidbody>();
    registry.Add<ScrollRect>();
    registry.Add<Scrollbar>();
    registry.Add<SphereCollider>();
    registry.Add<Text>();
    registry.Add<VirtualCamera>();
}

}  // namespace engine
