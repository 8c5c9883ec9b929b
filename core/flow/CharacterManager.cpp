/*
 * Turns each character's death into progress of the attempt and answers questions about skins. A
 * death report passes the duplicate test first; a hero's then ends in GameManager::Lose, while an
 * enemy's raises deadEnemiesCount, which GameManager::CheckWinOrLose reads to decide the level.
 * The skin methods scan the catalogue's rows, and some compare them with the unlocked ids in the
 * saved record. Without a catalogue the lookups return nothing.
 */
#include "core/flow/CharacterManager.h"

#include <algorithm>

#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/PlayerRecord.h"
#include "core/flow/GameManager.h"
#include "core/GlobalVariable.h"
#include "core/flow/LevelManager.h"
#include "core/Util.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/world.h"
#include "ui/panels/InGamePanel.h"

namespace Managers {

void CharacterManager::Awake() {
    PublishInstance<CharacterRegistry>(*this);
    FixUpSkinInUse();
}

void CharacterManager::FixUpSkinInUse() {
    // The record's reader knows the unlocked skins but not the catalogue: unlocked ids the
    // catalogue lacks are dropped (one warning; the record as found is kept aside first), and a
    // skin in use that the catalogue lacks would leave the hero undressed, so it falls back to
    // skin 1 (the next save writes that fix).
    if (const CharacterData* data = characterData.get()) {
        std::vector<int> known;
        for (const auto& skin : data->heroSkins) known.push_back(skin.id);
        PlayerRecord::Of(world()).KeepKnownSkins(known);
    }
    // A reference, so the assignment below changes the record itself. With skin 7 in use and a
    // catalogue of 1 to 5, it becomes 1; if the catalogue lacks skin 1 too, the id stays as it is.
    int& inUse = GlobalVariable::Of(world()).GameData.SkinId;
    if (characterData && !GetHeroSkin(inUse) && GetHeroSkin(1)) {
        engine::Log::Error("CharacterManager: gameData: SkinId: skin " + std::to_string(inUse) +
                           " is not in the skin catalogue; skin 1 is used");
        inUse = 1;
    }
}

// Not a pure test: a character not found is remembered, so asking twice about the same one gives
// false, then true.
bool CharacterManager::AlreadyReported(Characters::CharacterBase* character) {
    std::erase_if(_reported, [](const engine::Ref<Characters::CharacterBase>& r) { return !r; });
    engine::Ref<Characters::CharacterBase> ref(character);
    for (const auto& r : _reported)
        if (r.sameTarget(ref)) return true;
    _reported.push_back(ref);
    return false;
}

void CharacterManager::OnKillCharacter(Characters::CharacterBase* character) {
    if (!character) return;
    auto* hero = dynamic_cast<Characters::Hero*>(character);
    auto* enemy = dynamic_cast<Characters::Enemy*>(character);
    if (!hero && !enemy) return;
    if (AlreadyReported(character)) {
        engine::Log::Warning("CharacterManager: a second death report of " + character->object().path() +
                             " is dropped");
        return;
    }
    if (hero) {
        engine::Log::Info("Kill Hero");
        if (auto* gm = GameManager::Instance(world())) gm->Lose();
        return;
    }
    engine::Log::Info("Kill Enemy");
    // Tested before the count goes up: CheckWinOrLose arms this flag when one enemy is left, so
    // with 3 enemies the second death arms it and the third switches the camera.
    if (auto* cam = CameraManager::Instance(world()); cam && cam->enableSlowCamera) {
        cam->EnableSlowCam();
        // The hero's outline thins while the slow camera shows the last kill.
        if (auto* lm = LevelManager::Instance(world()))
            if (Characters::Hero* current = lm->currentHero.get()) current->ChangeOutlineWidth();
    }
    // Must come before CheckWinOrLose, which compares this count with the level's enemies.
    ++deadEnemiesCount;
    if (auto* panel = Panels::InGamePanel::Instance(world())) panel->UpdateEnemyStatus();
    if (auto* gm = GameManager::Instance(world())) gm->CheckWinOrLose();
}

void CharacterManager::UnlockHeroSkin(int id) {
    const auto& unlocked = GlobalVariable::Of(world()).GameData.UnlockSkins;
    if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) return;
    // Without a catalogue the id can't be checked and is passed on to the record.
    if (characterData && !GetHeroSkin(id)) {
        engine::Log::Warning("CharacterManager.UnlockHeroSkin: skin " + std::to_string(id) +
                             " is not in the skin catalogue; not unlocked");
        return;
    }
    PlayerRecord::Of(world()).UnlockSkin(id);
}

const HeroSkin* CharacterManager::GetHeroSkin(int id) const {
    const CharacterData* data = characterData.get();
    if (!data) return nullptr;
    for (const auto& skin : data->heroSkins)
        if (skin.id == id) return &skin;
    return nullptr;
}

std::vector<HeroSkin> CharacterManager::GetHeroLockedSkins() const {
    std::vector<HeroSkin> locked;
    const CharacterData* data = characterData.get();
    if (!data) return locked;
    const auto& unlocked = GlobalVariable::Of(world()).GameData.UnlockSkins;
    for (const auto& skin : data->heroSkins)
        if (std::find(unlocked.begin(), unlocked.end(), skin.id) == unlocked.end()) locked.push_back(skin);
    return locked;
}

// count must be at least 1, as the fallback draws from 0 to count - 1, both included.
int CharacterManager::Draw(int count) {
    if (auto* device = world().system<engine::Device>()) return device->random().Range(0, count);
    return std::uniform_int_distribution<int>(0, count - 1)(_fallbackRandom);
}

const EnemySkin* CharacterManager::GetEnemySkins(EnemyType type) {
    const CharacterData* data = characterData.get();
    if (!data) return nullptr;
    int count = 0;
    for (const auto& row : data->enemySkins)
        if (row.type == type) ++count;
    if (count == 0) return nullptr;
    // A single row uses up no random number, so it leaves a seeded run's sequence alone.
    int pick = count == 1 ? 0 : Draw(count);
    // pick falls by one at rows of the wanted type only: with 3 such rows and pick 2, they see 2,
    // 1 and 0, and the third is returned.
    for (const auto& row : data->enemySkins)
        if (row.type == type && pick-- == 0) return &row;
    return nullptr;
}

}  // namespace Managers
