// Floating labels (their look per kind), the effects manager's blood burst and labels, and the
// background chosen by the level number.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "app/Registration.h"
#include "core/BgManager.h"
#include "core/DynamicObjects.h"
#include "core/GlobalVariable.h"
#include "core/flow/LevelManager.h"
#include "core/VfxManager.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/world.h"
#include "weapons/FloatingText.h"
#include "support/temp_dir.h"

using Weapons::FloatingText;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Only the name is filled in, since that is all lookOf compares.
engine::MaterialRef named(const std::string& name) {
    engine::MaterialRef m;
    m.data.name = name;
    return m;
}

// Gives the name of the material the renderer holds at this moment, so it has to be read again
// after each showing.
std::string lookOf(FloatingText& t) {
    auto m = t.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    return m ? m->name : "";
}

// A label whose kinds have 2, 1, 3, 0 and 2 looks named after the kind.
FloatingText* makeLabel(engine::World& w, engine::Object* parent = nullptr) {
    engine::Object* o = w.CreateObject("Label", parent);
    // Switched off before the components go on, so the pick made on activation waits until the
    // test has set a type and shows the label.
    o->SetActive(false);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    // A look of its own to start with. A label that still reads "template" has not picked anything
    // yet.
    r->setSharedMaterial(std::make_shared<engine::Material>(engine::Material{"template"}));
    auto* t = o->AddComponent<FloatingText>();
    t->attention = {named("attention0"), named("attention1")};
    t->hit = {named("hit0")};
    t->bomb = {named("bomb0"), named("bomb1"), named("bomb2")};
    t->repel = {named("repel0"), named("repel1")};
    return t;
}

}  // namespace

TEST(FloatingTextLook, EveryShowingWearsALookOfItsKind) {
    testsupport::TempDir tmp;
    engine::World w;
    w.AddSystem<engine::Device>(tmp.path(), 11u);
    FloatingText* t = makeLabel(w);
    struct Case {
        FloatingTextType type;
        std::set<std::string> looks;  // all of them must show up over many showings
    };
    // The names must match those given out in makeLabel. Miss is left out because it has no looks,
    // and is tried after the loop.
    const Case cases[] = {
        {FloatingTextType::Attention, {"attention0", "attention1"}},
        {FloatingTextType::Hit, {"hit0"}},
        {FloatingTextType::Bomb, {"bomb0", "bomb1", "bomb2"}},
        {FloatingTextType::Repel, {"repel0", "repel1"}},
    };
    for (const Case& c : cases) {
        t->type = c.type;
        std::set<std::string> seen;
        // Enough showings for every look to turn up: with even picks among three, the chance of
        // one staying away 60 times is about 1 in 10 billion.
        for (int i = 0; i < 60; ++i) {
            t->object().SetActive(true);
            seen.insert(lookOf(*t));
            // The pick happens on activation, so the label has to go off again for the next
            // SetActive(true) to count as a new showing.
            t->object().SetActive(false);
        }
        // Comparing whole sets catches both a look that never appears and one borrowed from
        // another kind.
        EXPECT_EQ(seen, c.looks) << ToString(c.type);
    }
    // Miss has no looks: the label keeps what it wore.
    t->type = FloatingTextType::Miss;
    t->object().SetActive(true);
    // Repel was the last kind shown, and which of its two looks came last depends on the run of
    // picks above. Changing the cases, their order or the number of showings can change the name
    // expected here.
    EXPECT_EQ(lookOf(*t), "repel0") << "unchanged from the last showing";
    t->object().SetActive(false);
    t->type = FloatingTextType::Hit;
    t->object().SetActive(true);
    EXPECT_EQ(lookOf(*t), "hit0");
}

TEST(FloatingTextLook, TheTemplatesSharedMaterialIsNotChanged) {
    engine::World w;
    FloatingText* t = makeLabel(w);
    // Taken before the first showing. The shared pointer keeps hold of the original material even
    // after the label wears another.
    auto shared = t->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    t->type = FloatingTextType::Hit;
    t->object().SetActive(true);
    EXPECT_EQ(shared->name, "template");
    EXPECT_EQ(lookOf(*t), "hit0");
}

TEST(FloatingTextLook, AKindOutsideTheFiveIsAnOutOfRangeErrorThatKeepsTheLook) {
    engine::World w;
    FloatingText* t = makeLabel(w);
    // The cast makes a value that none of the kinds has, as a bad number in stored data might.
    t->type = static_cast<FloatingTextType>(7);
    // Called directly, the lookup throws. Through the activation below, the same error must end up
    // as a log line with the look unchanged.
    EXPECT_THROW(t->GetMaterials(), std::out_of_range);
    engine::LogCapture log;
    t->object().SetActive(true);  // the activation's pick must not end the process
    EXPECT_EQ(lookOf(*t), "template");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);
}

namespace {

struct VfxFixture : ::testing::Test {
    testsupport::TempDir tmp;
    engine::World w;
    Managers::VfxManager* vfx = nullptr;
    Managers::LevelManager* levels = nullptr;
    void SetUp() override {
        // The component types are registered before anything is loaded from the content folder, as
        // the shipped effects are built out of them.
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        w.AddSystem<engine::Device>(tmp.path(), 5u);
        engine::Object* o = w.CreateObject("VfxManager");
        auto* data = w.CreateObject("VfxData", o)->AddComponent<Managers::VfxData>();
        vfx = o->AddComponent<Managers::VfxManager>();
        vfx->vfxData = engine::Ref<Managers::VfxData>(data);
        // The level manager exists but has no working copy yet. That is the state the first test
        // relies on, and the label tests fill it in themselves.
        levels = w.CreateObject("LevelManager")->AddComponent<Managers::LevelManager>();
    }
};

}  // namespace

