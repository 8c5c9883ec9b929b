// The shipped rig, sound table, skin catalogue, effect and background templates: they load, their
// links are set, and they cover what the game plays and shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/Registration.h"
#include "core/BgManager.h"
#include "core/CameraManager.h"
#include "core/flow/CharacterManager.h"
#include "core/SoundManager.h"
#include "core/VfxManager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/content.h"
#include "platform/world.h"
#include "weapons/FloatingText.h"
#include "weapons/LabelPop.h"

namespace {

namespace fs = std::filesystem;

// Every test gets its own fixture object and so its own World. Instances published while one test
// builds a template cannot reach the next.
struct ContentFixture : ::testing::Test {
    engine::World w;
    void SetUp() override {
        // The registry belongs to this world's content, so registration is repeated for each test
        // and must come before the first build.
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
    }
    // Takes a path relative to the content folder without extension: "Rig/CameraRig" becomes
    // Rig/CameraRig.json. Load errors are recorded as non-fatal failures and the pointer is
    // returned regardless, so callers check it for null themselves.
    engine::Object* build(const std::string& resource) {
        std::vector<engine::LoadError> errors;
        engine::Object* o = w.content().BuildFile(fs::path(TETHER_CONTENT_DIR) / (resource + ".json"), nullptr, errors);
        for (auto& e : errors) ADD_FAILURE() << e.text();
        return o;
    }
    // Every component's own meaning checks over the tree.
    void validate(engine::Object* root) {
        root->visitDepthFirst(true, [&](const engine::Object& o) {
            for (size_t i = 0; i < o.componentCount(); ++i) {
                // A fresh Validation per component keeps one component's errors from being
                // reported again for the next. The path is filled in before Validate runs, so it
                // is there for the messages to use.
                engine::Validation v;
                v.where = o.path();
                o.component(i)->Validate(v);
                for (auto& e : v.errors) ADD_FAILURE() << e;
            }
            return true;
        });
    }
};

}  // namespace

TEST_F(ContentFixture, EveryManagerTemplateLoadsWithItsLinksSet) {
    for (const char* file : {"Rig/CameraRig", "Managers/SoundManager", "Managers/VfxManager",
                             "Managers/CharacterManager", "Managers/TimeManager", "Backgrounds/Backgrounds",
                             "Effects/BloodExplosion", "Effects/FloatingText", "Effects/FreeFloatingText"}) {
        // The trace adds the template's name to failures raised inside build and validate, which
        // do not know which file the loop is on.
        SCOPED_TRACE(file);
        engine::Object* o = build(file);
        // ASSERT leaves the test body, so a template that gives no object also ends the checks of
        // the templates after it.
        ASSERT_NE(o, nullptr);
        validate(o);
    }
}

TEST_F(ContentFixture, CameraRigStartsOnTheMainCamera) {
    engine::Object* rig = build("Rig/CameraRig");
    ASSERT_NE(rig, nullptr);
    auto* cm = rig->GetComponent<Managers::CameraManager>();
    ASSERT_NE(cm, nullptr);
    // Checked before any frame runs: building the template must be enough to publish the instance.
    EXPECT_EQ(Managers::CameraManager::Instance(w), cm);
    // One frame is run before the live camera is read, giving the brain an update in which to
    // choose it.
    w.Frame(1.0f / 60.0f);
    ASSERT_NE(cm->cameraBrain.get(), nullptr);
    EXPECT_EQ(cm->cameraBrain->liveCamera(), cm->mainCamera.get());
    EXPECT_EQ(engine::Camera::main(w), cm->cameraBrain->GetComponent<engine::Camera>());
    EXPECT_FALSE(cm->slowCamera->object().activeSelf());
    EXPECT_FALSE(cm->shopCamera->object().activeSelf());
}

