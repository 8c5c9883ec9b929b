// The standing hero and the blocks that move on their own: one that runs into him pushes him
// clear, one that would press him into another block drops him, and one that leaves him drops
// him too; he never ends inside a block.
#include <optional>

#include "HeroFixture.h"
#include "blocks/MovableBlock.h"
#include "blocks/RotatableBlock.h"

using namespace herotest;

class MovingBlocks : public HeroRoom {
protected:
    // A block on "Wall" that travels from `at` to `to` at `speed`, then stays there.
    engine::Object* Mover(const char* name, Vector3 at, Vector3 size, Vector3 to, float speed) {
        engine::Object* o = Box(name, at, size);
        auto* m = o->AddComponent<Blocks::MovableBlock>();
        engine::Object* p = world->CreateObject(std::string(name) + "Point");
        p->setPosition(to);
        m->positions.emplace_back(p);
        m->speed = speed;
        return o;
    }
    // Runs frames, failing when the hero's body is ever inside one of `solid` (by more than a
    // hair) while he stands.
    void RunKeepingClear(int frames, std::initializer_list<engine::Object*> solid) {
        for (int f = 0; f < frames; ++f) {
            world->Frame(kFrame);
            if (hero->isMovingFlag()) continue;
            for (engine::Object* o : solid)
                ASSERT_FALSE(physics->PushOut(*hero->Collider(), *o->GetComponent<engine::Collider>()))
                    << "inside " << o->name() << " at frame " << f;
        }
    }
};

TEST_F(MovingBlocks, ABlockRunningIntoHimPushesHimClear) {
    Ground();
    MakeHero({0, 0, 0});
    // A crate sliding along the floor from the left, through where he stands.
    engine::Object* crate = Mover("Crate", {-3, 0.6f, 0}, {1, 1.2f, 1}, {2, 0.6f, 0}, 2);
    RunKeepingClear(180, {crate});
    EXPECT_GT(hero->object().position().x, 2.5f - 0.01f) << "pushed ahead of it, all the way";
    EXPECT_NEAR(hero->object().position().y, 0, 1e-3f) << "along the floor, not up or down";
    EXPECT_EQ(hero->placeType, PlaceType::Ground);
    EXPECT_FALSE(hero->isMovingFlag());
}

TEST_F(MovingBlocks, APushIntoAnotherBlockOrABlockThatLeavesHimDropsHim) {
    struct Case {
        const char* name;
        PlaceType place;
        Vector3 feet;
        // The moving block: where it starts, its size, where it goes.
        Vector3 at, size, to;
    };
    const Case cases[] = {
        // He stands on a lift that rises toward the ceiling (underside y = 6).
        {"a lift pressing him into the ceiling", PlaceType::Ground, {0, 1, 0}, {0, 0.5f, 0}, {2, 1, 2}, {0, 6, 0}},
        // He hangs under a bar that slides away.
        {"the bar he hangs from slides away", PlaceType::Ceil, {0, 3.4f, 0}, {0, 4.25f, 0}, {2, 0.5f, 2},
         {6, 4.25f, 0}},
        // He stands on a ledge that slides away from under him.
        {"a ledge sliding from under him", PlaceType::Ground, {2, 2, 0}, {2, 1.5f, 0}, {2, 1, 2}, {8, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine::Object* ground = Ground();
        engine::Object* ceil = Box("Ceil", {0, 6.5f, 0}, {20, 1, 2});
        engine::Object* lift = Mover("Lift", c.at, c.size, c.to, 2);
        MakeHero(c.feet, c.place);
        ASSERT_EQ(hero->landingCollider(), lift->GetComponent<engine::Collider>()) << "he starts on it";
        RunKeepingClear(400, {ground, ceil});
        EXPECT_EQ(hero->placeType, PlaceType::Ground);
        EXPECT_EQ(hero->landingCollider(), ground->GetComponent<engine::Collider>()) << "dropped to the floor";
        EXPECT_NEAR(hero->object().position().y, 0, 1e-3f);
        EXPECT_FALSE(hero->isMovingFlag());
        TearDownRoom();
    }
}

TEST_F(MovingBlocks, HeRidesALiftUpAndDownAndFallsWhenItSinksAway) {
    Ground();
    engine::Object* lift = Mover("Lift", {0, -0.5f, 0}, {2, 1, 2}, {0, 1.5f, 0}, 1);
    MakeHero({0, 0, 0});
    RunKeepingClear(150, {});
    EXPECT_NEAR(hero->object().position().y, 2, 1e-3f) << "lifted on top of it";
    EXPECT_EQ(hero->landingCollider(), lift->GetComponent<engine::Collider>());
    // Down again slowly: he stays on it; then fast, far: he falls after it.
    lift->GetComponent<Blocks::MovableBlock>()->positions[0]->setPosition({0, 0.5f, 0});
    RunKeepingClear(90, {});
    EXPECT_NEAR(hero->object().position().y, 1, 1e-3f) << "rode it down";
    EXPECT_FALSE(hero->isMovingFlag());
    lift->GetComponent<Blocks::MovableBlock>()->positions[0]->setPosition({8, 0.5f, 0});
    lift->GetComponent<Blocks::MovableBlock>()->speed = 20;
    RunKeepingClear(120, {});
    EXPECT_NEAR(hero->object().position().y, 0, 1e-3f) << "dropped to the floor when it went";
}

TEST_F(MovingBlocks, ASpinningBarNeitherPassesThroughHimNorPressesHimIntoTheCeiling) {
    // As in a room with a turning bar under a low ceiling: he lands on the bar and it turns.
    Ground();
    engine::Object* ceil = Box("Ceil", {0, 4.5f, 0}, {20, 1, 2});
    engine::Object* rotor = world->CreateObject("Rotor");
    rotor->setPosition({0, 2.5f, 0});
    rotor->AddComponent<Blocks::RotatableBlock>()->speed = -30;
    engine::Object* bar = Box("Bar", {0, 2.5f, 0}, {3, 0.3f, 1.2f});
    bar->SetParent(rotor);
    MakeHero({0.9f, 0, 0});
    ShootAt({0.9f, 2.65f, 0});  // onto the bar's top
    Follow();
    ASSERT_EQ(hero->landingCollider(), bar->GetComponent<engine::Collider>());
    RunKeepingClear(60 * 12, {ceil, bar});
    EXPECT_FALSE(hero->isDead);
}
