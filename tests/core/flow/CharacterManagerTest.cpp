// The character manager: death reports counted once per character, the slow camera at the last
// kill, and the skin catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "characters/Enemy.h"
#include "support/StandingEnemy.h"
#include "support/temp_dir.h"
#include "characters/Hero.h"
#include "core/CameraManager.h"
#include "core/flow/CharacterManager.h"
#include "core/GlobalVariable.h"
#include "core/flow/LevelManager.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/save_store.h"
#include "platform/world.h"

using Managers::CharacterManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scene holds just what a death report touches: the character manager, a main and a slow
// camera, and a level manager whose current hero has an outline. The tests report deaths by direct
// calls and read the result at once, without running frames in between.
struct KillFixture : ::testing::Test {
    engine::World w;
    CharacterManager* cm = nullptr;
    Managers::CameraManager* cams = nullptr;
    engine::VirtualCamera* slowCam = nullptr;
    Characters::Hero* hero = nullptr;
    engine::Outline* heroOutline = nullptr;

    void SetUp() override {
        cm = w.CreateObject("CharacterManager")->AddComponent<CharacterManager>();
        cams = w.CreateObject("CameraManager")->AddComponent<Managers::CameraManager>();
        auto* mainCam = w.CreateObject("Main")->AddComponent<engine::VirtualCamera>();
        engine::Object* slow = w.CreateObject("Slow");
        // The slow camera's object starts switched off, so its active flag later tells whether the
        // switch took place.
        slow->SetActive(false);
        slowCam = slow->AddComponent<engine::VirtualCamera>();
        cams->mainCamera = engine::Ref<engine::VirtualCamera>(mainCam);
        cams->slowCamera = engine::Ref<engine::VirtualCamera>(slowCam);
        auto* levels = w.CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
        // The hero finds its outline on its main renderer's object when it is created.
        engine::Object* heroObj = w.CreateObject("Hero");
        // Renderer is assigned after AddComponent, so the object stays inactive while it is put
        // together. Activating it last lets the hero's own set-up find the renderer and the
        // outline beside it.
        heroObj->SetActive(false);
        engine::Object* body = w.CreateObject("Body", heroObj);
        auto* renderer = body->AddComponent<engine::MeshRenderer>();
        heroOutline = body->AddComponent<engine::Outline>();
        heroOutline->outlineWidth = 2;
        hero = heroObj->AddComponent<Characters::Hero>();
        hero->Renderer = engine::Ref<engine::Renderer>(renderer);
        heroObj->SetActive(true);
        levels->currentHero = engine::Ref<Characters::Hero>(hero);
    }
    Characters::Enemy* enemy(const char* name) { return w.CreateObject(name)->AddComponent<testsupport::StandingEnemy>(); }
};

}  // namespace

TEST_F(KillFixture, EachEnemyCountsOnceHowEverOftenItsDeathIsReported) {
    engine::LogCapture log;
    auto* a = enemy("A");
    auto* b = enemy("B");
    cm->OnKillCharacter(a);
    // The count rises once for each character, not for each report: A, A, B and null make 2. The
    // null report is accepted and neither counts nor logs.
    cm->OnKillCharacter(a);  // a second hazard in the same physics step
    cm->OnKillCharacter(b);
    cm->OnKillCharacter(nullptr);
    EXPECT_EQ(cm->deadEnemiesCount, 2);
    EXPECT_EQ(log.count("Kill Enemy"), 2);
    EXPECT_EQ(log.count("Kill Hero"), 0);

    // The hero counts nothing, also when struck twice.
    cm->OnKillCharacter(hero);
    // The second report of the hero is dropped before the log line, so "Kill Hero" appears once.
    cm->OnKillCharacter(hero);
    EXPECT_EQ(cm->deadEnemiesCount, 2);
    EXPECT_EQ(log.count("Kill Hero"), 1);

    // Another attempt: the copies are new characters and count again.
    cm->deadEnemiesCount = 0;
    w.Destroy(&a->object());
    w.Frame(kFrame);
    // What was already counted is tied to the character and not to the number: with the counter
    // set back by hand, a newly made enemy takes it from 0 to 1.
    cm->OnKillCharacter(enemy("A again"));
    EXPECT_EQ(cm->deadEnemiesCount, 1);
}

