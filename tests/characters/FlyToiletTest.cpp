// The flying toilet: the dive's aim point through the hero, the sight test, what sets its body
// off and whom its blast kills, the dive itself, and its tasks ending with its object.
#include <optional>

#include "ToiletFixture.h"
#include "core/CameraManager.h"
#include "core/flow/GameManager.h"
#include "platform/camera.h"
#include "support/decisions.h"

using namespace toilettest;
using Characters::Toilet::FlyToiletEnemy;

namespace {

struct AimCase {
    const char* name;
    Vector3 chest;
    Vector3 hero;
    bool wallRight, wallLeft, ground, screen;  // the room's pieces
    std::optional<Vector3> expected;
};

}  // namespace

class FlyToiletRoom : public ToiletRoom {};

TEST_F(FlyToiletRoom, TheDiveAimsThroughTheHeroAtTheFirstWallSurfaceBehindHim) {
    // Walls: the right one's face at x = 5, the left one's at x = -5, the ground's top at y = 0.
    // The screen is a body on the default layer between the hero and the right wall.
    const AimCase cases[] = {
        {"level with the hero, wall behind him on the right", {-4, 1, 0}, {0, 1, 0}, true, true, false, false,
         Vector3{5, 1, 0}},
        {"level with the hero, wall behind him on the left", {4, 1, 0}, {0, 1, 0}, true, true, false, false,
         Vector3{-5, 1, 0}},
        {"from above through a hero in the air, down the slope to the wall", {-4, 3, 0}, {0, 1, 0}, true, false,
         false, false, Vector3{5, -1.5f, 0}},
        {"a hero standing on the ground: the ground at his feet", {-3, 3, 0}, {1, 0, 0}, true, true, true, false,
         Vector3{1, 0, 0}},
        {"only walls count: a body on another layer is passed", {-4, 1, 0}, {0, 1, 0}, true, false, false, true,
         Vector3{5, 1, 0}},
        {"no wall on the line: no dive", {-4, 1, 0}, {0, 1, 0}, false, true, false, false, std::nullopt},
        {"the chest on the hero's position: no line, no dive", {0, 1, 0}, {0, 1, 0}, true, true, true, false,
         std::nullopt},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        if (c.wallRight) Box("WallRight", {5.5f, 0, 0}, {1, 20, 2});
        if (c.wallLeft) Box("WallLeft", {-5.5f, 0, 0}, {1, 20, 2});
        if (c.ground) Ground();
        if (c.screen) {
            engine::Object* screen = world->CreateObject("Crate");
            screen->setPosition({2.5f, 1, 0});
            screen->AddComponent<engine::BoxCollider>()->setSize({1, 1, 1});
        }
        Frames(1);
        const std::optional<Vector3> at = FlyToiletEnemy::DiveTarget(*physics, c.chest, c.hero);
        ASSERT_EQ(at.has_value(), c.expected.has_value());
        if (!at) continue;
        EXPECT_NEAR((*at - *c.expected).magnitude(), 0, 1e-3f);
        // The aim point lies on the line from the chest through the hero, not short of him.
        const Vector3 line = c.hero - c.chest;
        EXPECT_GE(Vector3::Dot(*at - c.chest, line.normalized()), line.magnitude() - 1e-3f);
    }
}

