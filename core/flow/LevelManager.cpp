/*
 * Builds levels from templates and swaps, retries and revives them, all under this manager's
 * object. SetUp and the preload both create a level object through CreateLevelObject and hand it
 * to SetUpCurrentLevelComponents, at once for a load and at the swap for a preload. That step
 * makes a working copy of the movable content and switches the original off, so that Retry and
 * Revive can copy from it later. Methods that replace an object destroy the old one before its
 * reference is overwritten, since that reference is the handle they destroy it by.
 */
#include "core/flow/LevelManager.h"

#include "characters/AimController.h"
#include "core/CameraManager.h"
#include "core/Constants.h"
#include "core/PlayerRecord.h"
#include "core/flow/GameManager.h"
#include "core/GlobalVariable.h"
#include "core/Util.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

namespace Managers {

// The number is joined without padding: template 7 gives "Levels/Level7".
std::string LevelManager::LevelResource(int templateId) { return "Levels/Level" + std::to_string(templateId); }

void LevelManager::Awake() {
    // Published under the CurrentLevel interface, for code that knows only that type.
    PublishInstance<CurrentLevel>(*this);
}

void LevelManager::SetUp(int level) {
    if (currentLevel) world().Destroy(&currentLevel->object());
    // A load still running would create a second level beside this one.
    StopRoutine(_loadRoutine);
    _loadRoutine = StartRoutine(LoadLevel(level));
}

engine::Object* LevelManager::LoadLevelTemplate(engine::World& world, int templateId, std::string& error) {
    const std::string path = LevelResource(templateId);
    engine::Object* tmpl = world.content().Load(path);
    if (!tmpl) {
        error = "no level template could be loaded at \"" + path + "\"";
        return nullptr;
    }
    // The component must sit on the root itself, because LoadLevel and LoadTemporaryLevel read it
    // from there with GetComponent and do not look below.
    if (!tmpl->GetComponent<Level>()) {
        error = "\"" + path + "\" has no Level component on its root object";
        return nullptr;
    }
    return tmpl;
}

engine::Object* LevelManager::CreateLevelObject(int templateId, const char* failMessage) {
    std::string error;
    engine::Object* tmpl = LoadLevelTemplate(world(), templateId, error);
    if (!tmpl) {
        engine::Log::Error(failMessage);
        engine::Log::Error("LevelManager: " + error);
        return nullptr;
    }
    // The level becomes a child of this manager, which Retry depends on when it searches below
    // this object for the current level.
    return world().Instantiate(*tmpl, &object());
}

engine::Task LevelManager::LoadLevel(int level) {
    // From here on level is a template number, no longer the player's level number; the labels
    // therefore read their number from PlayerRecord. Drawing once and keeping the result matters,
    // as a second call could give another template.
    level = GetLevelId(level);
    levelLoaded = false;
    co_await engine::NextFrame(world());
    engine::Object* o = CreateLevelObject(level, "LevelManager.SetUp: Load level fail");
    if (!o) co_return;
    SetUpCurrentLevelComponents(o->GetComponent<Level>(), level);
    co_await engine::NextFrame(world());
    levelLoaded = true;
}

engine::Task LevelManager::LoadTemporaryLevel() {
    // Cleared before the first wait, so that a swap asked for during this preload is refused even
    // if an earlier preload still exists.
    _loadTemporaryLevel = false;
    co_await engine::NextFrame(world());
    const int current = PlayerRecord::Of(world()).LevelToPlay();
    engine::Object* o = CreateLevelObject(GetLevelId(current), "LevelManager.LoadTemporaryLevel: Load level fail");
    // After a failed load the flag stays false and the earlier preload, if there is one, stays in
    // place but cannot be swapped in.
    if (!o) co_return;
    // An earlier preload that was never swapped in would stay behind, hidden, for good.
    if (_temporaryLevel) world().Destroy(&_temporaryLevel->object());
    _temporaryLevel = o->GetComponent<Level>();
    o->SetActive(false);
    co_await engine::NextFrame(world());
    _loadTemporaryLevel = true;
}

void LevelManager::ConvertTemporaryLevelToCurrentLevel() {
    // The flag rules out a preload still between its steps; the reference rules out a level object
    // that no longer exists.
    if (!_loadTemporaryLevel || !_temporaryLevel) {
        engine::Log::Warning("LevelManager.ConvertTemporaryLevelToCurrentLevel: no preloaded level; nothing swapped");
        return;
    }
    Level* next = _temporaryLevel.get();
    // This must come before the set-up, which points currentLevel at the new level and would leave
    // the old one with nothing to destroy it by.
    if (currentLevel) world().Destroy(&currentLevel->object());
    SetUpCurrentLevelComponents(next, PlayerRecord::Of(world()).LevelToPlay());
    // By now the working copy exists and the template is switched off, so the level appears with
    // one set of characters.
    next->object().SetActive(true);
    _temporaryLevel = nullptr;
    // The preload is used up: a second swap must not destroy the level just swapped in.
    _loadTemporaryLevel = false;
    levelLoaded = true;
}

// Shared by the direct load and the swap. A null level clears currentLevel and leaves the rest as
// it was. SetLevelTexts needs currentLevel, and SetupCharacters needs currentDynamicObjects, so
// both are assigned before those calls.
void LevelManager::SetUpCurrentLevelComponents(Level* level, int id) {
    currentLevel = level;
    if (!level) return;
    level->id = id;
    SetLevelTexts();
    // Cleared first, so that a level without a DynamicObjects root does not go on using the
    // previous level's content; SetupCharacters then leaves no hero and no enemies.
    currentDynamicObjects = nullptr;
    if (DynamicObjects* tmpl = level->dynamicObjects.get()) {
        engine::Object* copy = world().Instantiate(tmpl->object(), &level->object());
        copy->SetActive(true);
        currentDynamicObjects = copy->GetComponent<DynamicObjects>();
        // The original stays in the level as the source for Retry and Revive, and Retry recognises
        // it by its being inactive.
        tmpl->object().SetActive(false);
    } else {
        engine::Log::Error("LevelManager: level " + std::to_string(id) + " (" + level->object().name() +
                           ") has no DynamicObjects root; it has no hero and no enemies");
    }
    SetupCharacters();
    const int current = PlayerRecord::Of(world()).LevelToPlay();
    engine::Log::Info("LevelManager: level " + std::to_string(current) + " set up from " + level->object().name() +
                      ": " + (currentHero ? "a hero" : "no hero") + ", " + std::to_string(currentEnemies.size()) +
                      " enemies");
    if (auto* gm = GameManager::Instance(world())) gm->ResetFlags();
}

void LevelManager::SetLevelTexts() {
    if (!currentLevel) return;
    const std::string text = "关卡 " + std::to_string(PlayerRecord::Of(world()).LevelToPlay());
    for (auto& t : levelTexts)
        if (t) t->setText(text);
}

// Searches below the working copy alone, so the template's own hero and enemies are not collected.
// Both results are emptied first and stay empty when there is no working copy.
void LevelManager::SetupCharacters() {
    currentEnemies.clear();
    currentHero = nullptr;
    if (!currentDynamicObjects) return;
    const engine::Object& root = currentDynamicObjects->object();
    for (auto* e : root.GetComponentsInChildren<Characters::Enemy>()) currentEnemies.emplace_back(e);
    currentHero = root.GetComponentInChildren<Characters::Hero>();
}

int LevelManager::GetLevelId(int levelId) {
    // The limit itself still maps to itself; drawing starts one above it.
    if (levelId <= Constants::LevelStartRandomLevels) return levelId;
    // Templates 1 and 30 are never drawn.
    constexpr int lo = 2, hiExclusive = 30;
    // The drawn number is used unchecked, so the source must keep to 2 through 29.
    if (levelRandom) return levelRandom(lo, hiExclusive);
    // The run's own source, so that a seeded run draws the same levels.
    return Utils::Util::RandomRange(world(), lo, hiExclusive);
}

void LevelManager::Retry() {
    if (!currentLevel) return;
    DynamicObjects* tmpl = nullptr;
    // The search takes in inactive objects, as the template is switched off; the running working
    // copy is passed over because it is active.
    for (auto* d : currentLevel->object().GetComponentsInChildren<DynamicObjects>(true))
        if (!d->object().activeSelf()) {
            tmpl = d;
            break;
        }
    if (!tmpl) {
        engine::Log::Error("LevelManager.Retry: the level has no inactive DynamicObjects template; nothing rebuilt");
        return;
    }
    engine::Object* copy = world().Instantiate(tmpl->object(), &currentLevel->object());
    // The copy is made from an inactive template, so it has to be switched on.
    copy->SetActive(true);
    // Destroyed before the next line overwrites the reference. Heroes made by Revive are children
    // of this object and go with it.
    if (currentDynamicObjects) world().Destroy(&currentDynamicObjects->object());
    currentDynamicObjects = copy->GetComponent<DynamicObjects>();
    SetupCharacters();
    currentLevel = nullptr;
    // Picks the level again from those below this object, passing over one already queued for
    // destruction.
    for (auto* l : object().GetComponentsInChildren<Level>())
        if (!l->object().destroyQueued()) {
            currentLevel = l;
            break;
        }
}

int LevelManager::CurrentDeadEnemyCount() const {
    int dead = 0;
    // An empty reference adds nothing to the count.
    for (const auto& e : currentEnemies)
        if (e && e->isDead) ++dead;
    return dead;
}

// Ends quietly, with the old hero untouched, if the level, its template, the working copy or the
// template's hero is absent. Otherwise the old hero is destroyed and the new one handed to the aim
// controller, the game manager, the enemies and the camera in turn; the routine ends only when the
// camera's SetTarget has finished.
engine::Task LevelManager::Revive() {
    if (!currentLevel || !currentLevel->dynamicObjects || !currentDynamicObjects) co_return;
    Characters::Hero* tmplHero = currentLevel->dynamicObjects->object().GetComponentInChildren<Characters::Hero>();
    if (!tmplHero) co_return;
    if (currentHero) world().Destroy(&currentHero->object());
    // Placed under the working copy, so that the next Retry removes this hero too.
    engine::Object* copy = world().Instantiate(tmplHero->object(), &currentDynamicObjects->object());
    currentHero = copy->GetComponent<Characters::Hero>();
    if (auto* aim = AimController::Instance(world())) aim->SetHero(currentHero.get());
    if (auto* gm = GameManager::Instance(world())) gm->ResumeAfterRevive();
    // Whoever stopped watching at the death watches the new hero, as at the level's start.
    for (auto& e : currentEnemies)
        if (Characters::Enemy* enemy = e.get()) enemy->OnHeroRevived();
    if (auto* cam = CameraManager::Instance(world()); cam && currentHero) co_await cam->SetTarget(&currentHero->object());
}

}  // namespace Managers
