// Turns a level number into a playable level: loads the level's template by resource path,
// creates the level object under itself, keeps the level's movable content (DynamicObjects) as
// an inactive template and plays a working copy of it, collects the copy's hero and enemies,
// preloads the next level while the win panel shows and swaps it in, rebuilds the working copy
// for a retry and recreates the hero for a revive. It decides nothing about winning or losing.
//
// Rules callers rely on:
// - levelLoaded is false from the start of LoadLevel until its last step; the game manager waits
//   for it. Load steps are spread over frames (see LoadLevel, LoadTemporaryLevel).
// - currentHero and currentEnemies belong to the working copy (currentDynamicObjects), which is
//   the parent of everything created during play; all of it goes at a retry or the next set-up.
// - A swap needs a finished preload and uses it up: a second swap without a new preload does
//   nothing, so it can never destroy the level it swapped in.
// - A new SetUp ends a load still running; a new preload replaces an unswapped one.
// - Instance is set at creation only if none is set yet, and cleared when that manager goes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/CurrentLevel.h"
#include "core/DynamicObjects.h"
#include "core/PublishedInstance.h"
#include "core/flow/Level.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"

namespace Managers {

class LevelManager final : public engine::Component, public CurrentLevel {
    ENGINE_COMPONENT(LevelManager)
public:
    static LevelManager* Instance(engine::World& world) { return PublishedInstance<LevelManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::FirstWins;
    // Resource path of a level template, with the template number for {0}.
    static constexpr const char* LevelResourcePath = "Levels/Level{0}";
    static std::string LevelResource(int templateId);
    // The loaded template of a level, as play uses it: it must load and carry a Level on its
    // root. nullptr with the reason in error otherwise (the content check reports the same).
    static engine::Object* LoadLevelTemplate(engine::World& world, int templateId, std::string& error);

    bool levelLoaded = false;
    engine::Ref<Level> currentLevel;
    engine::Ref<DynamicObjects> currentDynamicObjects;
    engine::Ref<Characters::Hero> currentHero;
    // The active enemies of the working copy, in search order.
    std::vector<engine::Ref<Characters::Enemy>> currentEnemies;
    // Designer-set labels that show the level number.
    std::vector<engine::Ref<engine::Text>> levelTexts;

    // The source of the template drawn for levels above Constants::LevelStartRandomLevels:
    // returns a whole number in [min, maxExclusive). Unset: a new clock-seeded generator at
    // every draw. Tests set a seeded one.
    std::function<int(int min, int maxExclusive)> levelRandom;

    void Fields(engine::FieldVisitor& v) override { v.field("levelTexts", levelTexts); }
    void Awake() override;

    // Destroys the current level object and starts LoadLevel with that number as a routine.
    void SetUp(int level);
    // Routine: maps the number, waits a frame, creates the level from its template and sets it
    // up, waits a frame, then levelLoaded. A missing template logs
    // "LevelManager.SetUp: Load level fail" and leaves levelLoaded false.
    engine::Task LoadLevel(int level);
    // Routine: preloads the level to play (PlayerRecord::LevelToPlay), kept inactive until the swap.
    engine::Task LoadTemporaryLevel();
    // Swaps the preloaded level in; without a finished preload it does nothing.
    void ConvertTemporaryLevelToCurrentLevel();
    void SetUpCurrentLevelComponents(Level* level, int id);
    // Every label of levelTexts shows "关卡 {0}" with the real level number.
    void SetLevelTexts();
    void SetupCharacters();
    // Numbers up to Constants::LevelStartRandomLevels map to themselves; larger ones to a
    // template from 2 to 29 drawn at every call.
    int GetLevelId(int levelId);
    // A fresh working copy of the template: everything made during the attempt goes, the
    // enemies come back at their start places. Flags, levelLoaded and the level stay.
    void Retry();
    // Recreates the hero from the template at its start place; the enemies stay as they are.
    engine::Task Revive();

    // As the layers below see the level (CurrentLevel).
    Characters::CharacterBase* CurrentHero() const override { return currentHero.get(); }
    DynamicObjects* CurrentDynamicObjects() const override { return currentDynamicObjects.get(); }
    int CurrentEnemyCount() const override { return static_cast<int>(currentEnemies.size()); }
    int CurrentDeadEnemyCount() const override;
    void StartRevive() override { Revive().Forget(world(), &object()); }
    void StartPreload() override { StartRoutine(LoadTemporaryLevel()); }

    bool temporaryLevelReady() const { return _loadTemporaryLevel && _temporaryLevel; }
    Level* temporaryLevel() const { return _temporaryLevel.get(); }

private:
    engine::Object* CreateLevelObject(int templateId, const char* failMessage);

    bool _loadTemporaryLevel = false;
    engine::Ref<Level> _temporaryLevel;
    engine::RoutineHandle _loadRoutine;
};

}  // namespace Managers
