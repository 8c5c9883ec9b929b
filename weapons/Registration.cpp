#include "weapons/Registration.h"

#include "platform/content.h"
#include "weapons/Baton.h"
#include "weapons/Bomb.h"
#include "weapons/DangerSense.h"
#include "weapons/EnemyWeapon.h"
#include "weapons/FloatingText.h"
#include "weapons/LabelPop.h"
#include "weapons/Shield.h"
#include "weapons/ShockWave.h"
#include "weapons/WebRope.h"
#include "weapons/toilet/Anchor.h"
#include "weapons/toilet/BombDrum.h"
#include "weapons/toilet/Gear.h"
#include "weapons/toilet/Helmet.h"
#include "weapons/toilet/Rocket.h"
#include "weapons/toilet/Saw.h"
#include "weapons/toilet/SawDeadZone.h"
#include "weapons/toilet/Toilet.h"
#include "weapons/toilet/ToiletShield.h"

namespace Weapons {

// Adds the component classes one by one to the registry the caller passes in, keeping no state of
// its own.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<Weapons::Baton>();
    registry.Add<Weapons::Bomb>();
    registry.Add<Weapons::DangerSense>();
    // The base class is registered beside Bomb and Shield, which derive from it, so a plain prop
    // can exist without a subclass.
    registry.Add<Weapons::EnemyWeapon>();
    registry.Add<Weapons::FloatingText>();
    registry.Add<Weapons::LabelPop>();
    registry.Add<Weapons::Shield>();
    registry.Add<Weapons::ShockWave>();
    // Here Toilet is a namespace nested in Weapons; further down, Toilet::Toilet is the class of
    // the same name inside it. A new component needs both its include above and an Add line in
    // this function.
    registry.Add<Weapons::Toilet::Anchor>();
    registry.Add<Weapons::Toilet::BombDrum>();
    registry.Add<Weapons::Toilet::Gear>();
    registry.Add<Weapons::Toilet::Helmet>();
    registry.Add<Weapons::Toilet::Rocket>();
    registry.Add<Weapons::Toilet::Saw>();
    registry.Add<Weapons::Toilet::SawDeadZone>();
    registry.Add<Weapons::Toilet::Toilet>();
    registry.Add<Weapons::Toilet::ToiletShield>();
    registry.Add<Weapons::WebRope>();
}

}  // namespace Weapons
