// The laser: its on/off cycle on game time (always on with 0), the beam drawn to what it meets
// or 100 units into empty space with the glows, the kill of a character in the beam and the beam
// going on to what lies behind, and the texture scrolling on the shared material.
#include <gtest/gtest.h>

#include "platform/log.h"

#include <cmath>

#include "BlocksFixture.h"
#include "blocks/Laser.h"
#include "platform/render.h"
#include "weapons/Bomb.h"
#include "support/decisions.h"

using namespace blockstest;

namespace {

class LaserRoom : public BlockRoom {
protected:
    Blocks::Laser* PlaceLaser(const char* resource, Vector3 at, float zDegrees = 0) {
        engine::Object* o = Place(resource, at);
        o->setEulerAngles({0, 0, zDegrees});
        return o->GetComponent<Blocks::Laser>();
    }
    static engine::Object* Beam(Blocks::Laser* l) { return &l->lineRenderer->object(); }
};

}  // namespace

TEST_F(LaserRoom, TheCycleSwitchesOnGameTimeAndZeroKeepsItOn) {
    struct Case {
        const char* name;
        const char* resource;
        float timeScale;
        // (game seconds since creation, on?)
        std::vector<std::pair<float, bool>> samples;
    };
    const Case cases[] = {
        {"always on", "Blocks/LaserAlwaysOn", 1.0f, {{0.5f, true}, {2.5f, true}, {4.5f, true}, {9.0f, true}}},
        {"default cycle", "Blocks/Laser", 1.0f, {{0.5f, true}, {1.9f, true}, {2.1f, false}, {3.9f, false},
                                                  {4.1f, true}, {5.9f, true}, {6.1f, false}}},
        {"slow motion", "Blocks/Laser", 0.1f, {{1.9f, true}, {2.1f, false}, {4.1f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.time().timeScale = c.timeScale;
        Blocks::Laser* laser = PlaceLaser(c.resource, {0, 1, 0});
        const int64_t startFrame = w.time().frameCount;
        for (auto [at, on] : c.samples) {
            while ((w.time().frameCount - startFrame) * kFrame * c.timeScale < at) Frames(1);
            EXPECT_EQ(laser->active(), on) << "at " << at << " s";
            EXPECT_EQ(Beam(laser)->activeSelf(), on) << "at " << at << " s";
        }
        const float realSeconds = (w.time().frameCount - startFrame) * kFrame;
        EXPECT_NEAR(realSeconds, c.samples.back().first / c.timeScale, 0.1f / c.timeScale);
        w.Destroy(&laser->object());
        Frames(1);
        w.time().timeScale = 1;
    }
}

TEST_F(LaserRoom, IntoEmptySpaceTheBeamRuns100UnitsAlongTheRightAxisWithTheGlowsHidden) {
    struct Case {
        float zDegrees;
        Vector3 direction;
    };
    for (const Case& c : {Case{0, {1, 0, 0}}, Case{90, {0, 1, 0}}, Case{180, {-1, 0, 0}}}) {
        SCOPED_TRACE(c.zDegrees);
        Blocks::Laser* laser = PlaceLaser("Blocks/LaserAlwaysOn", {1, 2, 0}, c.zDegrees);
        Frames(2);
        auto* line = laser->lineRenderer.get();
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_TRUE(Near(line->GetPosition(0), {1, 2, 0}));
        EXPECT_TRUE(Near(line->GetPosition(1), Vector3{1, 2, 0} + c.direction * 100.0f, 1e-3f));
        EXPECT_FALSE(laser->laserStart->activeSelf());
        EXPECT_FALSE(laser->laserEnd->activeSelf());
        w.Destroy(&laser->object());
        Frames(1);
    }
}

TEST_F(LaserRoom, TheBeamKillsTheFirstCharacterItMeetsThenGoesOnToTheWallBehind) {
    Wall("Wall", {6.5f, 1, 0}, {1, 6, 2});  // its face at x = 6
    Blocks::Laser* laser = PlaceLaser("Blocks/LaserAlwaysOn", {0, 1, 0});
    Frames(2);
    EXPECT_TRUE(Near(laser->lineRenderer->GetPosition(1), {6, 1, 0}));
    EXPECT_TRUE(laser->laserStart->activeSelf());
    EXPECT_TRUE(laser->laserEnd->activeSelf());
    EXPECT_TRUE(Near(laser->laserStart->position(), {0, 1, 0}));
    EXPECT_TRUE(Near(laser->laserEnd->position(), {6, 1, 0}));

    // Two enemies in the line: the near one dies first, the far one at the next frame, then
    // the beam reaches the wall.
    testsupport::JournalSince journal(w);
    Characters::Enemy* near = MakeEnemy("Near", {2, 0.3f, 0});
    Characters::Enemy* far = MakeEnemy("Far", {4, 0.3f, 0}, EnemyType::Brute);
    Frames(1);
    EXPECT_TRUE(near->isDead);
    EXPECT_TRUE(journal.Has(testsupport::Dead("Near", "laser")));
    EXPECT_FALSE(far->isDead) << "the near one stopped the beam";
    Frames(1);
    EXPECT_TRUE(far->isDead) << "the next frame the beam goes on; the brute is not spared";
    Frames(1);
    EXPECT_TRUE(Near(laser->lineRenderer->GetPosition(1), {6, 1, 0}));

    // A cycling laser that is off kills nobody.
    Blocks::Laser* cycling = PlaceLaser("Blocks/Laser", {0, 3, 0});
    Seconds(2.1f);
    ASSERT_FALSE(cycling->active());
    Characters::Hero* hero = MakeHero({3, 2.4f, 0});
    Seconds(1.0f);
    EXPECT_FALSE(hero->isDead);
    Seconds(1.0f);
    EXPECT_TRUE(hero->isDead) << "back on, it kills the hero too";
}

TEST_F(LaserRoom, TheSharedTextureRepeatsEvery3UnitsAndScrollsOncePerLaserPerFrame) {
    Wall("Wall", {6.5f, 1, 0}, {1, 6, 2});
    Blocks::Laser* a = PlaceLaser("Blocks/LaserAlwaysOn", {0, 1, 0});
    Frames(3);
    engine::MaterialHandle m = a->lineRenderer->sharedMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->texture, "Textures/Laser.png");
    EXPECT_NEAR(m->textureScale.x, 6.0f / 3.0f, 1e-4f);
    EXPECT_EQ(m->textureScale.y, 1.0f);
    float before = m->textureOffset.x;
    Frames(1);
    EXPECT_NEAR(m->textureOffset.x - before, -8.0f * kFrame, 1e-5f);

    // A second laser on the same material file: it scrolls twice as fast per frame.
    Blocks::Laser* b = PlaceLaser("Blocks/LaserAlwaysOn", {3, 1, 0});
    Frames(2);
    EXPECT_EQ(b->lineRenderer->sharedMaterial(), m);
    before = m->textureOffset.x;
    Frames(1);
    EXPECT_NEAR(m->textureOffset.x - before, -16.0f * kFrame, 1e-5f);
}

TEST_F(LaserRoom, BadLaserDataIsReportedAndPlaySurvivesIt) {
    Blocks::Laser* laser = PlaceLaser("Blocks/Laser", {0, 1, 0});
    EXPECT_TRUE(ValidationErrors(laser->object()).empty());
    laser->cycle = -1;
    laser->laserStart = engine::Ref<engine::Object>(&laser->object());  // hiding it would hide the laser
    laser->lineRenderer = nullptr;
    engine::Validation v;
    laser->Validate(v);
    EXPECT_EQ(v.errors.size(), 3u);
    Seconds(3.0f);
    EXPECT_TRUE(laser->object().activeSelf()) << "the laser never switches itself off";
    EXPECT_TRUE(laser->active()) << "a negative cycle keeps it on instead of flickering";
}

TEST_F(LaserRoom, TheBeamSetsOffALooseBombButNotAHeldOneNorASpentOneAgain) {
    PlaceLaser("Blocks/LaserAlwaysOn", {-4, 1, 0});
    auto makeBomb = [&](Vector3 at, bool held) {
        engine::Object* o = w.CreateObject("Bomb");
        o->setPosition(at);
        o->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        o->AddComponent<engine::SphereCollider>()->setRadius(0.15f);
        auto* bomb = o->AddComponent<Weapons::Bomb>();
        if (!held) {
            bomb->GetCollider()->setEnabled(true);  // as thrown or dropped
            bomb->GetRigidBody()->setIsKinematic(false);
        }
        return bomb;
    };
    Weapons::Bomb* held = makeBomb({-2, 1, 0}, true);
    Weapons::Bomb* loose = makeBomb({0, 1, 0}, false);
    Characters::Enemy* behind = MakeEnemy("Behind", {2, 0.4f, 0});
    Frames(2);
    EXPECT_FALSE(held->exploded()) << "a held bomb's collider is off: the beam passes";
    EXPECT_TRUE(loose->exploded());
    EXPECT_EQ(Played("Audio/BombExplosion_1") + Played("Audio/BombExplosion_2"), 1);
    Frames(2);
    EXPECT_TRUE(behind->isDead) << "the spent bomb lets the beam through";
    loose->GetCollider()->setEnabled(true);  // a drop re-arms a spent bomb's collider
    Frames(2);
    EXPECT_EQ(Played("Audio/BombExplosion_1") + Played("Audio/BombExplosion_2"), 1) << "a spent bomb bursts once";
}

// The room is seen along z: a bomb whose body crosses the beam on screen goes off whatever its
// depth (a thrower's hand swings it out of the room's plane), one beside the beam does not.
TEST_F(LaserRoom, ABombGoesOffWhereItCrossesTheBeamOnScreenAtAnyDepth) {
    PlaceLaser("Blocks/LaserAlwaysOn", {-4, 1, 0});
    auto looseBomb = [&](Vector3 at) {
        engine::Object* o = w.CreateObject("Bomb");
        o->setPosition(at);
        o->AddComponent<engine::Rigidbody>()->setUseGravity(false);
        o->AddComponent<engine::SphereCollider>()->setRadius(0.15f);
        auto* bomb = o->AddComponent<Weapons::Bomb>();
        bomb->GetCollider()->setEnabled(true);  // as thrown
        bomb->GetRigidBody()->setIsKinematic(false);
        return bomb;
    };
    Weapons::Bomb* beside = looseBomb({-2, 1.4f, 0.5f});
    Weapons::Bomb* across = looseBomb({0, 1.1f, 0.5f});
    Weapons::Bomb* inPlane = looseBomb({2, 1, 0});
    Frames(2);
    EXPECT_FALSE(beside->exploded()) << "0.4 above the beam on screen";
    EXPECT_TRUE(across->exploded()) << "across the beam on screen, half a unit out of the plane";
    EXPECT_TRUE(inPlane->exploded()) << "met by the ray";
}
