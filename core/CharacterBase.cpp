/*
 * Supplies the default reaction to a kill, a coroutine that awaits nothing.
 */
#include "core/CharacterBase.h"

namespace Characters {

engine::Task CharacterBase::OnSuccessfulAttack() { co_return; }

}  // namespace Characters
