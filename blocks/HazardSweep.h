// The deadly blocks' check at each physics step: a hazard kills every character whose own
// collider its shape touches, or touched anywhere along the straight way that character's body
// went since the last step. A fast body, an attack or a body the hazard starts inside are met
// alike; nothing depends on one ray or on a trigger seeing the body between two steps.
//
// Rules callers rely on:
// - Called from Update in a frame that ran physics steps, before anything else moves: the way is
//   from where the body stood before this frame's steps (Rigidbody::positionBeforeLastSteps) to
//   where it stands now, so every step's motion is met once, whatever the frame rate.
// - The way is sampled densely enough for the two shapes never to pass each other between two
//   samples (at most kMaxSamples samples); bodies that went farther than kMaxStepTravel since
//   the last step are looked for only near where they stand.
// - Only characters' own colliders ("Player" or "Enemy", solid or trigger) that are in physics
//   (alive: a death switches the collider off) are killed, each at most once per call, in join
//   order.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/physics.h"

namespace Blocks {

inline constexpr float kMaxStepTravel = 1.5f;
inline constexpr int kMaxSamples = 64;

// Whether the hazard's shape touches the character collider moved by shift.
using HazardTouch = std::function<bool(const engine::Collider& character, engine::Vector3 shift)>;

// The living characters' colliders the hazard's shape touches, or touched along their way since
// the last step (the check KillWhatCrosses kills by), in join order. For a hazard with its own
// rule of whom it kills.
std::vector<engine::Ref<engine::Collider>> CharactersCrossing(engine::Physics& physics, const engine::Bounds& reach,
                                                              float thickness, const HazardTouch& touches);

// The same check for a hazard whose deadly area is a trigger collider: its world box, thinnest
// side and shape (a trap's area, the saw toilet's zone).
std::vector<engine::Ref<engine::Collider>> CharactersCrossing(engine::Physics& physics, const engine::Collider& area);

// reach: the hazard's world box; thickness: its thinnest full width (a beam's width, a trap's
// smallest side).
void KillWhatCrosses(engine::Physics& physics, const engine::Bounds& reach, float thickness,
                     const HazardTouch& touches, std::string_view cause);
void KillWhatCrosses(engine::Physics& physics, const engine::Collider& area, std::string_view cause);

// True once per frame that ran physics steps since the last call that returned true (the hazard
// keeps `checkedStep`).
bool StepsToCheck(const engine::Physics& physics, int64_t& checkedStep);

}  // namespace Blocks