TEST_F(VfxFixture, LabelBeforeAnyLevelIsNotCreatedAndReportsNothing) {
    engine::LogCapture log;
    // Having no level yet counts as a normal state: the caller gets null and must expect it, and
    // nothing is logged.
    EXPECT_EQ(vfx->AddFloatingText({1, 2, 0}, FloatingTextType::Hit), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VfxFixture, FreeLabelGoesUnderTheWorkingCopyAndWearsTheKindAskedFor) {
    engine::Object* copy = w.CreateObject("DynamicObjects");
    // The parent is moved off the origin so that world and local positions differ. If the
    // requested (1, 2, 0) were taken as local, the label would stand at x 6.
    copy->setPosition({5, 0, 0});
    levels->currentDynamicObjects = engine::Ref<Managers::DynamicObjects>(copy->AddComponent<Managers::DynamicObjects>());
    auto* t = dynamic_cast<FloatingText*>(vfx->AddFloatingText({1, 2, 0}, FloatingTextType::Bomb));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->object().parent(), copy);
    EXPECT_NEAR((t->object().position() - engine::Vector3{1, 2, 0}).magnitude(), 0, 1e-5);
    w.Frame(kFrame);  // the start step picks again, for the kind that was set
    auto look = t->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(look, nullptr);
    // The shipped label names its looks by texture path, so the kind is recognised by the folder
    // and the start of the file name.
    EXPECT_NE(look->texture.find("Effects/Labels/Bomb_"), std::string::npos) << look->texture;
    // It goes with the working copy.
    w.Destroy(copy);
    w.Frame(kFrame);
    EXPECT_EQ(w.FindObjectsOfType<FloatingText>().size(), 0u);
}

TEST_F(VfxFixture, BloodBurstIsAChildOfTheBleedingObject) {
    engine::Object* victim = w.CreateObject("Victim");
    victim->setPosition({2, 3, 0});
    engine::Object* burst = vfx->AddBloodExplosionEffect(victim);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->parent(), victim);
    // The offset is local, so the burst keeps its place on the victim when the victim moves.
    EXPECT_EQ(burst->localPosition(), Managers::VfxManager::BloodLocalPosition);
    EXPECT_TRUE(burst->activeInHierarchy());
    auto* particles = burst->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    w.Frame(kFrame);
    EXPECT_GT(particles->particleCount(), 0u) << "the burst plays at once";
    // Without a victim there is nothing to attach to, and the call returns null.
    EXPECT_EQ(vfx->AddBloodExplosionEffect(nullptr), nullptr);
}

TEST(BgManager, BackgroundChangesEveryTenLevelsAndWrapsAround) {
    engine::World w;
    auto* bg = w.CreateObject("Backgrounds")->AddComponent<Managers::BgManager>();
    // The list is still empty here, so wrapping the index by the number of backgrounds would
    // divide by zero if it were not caught first.
    bg->SetBackground();  // none: nothing changes, nothing breaks
    engine::Object* objs[3];
    for (int i = 0; i < 3; ++i) {
        objs[i] = w.CreateObject("Bg" + std::to_string(i));
        bg->bgObjects.emplace_back(objs[i]);
    }
    struct Case {
        int level, shown;
    };
    // The expected index is level / 10 in whole numbers, modulo 3: level 9 gives 0, level 10 gives
    // 1, level 30 gives 3 mod 3 = 0 and level 49 gives 4 mod 3 = 1. The change therefore falls on
    // the ten itself, and the first stretch has only nine levels.
    for (Case c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{20, 2}, Case{29, 2}, Case{30, 0},
                   Case{39, 0}, Case{40, 1}, Case{49, 1}}) {
        GlobalVariable::Of(w).GameData.CurrentLevelId = c.level;
        bg->SetBackground();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(objs[i]->activeSelf(), i == c.shown) << "level " << c.level;
    }
    // Unlike the level number, a direct index does not wrap: 5 is not turned into 2, and the
    // background shown until now goes off too.
    bg->SetActiveByIndex(5);
    for (auto* o : objs) EXPECT_FALSE(o->activeSelf()) << "an index outside leaves all inactive";
}

TEST_F(VfxFixture, ShippedFreeLabelPopsToItsOwnScaleAndRemovesItselfAfterItsLifetime) {
    engine::Object* copy = w.CreateObject("DynamicObjects");
    levels->currentDynamicObjects = engine::Ref<Managers::DynamicObjects>(copy->AddComponent<Managers::DynamicObjects>());
    auto* t = dynamic_cast<FloatingText*>(vfx->AddFloatingText({0, 1, 0}, FloatingTextType::Hit));
    ASSERT_NE(t, nullptr);
    // The reference turns false once the object is gone, whereas the raw pointer t must not be
    // used after that.
    engine::Ref<engine::Object> label(&t->object());
    // The target scale is read from the shipped label itself, so the test still holds when that
    // asset is resized.
    const engine::Vector3 own = w.content().Load("Effects/FreeFloatingText")->localScale();
    EXPECT_LT(label->localScale().x, own.x) << "the pop starts small";
    // Half a second, by which time the pop must have reached full size with the label still alive.
    for (int i = 0; i < 30; ++i) w.Frame(kFrame);
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->localScale().x, own.x, 1e-4);
    // With the 30 before, 100 frames make about 1.67 s, just past the lifetime of 1.5 s.
    for (int i = 0; i < 70; ++i) w.Frame(kFrame);
    EXPECT_FALSE(label) << "gone after 1.5 s of game time";
    EXPECT_EQ(copy->childCount(), 0u);
}
