// The base of the deadly blocks without state (flame, the level's saw blade, spikes). Each
// object carries a trigger collider that is the deadly area; a character whose own collider
// ("Player" or "Enemy") enters it dies through its virtual Dead. The area is also checked at
// every physics step against the way each character went since the last one (HazardSweep), so
// no body slips through it between two steps. Nobody is spared: the brute and a moving hero die
// alike, and a death switches that collider off so it does not enter again. Buttons do not
// switch traps (the block operations stay empty).
#pragma once

#include <string_view>

#include "blocks/Block.h"
#include "platform/physics.h"

namespace Blocks {

// Dead on the character of a collider tagged "Player" or "Enemy", naming the hazard as the
// cause; anything else is left alone.
void KillCharacterOf(engine::Collider& other, std::string_view cause);

class Trap : public Block {
public:
    void OnTriggerEnter(engine::Collider& other) override { KillCharacterOf(other, deathCause()); }
    void Update() override;
    void Validate(engine::Validation& out) const override;
    // The cause a kill by this trap is logged with ("Dead: Hero by spikes").
    virtual std::string_view deathCause() const = 0;

private:
    int64_t _checkedStep = -1;
};

}  // namespace Blocks
