/*
 * Gives the toilet-shaped thrower its own parts around the inherited watch and throw: a start that
 * links the weapon to its owner before the watch begins, a chest-based reference point, and extra
 * work at death.
 */
#include "characters/toilet/BombToiletEnemy.h"

#include "characters/AnimationStates.h"
#include "core/Util.h"
#include "platform/world.h"
#include "weapons/Bomb.h"

namespace Characters::Toilet {

namespace S = AnimationStates;

void BombToiletEnemy::Fields(engine::FieldVisitor& v) {
    BombThrower::Fields(v);
    v.field("chest", chest);
    v.field("decorateBomb", decorateBomb);
}

std::string BombToiletEnemy::RestState() const {
    return Utils::Util::GetRandomAnimationState(world(), S::kActionBase, 1, 4);
}

// Falls back to the toilet's own position when the chest is unset or destroyed, so the death push
// still has a centre.
engine::Vector3 BombToiletEnemy::FacingReference() const {
    engine::Object* c = chest.get();
    return c ? c->position() : object().position();
}

std::vector<std::string> BombToiletEnemy::BodyPartNames() const { return Utils::Util::GetToiletBodyPartNames(); }

void BombToiletEnemy::Start() {
    Type = EnemyType::Toilet;
    ChangeAnimationState(RestState(), 0.25f);
    if (auto* weapon = enemyWeapon.get()) weapon->SetEnemy(this);
    CheckAndAttack().Forget(world(), &object());
}

void BombToiletEnemy::BeforeDead() {
    // The base's cleanup must run even without a decoration, so it comes before the early return.
    BombThrower::BeforeDead();
    Weapons::Bomb* decoration = decorateBomb.get();
    if (!decoration) return;
    decoration->Drop();
    if (engine::Rigidbody* body = decoration->GetRigidBody())
        body->AddExplosionForce(5000.0f, FacingReference(), 10.0f, 0.0f, engine::ForceMode::Force);
}

}  // namespace Characters::Toilet