TEST_F(FlyToiletRoom, TheSightNeedsTheToiletOnScreenAndTheHeroFirstOnTheLine) {
    struct Case {
        const char* name;
        Vector3 toilet;
        bool wallScreen, enemyScreen, camera;
        bool sees;
    };
    const Case cases[] = {
        {"open line", {-2.5f, 0.4f, 0}, false, false, true, true},
        {"a wall in between", {-2.5f, 0.4f, 0}, true, false, true, false},
        {"another enemy in between: anything first on the line blocks", {-2.5f, 0.4f, 0}, false, true, true, false},
        {"the toilet off screen", {-30, 0.4f, 0}, false, false, true, false},
        {"no camera", {-2.5f, 0.4f, 0}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        PlaceHero({0, 0, 0});
        if (c.camera) {
            engine::Object* cam = world->CreateObject("Main Camera");
            cam->setTag("MainCamera");
            cam->setPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>()->orthographicSize = 5;
            world->CreateObject("CameraManager")->AddComponent<Managers::CameraManager>();
        }
        if (c.wallScreen) Box("Pillar", {-1.5f, 1, 0}, {0.4f, 4, 2});
        if (c.enemyScreen) Bystander("Guard", {-1.5f, 0, 0});
        FlyToiletEnemy* toilet = FlyToilet("FlyToilet", c.toilet);
        Frames(2);
        EXPECT_EQ(toilet->Check(), c.sees);
    }
}

// Something meets the toilet's body from above; who dies. Bystanders stand on either side at
// distances from the blast's centre (the toilet's position) to their bodies of 0.8 and 1.2
// (inside 1.25) and 1.3 (outside).
TEST_F(FlyToiletRoom, SolidTouchesSetItOffTriggersDoNotAndTheBlastKillsTheLivingWithinReach) {
    enum class Toucher { StaticSolid, MovingSolid, StaticTrigger, MovingTrigger, Hero };
    struct Case {
        const char* name;
        Toucher toucher;
        bool bodyOnChild;
        bool explodes;
    };
    const Case cases[] = {
        {"a wall (static solid)", Toucher::StaticSolid, false, true},
        {"a moving block (kinematic solid)", Toucher::MovingSolid, false, true},
        {"the hero, who dies with it", Toucher::Hero, false, true},
        {"its body on a child object: the toilet still dies", Toucher::StaticSolid, true, true},
        {"a trap's volume (static trigger)", Toucher::StaticTrigger, false, false},
        {"another enemy's reach (moving trigger)", Toucher::MovingTrigger, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        const Vector3 at{0, 3, 0};
        FlyToiletEnemy* toilet = FlyToilet("FlyToilet", at, 1.0f, c.bodyOnChild);
        // Body half width 0.2: the body's near face lies at |x| - 0.2 from the centre.
        Characters::Enemy* nearLeft = Bystander("NearLeft", at + Vector3{-1.0f, 0, 0});
        Characters::Enemy* edgeRight = Bystander("EdgeRight", at + Vector3{1.4f, 0, 0});
        Characters::Enemy* farRight = Bystander("FarRight", at + Vector3{1.5f, 0, 0});
        Characters::Enemy* deadLeft = Bystander("DeadLeft", at + Vector3{-1.4f, 0, 0});
        Frames(2);
        deadLeft->Dead();
        testsupport::JournalSince journal(*world);

        engine::Object* toucher = nullptr;
        if (c.toucher == Toucher::Hero) {
            toucher = &PlaceHero(at + Vector3{0, 2.5f, 0})->object();
        } else {
            toucher = world->CreateObject("Toucher");
            toucher->setPosition(at + Vector3{0, 2.5f, 0});
            if (c.toucher == Toucher::MovingSolid || c.toucher == Toucher::MovingTrigger)
                toucher->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
            auto* box = toucher->AddComponent<engine::BoxCollider>();
            box->setSize({0.4f, 1, 0.4f});
            box->setIsTrigger(c.toucher == Toucher::StaticTrigger || c.toucher == Toucher::MovingTrigger);
        }
        Frames(1);
        Push(*toucher, {0, -0.05f, 0}, 60, [&] { return toilet->isDead; });
        Frames(1);

        EXPECT_EQ(toilet->isDead, c.explodes);
        EXPECT_EQ(toilet->explosionEffect->activeSelf(), c.explodes);
        EXPECT_EQ(nearLeft->isDead, c.explodes);
        EXPECT_EQ(edgeRight->isDead, c.explodes) << "1.2 from the centre is within reach";
        EXPECT_FALSE(farRight->isDead) << "1.3 from the centre is out of reach";
        EXPECT_EQ(journal.DeathsOf("DeadLeft"), 0) << "the dead are spared";
        EXPECT_EQ(journal.Count(testsupport::Dead("FlyToilet", "flying toilet")), c.explodes ? 1 : 0);
        if (c.toucher == Toucher::Hero) {
            EXPECT_TRUE(hero->isDead);
        }
        if (!c.explodes) continue;
        EXPECT_FALSE(toilet->Collider()->enabled());
        EXPECT_TRUE(toilet->Rigidbody()->isKinematic());
        EXPECT_TRUE(toilet->props[0]->IsDrop) << "its props are dropped before the blast pushes them";
        // A second touch of the dead toilet sets off nothing.
        const testsupport::JournalSince afterwards(*world);
        Push(*toucher, {0, 0.05f, 0}, 10, [] { return false; });
        Push(*toucher, {0, -0.05f, 0}, 10, [] { return false; });
        EXPECT_EQ(afterwards.Count(Decision::Kind::Death), 0);
    }
}

TEST_F(FlyToiletRoom, TheDiveTakesItsAimAfterHalfASecondWarnsTheStillHeroAndFliesOnToTheWall) {
    struct Case {
        const char* name;
        bool heroLeaves;  // moved away right after the aim is taken
    };
    for (const Case c : {Case{"the hero stays: both die", false}, Case{"the hero left: it dies alone", true}}) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Ground();
        Box("WallRight", {5.5f, 0, 0}, {1, 20, 2});
        // The hero hangs level with the toilet's chest, so the line runs on to the wall.
        PlaceHero({1, 0.65f, 0});
        FlyToiletEnemy* toilet = FlyToilet("FlyToilet", {-3, 0.05f, 0}, 1.0f);
        toilet->movingPositions = {{-3, 0.05f, 0}, {-3, 2, 0}};
        Frames(2);
        EXPECT_TRUE(toilet->patrolling());
        toilet->Attack(nullptr);
        EXPECT_TRUE(toilet->diving());
        EXPECT_FALSE(toilet->patrolling()) << "the dive ends the patrol for good";
        Frames(static_cast<int>(0.4f / kFrame));
        EXPECT_FALSE(toilet->moveTween().IsActive()) << "no flight before the aim is taken";
        Frames(static_cast<int>(0.15f / kFrame));
        ASSERT_TRUE(toilet->moveTween().IsActive());
        EXPECT_TRUE(toilet->flip()) << "faces right, toward the wall";
        // The chest's distance to the wall (8) over six times the speed.
        EXPECT_NEAR(toilet->moveTween().Duration(), 8.0f / 6.0f, 1e-3f);
        if (c.heroLeaves) hero->object().setPosition({-8, 0.65f, 0});
        bool warned = false;
        for (int i = 0; i < 2000 && !toilet->isDead; ++i) {
            Frames(1);
            if (!hero->isDead && world->time().timeScale == Managers::TimeManager::SlowFactor) warned = true;
        }
        ASSERT_TRUE(toilet->isDead);
        EXPECT_EQ(hero->isDead, !c.heroLeaves);
        EXPECT_TRUE(warned) << "a still hero is warned once the chest comes within 2 of the aim";
        if (c.heroLeaves) {
            EXPECT_GT(toilet->object().position().x, 4.0f) << "flew on through the old aim";
        }
        EXPECT_FALSE(toilet->diving());
        EXPECT_FALSE(toilet->patrolling());
    }
}

TEST_F(FlyToiletRoom, ItHoversAlongItsPointsFacingRightWhenTheTargetIsAtOrRightOfIt) {
    FlyToiletEnemy* toilet = FlyToilet("FlyToilet", {0, 3, 0}, 2.0f);
    toilet->movingPositions = {{0, 3, 0}, {2, 3, 0}};
    Frames(2);
    RunFor(2.1f);
    // Placed on its first point: after the start wait it heads for the second.
    ASSERT_TRUE(toilet->walking());
    EXPECT_TRUE(toilet->flip());
    EXPECT_NEAR(toilet->object().eulerAngles().y, -90.0f, 1e-3f);
    RunFor(1.0f);
    EXPECT_NEAR((toilet->object().position() - Vector3{2, 3, 0}).magnitude(), 0, 1e-3f);
    // A pause of 1 or 2 s, then back toward the first point: by 5.5 s it has turned either way
    // (the leg back starts at 4 s or 5 s), and the next leg out is not due before 6 s.
    RunFor(2.4f);
    EXPECT_FALSE(toilet->flip());
    EXPECT_EQ(toilet->targetPosition(), (Vector3{0, 3, 0}));
    EXPECT_FALSE(toilet->isDead) << "hovering touches nothing";
}

TEST_F(FlyToiletRoom, ItsWatchHoverAndDiveEndWithItsObject) {
    struct Case {
        const char* name;
        float diveFor;  // < 0: no dive, the watch loop waits for the level's start
    };
    for (const Case c : {Case{"watching and hovering", -1}, Case{"announcing the dive", 0.2f},
                         Case{"in mid-flight", 0.8f}}) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Box("WallRight", {5.5f, 0, 0}, {1, 20, 2});
        PlaceHero({1, 0.5f, 0});
        Frames(1);
        const size_t rootsBefore = world->tasks().rootCount();
        FlyToiletEnemy* toilet = FlyToilet("FlyToilet", {-3, 0.5f, 0});
        toilet->movingPositions = {{-3, 0.5f, 0}, {-3, 2.5f, 0}};
        Frames(2);
        EXPECT_GT(world->tasks().rootCount(), rootsBefore) << "the watch loop runs";
        if (c.diveFor < 0) {
            RunFor(2.5f);
            ASSERT_TRUE(toilet->walking());
        } else {
            toilet->Attack(nullptr);
            Frames(static_cast<int>(c.diveFor / kFrame));
            EXPECT_EQ(toilet->moveTween().IsActive(), c.diveFor > 0.5f);
        }
        world->Destroy(&toilet->object());
        Frames(3);
        EXPECT_EQ(world->tasks().rootCount(), rootsBefore);
        EXPECT_EQ(world->tweens().activeCount(), 0u);
        EXPECT_FALSE(hero->isDead);
    }
}