TEST_F(KillFixture, ArmedSlowCameraTakesOverAtAnEnemyDeathButNotAtTheHeros) {
    // The camera is armed for both deaths, so the only difference is who died. The hero comes
    // first, because after the enemy's death the cameras would already have switched.
    cams->enableSlowCamera = true;
    cm->OnKillCharacter(hero);
    EXPECT_FALSE(slowCam->object().activeSelf()) << "the hero's death does not switch";
    EXPECT_FLOAT_EQ(heroOutline->outlineWidth, 2.0f);

    cm->OnKillCharacter(enemy("Last"));
    EXPECT_TRUE(slowCam->object().activeSelf());
    EXPECT_FALSE(cams->mainCamera->object().activeSelf());
    EXPECT_FLOAT_EQ(heroOutline->outlineWidth, 0.25f) << "the hero's outline thins";
    EXPECT_EQ(cm->deadEnemiesCount, 1);
}

TEST_F(KillFixture, UnarmedSlowCameraStaysOff) {
    // The counterpart with the flag left at its default: an enemy's death alone moves neither the
    // camera nor the outline.
    cm->OnKillCharacter(enemy("First"));
    EXPECT_FALSE(slowCam->object().activeSelf());
    EXPECT_FLOAT_EQ(heroOutline->outlineWidth, 2.0f);
}

namespace {

struct SkinFixture : ::testing::Test {
    // Made before the world and removed after it; a name of its own even when another test
    // process has a fixture at the same address (the sanitizer's heap repeats them).
    testsupport::TempDir tmp;
    // Members are initialised in the order they are declared, so tmp has to stand above this line.
    // The save store and the device share the folder.
    std::filesystem::path dir = tmp.path();
    engine::World w;
    CharacterManager* cm = nullptr;
    CharacterData* data = nullptr;
    void SetUp() override {
        w.AddSystem<engine::SaveStore>(dir);
        w.AddSystem<engine::Device>(dir, 3u);
        engine::Object* o = w.CreateObject("CharacterManager");
        data = w.CreateObject("CharacterData", o)->AddComponent<CharacterData>();
        // The catalogue holds ids 1 to 5, so 0 and 9 serve the tests as ids it lacks.
        for (int id = 1; id <= 5; ++id) data->heroSkins.push_back(HeroSkin{id, {}, {}, "", ""});
        // Three Baton rows around a single Toilet row at index 1, and none for Brute: the lookup
        // by type meets many matches, one and none.
        data->enemySkins.push_back(EnemySkin{EnemyType::Baton, {}});
        data->enemySkins.push_back(EnemySkin{EnemyType::Toilet, {}});
        data->enemySkins.push_back(EnemySkin{EnemyType::Baton, {}});
        data->enemySkins.push_back(EnemySkin{EnemyType::Baton, {}});
        cm = o->AddComponent<CharacterManager>();
        cm->characterData = engine::Ref<CharacterData>(data);
    }
};

}  // namespace

TEST_F(SkinFixture, UnlockAppendsAndSavesOnlyANewId) {
    engine::LogCapture log;
    // A new record already owns skin 1, so this call must leave both the list and the disk alone.
    cm->UnlockHeroSkin(1);
    EXPECT_EQ(GlobalVariable::Of(w).GameData.UnlockSkins, (std::vector<int32_t>{1}));
    EXPECT_EQ(log.count("Save game data"), 0) << "an owned id: not even a save";
    cm->UnlockHeroSkin(4);
    // The list keeps the order of unlocking and isn't sorted: 4 and then 2 give {1, 4, 2}. Each
    // new id saves once, hence two saves.
    cm->UnlockHeroSkin(2);
    EXPECT_EQ(GlobalVariable::Of(w).GameData.UnlockSkins, (std::vector<int32_t>{1, 4, 2}));
    EXPECT_EQ(log.count("Save game data"), 2);
    // Reading back through the store checks what reached the disk, not just the record in memory.
    auto stored = w.system<engine::SaveStore>()->Load("gameData");
    ASSERT_EQ(stored.status, engine::SaveStore::SaveLoad::Ok);
    EXPECT_EQ(stored.value["UnlockSkins"], nlohmann::json::array({1, 4, 2}));
}