// Checks the table in both directions: each row must name a recording on disk, and each effect up
// to Scream, apart from two exceptions, must have a row.
TEST_F(ContentFixture, SoundTableHasARecordingForEveryPlayedEffect) {
    engine::Object* o = build("Managers/SoundManager");
    ASSERT_NE(o, nullptr);
    auto* sm = o->GetComponent<Manager::SoundManager>();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(sm->soundData.get(), nullptr);
    std::set<Sfx> covered;
    int variants = 0;
    for (auto& row : sm->soundData->sfxData) {
        covered.insert(row.sfx);
        EXPECT_TRUE(fs::exists(fs::path(TETHER_CONTENT_DIR) / (row.audioClip + ".wav"))) << row.audioClip;
        // Dead and Kick rows share one counter, so the minimum of 6 below can be met by 3 and 3 or
        // by 5 and 1.
        if (row.sfx == Sfx::Dead || row.sfx == Sfx::Kick) ++variants;
    }
    // Walks the enum by number from 0 to Scream. An effect numbered above Scream is outside the
    // loop, so the bound has to move when one is added there.
    for (int i = 0; i <= static_cast<int>(Sfx::Scream); ++i) {
        auto sfx = static_cast<Sfx>(i);
        if (sfx == Sfx::ShootToKick || sfx == Sfx::DangerSense) continue;  // nothing plays them
        EXPECT_TRUE(covered.count(sfx)) << ToString(sfx);
    }
    EXPECT_GE(variants, 6) << "several recordings of the most frequent effects";
    ASSERT_NE(sm->musicAudioSource.get(), nullptr);
    EXPECT_TRUE(sm->musicAudioSource->loop);
    EXPECT_TRUE(fs::exists(fs::path(TETHER_CONTENT_DIR) / (sm->musicAudioSource->clip + ".wav")));
    // Small files: the whole folder stays well under 2 MB.
    uintmax_t total = 0;
    // Counts the direct entries of Audio, since directory_iterator does not descend into
    // subfolders; it throws if the folder is missing. The limit is 2,097,152 bytes.
    for (auto& f : fs::directory_iterator(fs::path(TETHER_CONTENT_DIR) / "Audio")) total += f.file_size();
    EXPECT_LT(total, 2u * 1024 * 1024);
}

TEST_F(ContentFixture, SkinCatalogueHasTwelveHeroSkinsAndRowsForEveryEnemyKind) {
    engine::Object* o = build("Managers/CharacterManager");
    ASSERT_NE(o, nullptr);
    auto* cm = o->GetComponent<Managers::CharacterManager>();
    ASSERT_NE(cm->characterData.get(), nullptr);
    const auto& heroes = cm->characterData->heroSkins;
    ASSERT_GE(heroes.size(), 12u);
    for (size_t i = 0; i < heroes.size(); ++i) {
        // The id must equal the index plus one: entry 0 has id 1 and entry 11 has id 12.
        // Reordering rows, leaving a gap or repeating an id fails here.
        EXPECT_EQ(heroes[i].id, static_cast<int>(i) + 1) << "ids 1 to n in shop order";
        // Sprite paths carry their own extension, unlike the audio clips above, which get ".wav"
        // appended.
        for (auto& sprite : {heroes[i].skinItemSprite, heroes[i].skinItemLockedSprite})
            EXPECT_TRUE(fs::exists(fs::path(TETHER_CONTENT_DIR) / sprite)) << sprite;
    }
    // The kinds are listed by hand, so a new EnemyType is checked once it is added here. A null
    // result means that the kind has no skins.
    for (EnemyType t : {EnemyType::Baton, EnemyType::Bomb, EnemyType::Shield, EnemyType::Brute, EnemyType::Toilet})
        EXPECT_NE(cm->GetEnemySkins(t), nullptr) << ToString(t);
}

TEST_F(ContentFixture, BackgroundsAndLabelLooksAreComplete) {
    engine::Object* o = build("Backgrounds/Backgrounds");
    ASSERT_NE(o, nullptr);
    auto* bg = o->GetComponent<Managers::BgManager>();
    ASSERT_GE(bg->bgObjects.size(), 3u);
    for (auto& b : bg->bgObjects) EXPECT_TRUE(b) << "every background is linked";

    // The enemies' labels stay until their enemy hides them; the free ones remove themselves.
    for (auto [file, lifetime] : {std::pair{"Effects/FloatingText", 0.0f}, std::pair{"Effects/FreeFloatingText", 1.5f}}) {
        engine::Object* o = build(file);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->GetComponent<Weapons::LabelPop>(), nullptr) << file;
        // A lifetime of 0 goes with the label that waits to be hidden, 1.5 with the one that
        // removes itself. Swapping the two templates' values would fail both rounds.
        EXPECT_FLOAT_EQ(o->GetComponent<Weapons::LabelPop>()->lifetime, lifetime) << file;
    }
    engine::Object* label = build("Effects/FloatingText");
    ASSERT_NE(label, nullptr);
    auto* t = label->GetComponent<Weapons::FloatingText>();
    ASSERT_NE(t, nullptr);
    for (int k = 0; k <= static_cast<int>(FloatingTextType::Repel); ++k) {
        // One label object serves for every type: GetMaterials picks by the current value of type,
        // so setting the field is enough and no rebuild is needed.
        t->type = static_cast<FloatingTextType>(k);
        EXPECT_FALSE(t->GetMaterials().empty()) << ToString(t->type);
        for (auto& m : t->GetMaterials())
            EXPECT_TRUE(fs::exists(fs::path(TETHER_CONTENT_DIR) / m.data.texture)) << m.data.texture;
    }
}