TEST_F(FlyToiletRoom, AfterAReviveItHoversAndWatchesAgain) {
    struct Case {
        const char* name;
        bool dove;  // it dove at the first hero and found no wall behind him
    };
    for (const Case c : {Case{"its watch ended with the death", false}, Case{"its dive found no wall", true}}) {
        SCOPED_TRACE(c.name);
        Rebuild();
        Camera();
        Ground();
        PlaceHero({1, 0.65f, 0});
        FlyToiletEnemy* toilet = FlyToilet("FlyToilet", {-3, 0.05f, 0});
        toilet->movingPositions = {{-3, 0.05f, 0}, {-3, 2, 0}};
        // A crate between them hides the hero from its sight.
        engine::Object* crate = world->CreateObject("Crate");
        crate->setPosition({-1, 1, 0});
        crate->AddComponent<engine::BoxCollider>()->setSize({0.5f, 3, 1});
        auto* gm = world->CreateObject("GameManager")->AddComponent<Managers::GameManager>();
        gm->setEnabled(false);
        gm->startLevel = true;
        Frames(2);
        if (c.dove) {
            toilet->Attack(nullptr);  // no wall behind the hero: it stays hovering, for good
            RunFor(1);
            ASSERT_FALSE(toilet->diving());
            ASSERT_FALSE(toilet->patrolling());
        }
        RunFor(2);
        hero->SetDeathCause("test");
        hero->Dead();
        RunFor(1);
        EXPECT_FALSE(toilet->watching());

        // The revived hero in the open, with a wall behind him now.
        world->DestroyImmediate(crate);
        Box("WallRight", {5.5f, 0, 0}, {1, 20, 2});
        PlaceHero({1, 0.65f, 0});
        toilet->OnHeroRevived();
        toilet->OnHeroRevived();
        EXPECT_TRUE(toilet->watching());
        EXPECT_TRUE(toilet->patrolling()) << "hovering along its points, as at the start";
        RunFor(1.2f);
        EXPECT_TRUE(toilet->diving()) << "it sees him and dives";
        RunFor(3);
        EXPECT_TRUE(toilet->isDead);
        EXPECT_TRUE(hero->isDead) << "the dive reached him";
    }
}
