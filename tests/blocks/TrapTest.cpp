// The flame, the level saw and the spikes kill every character that enters them (a moving hero,
// an enemy, the brute) through its Dead, and leave everything else alone.
#include <gtest/gtest.h>

#include "BlocksFixture.h"
#include "blocks/Flame.h"
#include "blocks/Saw.h"
#include "blocks/SpikeTrap.h"
#include "platform/log.h"
#include "support/decisions.h"

using namespace blockstest;

namespace {

// A character kind that records its deaths, to tell that the trap went through the virtual Dead.
class CountingEnemy final : public testsupport::StandingEnemy {
    ENGINE_COMPONENT(CountingEnemy)
public:
    int deaths = 0;
    void Dead() override {
        if (!isDead) ++deaths;
        Enemy::Dead();
    }
};

const char* const kTraps[] = {"Blocks/Flame", "Blocks/Saw", "Blocks/Spikes"};
// The cause each trap's kills are logged with, in the order of kTraps.
const char* const kCauses[] = {"flame", "saw", "spikes"};

}  // namespace

TEST_F(BlockRoom, EveryTrapKillsEveryCharacterThatEntersItOnce) {
    enum Victim { MovingHero, BatonEnemy, Brute };
    float z = 0;
    for (size_t k = 0; k < std::size(kTraps); ++k) {
        const char* trap = kTraps[k];
        for (Victim victim : {MovingHero, BatonEnemy, Brute}) {
            SCOPED_TRACE(std::string(trap) + " victim " + std::to_string(victim));
            testsupport::JournalSince journal(w);
            engine::Object* t = Place(trap, {0, 0, z});
            ASSERT_NE(t->GetComponent<Blocks::Block>(), nullptr);
            EXPECT_TRUE(ValidationErrors(*t).empty());
            Characters::Character* c = nullptr;
            CountingEnemy* counting = nullptr;
            engine::Object* o = Body("Victim", victim == MovingHero ? "Player" : "Enemy", {-2.5f, 0, z});
            if (victim == MovingHero) {
                auto* hero = o->AddComponent<Characters::Hero>();
                c = hero;
            } else {
                counting = o->AddComponent<CountingEnemy>();
                counting->Type = victim == Brute ? EnemyType::Brute : EnemyType::Baton;
                c = counting;
            }
            Frames(2);
            // Flies through the trap and out of the other side.
            Walk(o, {0.15f, 0, 0}, 35);
            EXPECT_TRUE(c->isDead);
            EXPECT_EQ(journal.Count(Decision::Death("Victim", kCauses[k], victim == MovingHero)), 1)
                << testsupport::Describe(journal.entries());
            if (counting) {
                EXPECT_EQ(counting->deaths, 1);
            }
            EXPECT_FALSE(c->Collider()->enabled()) << "the death takes the collider away";
            w.Destroy(t);
            w.Destroy(o);
            z += 5;
        }
    }
}

TEST_F(BlockRoom, TrapsLeaveUntaggedBodiesAndTheDeadAlone) {
    float z = 0;
    for (const char* trap : kTraps) {
        SCOPED_TRACE(trap);
        Place(trap, {0, 0, z});
        // A prop, and an enemy whose tag was taken off, pass unharmed.
        engine::Object* prop = Body("Prop", "Untagged", {-2.5f, 0, z});
        auto* untagged = Body("Untagged", "Untagged", {-2.5f, 0, z + 0.1f})->AddComponent<CountingEnemy>();
        // An enemy already dead passing through is not killed again.
        auto* dead = Body("Dead", "Enemy", {-2.5f, 0, z - 0.1f})->AddComponent<CountingEnemy>();
        Frames(2);
        dead->Dead();
        ASSERT_EQ(dead->deaths, 1);
        dead->Collider()->setEnabled(true);  // even if its collider came back
        for (int i = 0; i < 35; ++i) {
            for (engine::Object* o : {prop, &untagged->object(), &dead->object()})
                o->setPosition(o->position() + Vector3{0.15f, 0, 0});
            Frames(1);
        }
        EXPECT_FALSE(untagged->isDead);
        EXPECT_EQ(dead->deaths, 1);
        z += 5;
    }
}
