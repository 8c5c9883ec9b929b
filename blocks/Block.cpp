/*
 * Turns unusable tween times into zero and recognises characters by their collider object's tag.
 */
#include "blocks/Block.h"

#include <cmath>

namespace Blocks {

float SafeDuration(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

bool IsCharacterCollider(const engine::Object& o) { return o.CompareTag("Player") || o.CompareTag("Enemy"); }

}  // namespace Blocks
