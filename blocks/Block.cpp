#include "blocks/Block.h"

namespace Blocks {

bool IsCharacterCollider(const engine::Object& o) { return o.CompareTag("Player") || o.CompareTag("Enemy"); }

}  // namespace Blocks