TEST_F(SkinFixture, LockedSkinsFollowTheCatalogueOrder) {
    auto ids = [&] {
        std::vector<int> out;
        for (auto& s : cm->GetHeroLockedSkins()) out.push_back(s.id);
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<int>{2, 3, 4, 5}));
    // The order of the owned ids has no effect on the result: without 1, 4 and 2 the catalogue 1
    // to 5 leaves 3 and 5, in its own order.
    GlobalVariable::Of(w).GameData.UnlockSkins = {1, 4, 2};
    EXPECT_EQ(ids(), (std::vector<int>{3, 5}));
    GlobalVariable::Of(w).GameData.UnlockSkins = {5, 4, 3, 2, 1};
    EXPECT_TRUE(ids().empty());
}

TEST_F(SkinFixture, HeroSkinByIdAndEnemySkinsByType) {
    ASSERT_NE(cm->GetHeroSkin(3), nullptr);
    EXPECT_EQ(cm->GetHeroSkin(3)->id, 3);
    EXPECT_EQ(cm->GetHeroSkin(9), nullptr);
    EXPECT_EQ(cm->GetEnemySkins(EnemyType::Brute), nullptr) << "no row of that type";
    // The lookup by type returns the address of a row in the catalogue's own vector, not of a
    // copy. Such a pointer holds only until that vector grows or is cleared.
    EXPECT_EQ(cm->GetEnemySkins(EnemyType::Toilet), &data->enemySkins[1]) << "the only row";
    std::map<const EnemySkin*, int> counts;
    // Counting by address keeps the three Baton rows apart although their type is the same. An
    // even choice gives 1000 each with a standard deviation of about 26, so the margin of 120 is
    // more than four deviations wide.
    for (int i = 0; i < 3000; ++i) ++counts[cm->GetEnemySkins(EnemyType::Baton)];
    ASSERT_EQ(counts.size(), 3u);
    for (auto& [row, n] : counts) {
        EXPECT_EQ(row->type, EnemyType::Baton);
        EXPECT_NEAR(n, 1000, 120);
    }
    // Only the manager's reference is dropped; the data object stays in the world. Lookups then
    // give null and the list of locked skins is empty.
    cm->characterData = nullptr;
    EXPECT_EQ(cm->GetHeroSkin(1), nullptr) << "no catalogue";
    EXPECT_EQ(cm->GetEnemySkins(EnemyType::Baton), nullptr);
    EXPECT_TRUE(cm->GetHeroLockedSkins().empty());
}

TEST_F(SkinFixture, ASkinInUseThatTheCatalogueLacksIsReportedAndReplacedBySkinOne) {
    struct Case {
        int stored;
        int expected;
        bool reported;
    };
    // Ids on both sides of the range 1 to 5 are tried: 77 and 0 become 1 with an error, while 4
    // and 1 stay as they are and log none.
    const Case cases[] = {{4, 4, false}, {1, 1, false}, {77, 1, true}, {0, 1, true}};
    for (const Case& c : cases) {
        GlobalVariable::Of(w).GameData.SkinId = c.stored;
        engine::LogCapture log;
        cm->FixUpSkinInUse();
        EXPECT_EQ(GlobalVariable::Of(w).GameData.SkinId, c.expected) << c.stored;
        bool reported = false;
        // Only a line that has the error level and also names SkinId counts as the report, so
        // other output can't be taken for it.
        for (auto& l : log.lines()) reported = reported || (l.level == engine::LogLevel::Error && l.text.find("SkinId") != std::string::npos);
        EXPECT_EQ(reported, c.reported) << c.stored;
    }
}
