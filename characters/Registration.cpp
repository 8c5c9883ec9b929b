/*
 * Adds the concrete component types of this namespace and its Toilet namespace to a registry that
 * the caller owns. It keeps no state of its own.
 */
#include "characters/Registration.h"

#include "characters/AimController.h"
#include "characters/BatonEnemy.h"
#include "characters/BodyPart.h"
#include "characters/BombEnemy.h"
#include "characters/BruteEnemy.h"
#include "characters/Enemy.h"
#include "characters/EnemyAttackZone.h"
#include "characters/Hero.h"
#include "characters/ShieldEnemy.h"
#include "characters/TutorialEnemy.h"
#include "characters/toilet/ArmToiletEnemy.h"
#include "characters/toilet/BombToiletEnemy.h"
#include "characters/toilet/FlyToiletEnemy.h"
#include "characters/toilet/SawToiletEnemy.h"
#include "characters/toilet/ShieldToiletEnemy.h"
#include "characters/toilet/TutorialToiletEnemy.h"
#include "platform/content.h"

namespace Characters {

// Each kind that content should be able to name needs its own line here and its header above.
// Shared bases such as PatrolEnemy are left out because they have pure virtual members and no
// object of them can be made; registering a derived kind is enough to bring in their behaviour.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<AimController>();
    registry.Add<Characters::BatonEnemy>();
    registry.Add<Characters::BodyPart>();
    registry.Add<Characters::BombEnemy>();
    registry.Add<Characters::BruteEnemy>();
    registry.Add<Characters::EnemyAttackZone>();
    registry.Add<Characters::Hero>();
    registry.Add<Characters::ShieldEnemy>();
    registry.Add<Characters::Toilet::ArmToiletEnemy>();
    registry.Add<Characters::Toilet::BombToiletEnemy>();
    registry.Add<Characters::Toilet::FlyToiletEnemy>();
    registry.Add<Characters::Toilet::SawToiletEnemy>();
    registry.Add<Characters::Toilet::ShieldToiletEnemy>();
    registry.Add<Characters::Toilet::TutorialToiletEnemy>();
    registry.Add<Characters::TutorialEnemy>();
}

}  // namespace Characters
