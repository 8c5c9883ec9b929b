/*
 * Hands the component classes of this layer to the given registry, one Add per class, and keeps no
 * state of its own.
 */
#include "core/Registration.h"

#include "core/BgManager.h"
#include "core/CameraManager.h"
#include "core/CharacterData.h"
#include "core/ContactShadow.h"
#include "core/DynamicObjects.h"
#include "core/LevelCamera.h"
#include "core/SoundData.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/VfxData.h"
#include "core/VfxManager.h"
#include "platform/content.h"

namespace Managers {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<CharacterData>();
    registry.Add<Managers::ContactShadow>();
    // The two sound classes sit in the namespace Manager, without the s, so their qualifier
    // differs from the lines around them.
    registry.Add<Manager::SoundData>();
    registry.Add<Manager::SoundManager>();
    registry.Add<Managers::BgManager>();
    registry.Add<Managers::CameraManager>();
    registry.Add<Managers::DynamicObjects>();
    registry.Add<Managers::LevelCamera>();
    registry.Add<Managers::TimeManager>();
    registry.Add<Managers::VfxData>();
    registry.Add<Managers::VfxManager>();
}

}  // namespace Managers
