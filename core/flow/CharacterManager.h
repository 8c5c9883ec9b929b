// Receives every character's death, keeps the count of dead enemies of the current attempt, and
// serves the skin catalogue (the hero skins the player can own and wear, the enemy kinds' looks).
//
// Rules callers rely on:
// - OnKillCharacter: the hero's death goes to the game manager's Lose and counts nothing; an
//   enemy's death may switch to the armed slow camera, then counts, marks the in-game panel and
//   asks the game manager to decide. Each character is counted once: a second report of the same
//   character (two hazards in one physics step) is dropped.
// - deadEnemiesCount goes back to 0 only when the game manager sets it (level set-up, retry).
// - Instance is set at creation only if none is set, and cleared when that manager goes.
#pragma once

#include <random>
#include <vector>

#include "core/CharacterData.h"
#include "core/CharacterRegistry.h"
#include "core/PublishedInstance.h"
#include "platform/scene.h"

namespace Managers {

class CharacterManager final : public engine::Component, public CharacterRegistry {
    ENGINE_COMPONENT(CharacterManager)
public:
    static CharacterManager* Instance(engine::World& world) { return PublishedInstance<CharacterManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::FirstWins;
    engine::Ref<CharacterData> characterData;
    int deadEnemiesCount = 0;

    void Fields(engine::FieldVisitor& v) override { v.field("characterData", characterData); }
    void Validate(engine::Validation& out) const override {
        if (!characterData) out.Error("characterData", "must name the skin catalogue");
    }
    void Awake() override;

    void OnKillCharacter(Characters::CharacterBase* character) override;
    // A record's skin in use that the catalogue lacks is logged and replaced by skin 1 (at
    // creation, once the catalogue is linked; the next save writes it).
    void FixUpSkinInUse();
    // Adds the id to the unlocked skins and saves, unless it is there already (then not even a save).
    void UnlockHeroSkin(int id) override;
    // The first catalogue row with that id, or none.
    const HeroSkin* GetHeroSkin(int id) const override;
    // A new list of the rows not unlocked yet, in catalogue order.
    std::vector<HeroSkin> GetHeroLockedSkins() const override;
    // None without rows of that type; the row when there is one; else one drawn at every call.
    const EnemySkin* GetEnemySkins(EnemyType type) override;

private:
    bool AlreadyReported(Characters::CharacterBase* character);
    int Draw(int count);

    // Characters whose death was counted; a handle reads as gone once its character is
    // destroyed (retry, next level), and such handles are dropped.
    std::vector<engine::Ref<Characters::CharacterBase>> _reported;
    std::minstd_rand _fallbackRandom{std::random_device{}()};
};

}  // namespace Managers
