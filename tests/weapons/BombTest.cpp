// The bomb: what each touch does, the blast and whom it spares, the throw and the knock-back in
// flight, the hero's warning held per bomb, and the regrowth in the hand.
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/BreakableBox.h"
#include "weapons/BombFixture.h"
#include "platform/log.h"

namespace {

using bombtest::BombRoom;
using engine::Vector3;

// These tests put a hero and a bomb thrower in a room, bring the bomb into a state, and read the
// result from the bomb, the characters, the log and the time scale. The usual order is to build,
// run one frame so the bomb records its pose in the hand, call Throw, and only then move the bomb
// or set it off. Some tests let the bomb fly by physics, others place it by hand. The table tests
// rebuild the whole room for each row, because a blast or a death would carry over.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return (a - b).magnitude() <= tolerance; }

// The two hero entries use the same collider and differ only in whether a move is under way.
enum class Toucher { StandingHero, MovingHero, Enemy, Wall, Box };
// Every state starts from a throw; the last three add one call to ThrowBack, Drop or Explosion.
enum class State { Thrown, KnockedBack, Dropped, Exploded };
// Ignore means that the touch changes nothing, so an exploded bomb stays exploded and a thrown one
// goes on flying.
enum class Outcome { Explode, KnockBack, Ignore };

const char* Name(Toucher t) {
    switch (t) {
        case Toucher::StandingHero: return "standing hero";
        case Toucher::MovingHero: return "moving hero";
        case Toucher::Enemy: return "enemy";
        case Toucher::Wall: return "wall";
        case Toucher::Box: return "box";
    }
    // Reached only by a value outside the enum; it also gives the function a return on every path.
    return "?";
}
const char* Name(State s) {
    switch (s) {
        case State::Thrown: return "thrown";
        case State::KnockedBack: return "knocked back";
        case State::Dropped: return "dropped";
        case State::Exploded: return "exploded";
    }
    return "?";
}

class BombTouch : public BombRoom {
protected:
    // Hands the bomb a collision built here instead of waiting for bodies to meet, so the toucher
    // can stand anywhere in the room. The single contact point is the other object's position,
    // with a zero normal.
    void Touch(Weapons::Bomb& bomb, engine::Collider& other) {
        engine::Collision c;
        c.collider = &other;
        c.thisCollider = bomb.GetCollider();
        c.contacts.push_back({other.object().position(), {}, 0});
        bomb.OnCollisionEnter(c);
    }
};

TEST_F(BombTouch, EachTouchExplodesKnocksBackOrIsIgnored) {
    struct Row {
        Toucher who;
        State state;
        Outcome expected;
    };
    // The state matters most for the enemy: a thrown bomb passes it by, a knocked-back one bursts
    // on it. A moving hero can knock the same bomb back more than once. Once dropped or exploded,
    // the bomb ignores every toucher listed.
    const Row rows[] = {
        {Toucher::StandingHero, State::Thrown, Outcome::Explode},
        {Toucher::StandingHero, State::KnockedBack, Outcome::Explode},
        {Toucher::MovingHero, State::Thrown, Outcome::KnockBack},
        {Toucher::MovingHero, State::KnockedBack, Outcome::KnockBack},
        {Toucher::Enemy, State::Thrown, Outcome::Ignore},
        {Toucher::Enemy, State::KnockedBack, Outcome::Explode},
        {Toucher::Wall, State::Thrown, Outcome::Explode},
        {Toucher::Wall, State::KnockedBack, Outcome::Explode},
        {Toucher::Box, State::Thrown, Outcome::Explode},
        {Toucher::StandingHero, State::Dropped, Outcome::Ignore},
        {Toucher::MovingHero, State::Dropped, Outcome::Ignore},
        {Toucher::Wall, State::Dropped, Outcome::Ignore},
        {Toucher::Wall, State::Exploded, Outcome::Ignore},
        {Toucher::MovingHero, State::Exploded, Outcome::Ignore},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.who)) + " touches a " + Name(row.state) + " bomb");
        // The framework has already run SetUp once, so even the first row tears a room down before
        // building its own.
        TearDownRoom();
        SetUp();
        PlaceHero({-3, 0, 0});
        // The move has to be still under way at the touch, two single frames and a few calls
        // later; the far ceiling makes it last that long.
        if (row.who == Toucher::MovingHero) StartHeroMove();
        Characters::Enemy* thrower = nullptr;
        Weapons::Bomb* bomb = Thrower({3, 0, 0}, &thrower);
        Frames(1);
        engine::Collider* other = nullptr;
        Blocks::BreakableBox* box = nullptr;
        auto* enemy = Character<testsupport::StandingEnemy>("Other", {6, 0, 0});
        switch (row.who) {
            case Toucher::StandingHero:
            case Toucher::MovingHero: other = hero->Collider(); break;
            case Toucher::Enemy: other = enemy->Collider(); break;
            case Toucher::Wall: other = Box("Wall", {6, 3, 0}, {1, 1, 1})->GetComponent<engine::Collider>(); break;
            case Toucher::Box:
                box = Crate({6, 3, 0});
                other = box->object().GetComponent<engine::Collider>();
                break;
        }
        Frames(1);
        bomb->Throw();
        ASSERT_TRUE(bomb->isThrowing());
        if (row.state == State::KnockedBack) bomb->ThrowBack();
        if (row.state == State::Dropped) bomb->Drop();
        if (row.state == State::Exploded) bomb->Explosion();
        const bool wasExploded = bomb->exploded();
        const bool wasThrowing = bomb->isThrowing();
        // Capture starts after the state is set up, so the ThrowBack line of a row that begins
        // knocked back is not counted with the touch's own.
        engine::LogCapture log;
        Touch(*bomb, *other);
        switch (row.expected) {
            case Outcome::Explode:
                EXPECT_TRUE(bomb->exploded());
                EXPECT_FALSE(bomb->isThrowing());
                EXPECT_FALSE(bomb->GetCollider()->enabled()) << "a spent bomb stays where it burst";
                EXPECT_TRUE(bomb->GetRigidBody()->isKinematic());
                break;
            case Outcome::KnockBack:
                EXPECT_FALSE(bomb->exploded());
                EXPECT_FALSE(bomb->isThrowing());
                // For a bomb already knocked back both flags are false before the touch as well,
                // so this log line is the only proof that a second knock-back happened.
                EXPECT_EQ(log.count("ThrowBack"), 1);
                break;
            case Outcome::Ignore:
                // Compared with the values from just before the touch, since they differ by state:
                // a thrown bomb is still throwing, an exploded one still exploded.
                EXPECT_EQ(bomb->exploded(), wasExploded);
                EXPECT_EQ(bomb->isThrowing(), wasThrowing);
                EXPECT_EQ(log.count("ThrowBack"), 0);
                break;
        }
        if (box) {
            EXPECT_TRUE(box->object().GetComponent<engine::Collider>()->isTrigger()) << "the box breaks";
        }
    }
}

TEST_F(BombRoom, TheBlastKillsWithinOneUnitAndSparesTheBruteAndAMovingHero) {
    struct Row {
        const char* who;
        float distance;
        bool dies;
    };
    // Distances are sideways, and the blast is also 0.6 up. At 0.9 it is sqrt(0.81 + 0.36), about
    // 1.08, from the enemy's own position, yet the enemy dies, so the reach of one unit is not
    // measured to that point. The brute and the moving hero are well within reach and are spared
    // for what they are or do.
    const Row rows[] = {
        {"standing hero", 0.7f, true}, {"standing hero", 1.6f, false}, {"moving hero", 0.7f, false},
        {"enemy", 0.9f, true},         {"brute", 0.5f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.who) + " at " + std::to_string(row.distance));
        TearDownRoom();
        SetUp();
        const std::string who = row.who;
        // When the victim is someone else the hero waits at x = -6, clear of a blast near x = 0.
        PlaceHero(who.find("hero") != std::string::npos ? Vector3{0, 0, 0} : Vector3{-6, 0, 0});
        if (who == "moving hero") StartHeroMove();
        Characters::Character* victim = hero;
        if (who == "enemy") victim = Character<testsupport::StandingEnemy>("Enemy", {0, 0, 0});
        if (who == "brute") victim = Character<Characters::BruteEnemy>("Brute", {0, 0, 0});
        Characters::Enemy* thrower = nullptr;
        Weapons::Bomb* bomb = Thrower({-4, 0, 0}, &thrower);
        Frames(1);
        // Read only now, because a moving hero has already left the place where he was put.
        const Vector3 blast = victim->object().position() + Vector3{row.distance, 0.6f, 0};
        bomb->object().SetParent(root, true);
        bomb->object().setPosition(blast);
        engine::LogCapture log;
        // This bomb was never thrown: Explosion works straight from the held state.
        bomb->Explosion();
        EXPECT_EQ(victim->isDead, row.dies);
        if (row.dies) {
            EXPECT_EQ(victim->deathCause(), "bomb");
        }
        EXPECT_FALSE(thrower->isDead) << "the thrower stands 4 units away";
    }
}

TEST_F(BombRoom, ASpentBombNeverBurstsAgainNotEvenDroppedWithItsColliderBack) {
    PlaceHero({-5, 0, 0});
    Characters::Enemy* thrower = nullptr;
    Weapons::Bomb* bomb = Thrower({4, 0, 0}, &thrower);
    Frames(1);
    bomb->Throw();
    bomb->object().setPosition({0, 2, 0});
    bomb->Explosion();
    ASSERT_TRUE(bomb->exploded());
    // Created after the first blast, so only a second one could kill it. The bomb is 0.6 above its
    // feet, well within reach.
    auto* late = Character<testsupport::StandingEnemy>("Late", bomb->object().position() - Vector3{0, 0.6f, 0});
    thrower->SetDeathCause("test");
    thrower->Dead();  // drops the spent bomb: its collider is back on
    ASSERT_TRUE(bomb->IsDrop);
    // Without these two conditions the check below would prove little, as a disabled collider
    // might be what keeps the bomb quiet.
    ASSERT_TRUE(bomb->GetCollider()->enabled());
    engine::LogCapture log;
    bomb->Explosion();  // the laser's way in
    EXPECT_FALSE(late->isDead) << "a spent bomb has nothing left to burst";
}

TEST_F(BombRoom, AThrowAimsAtTheChestAndAStandingHeroIsBlownUpWithIt) {
    PlaceHero({-2, 0, 0});
    Characters::Enemy* thrower = nullptr;
    Weapons::Bomb* bomb = Thrower({2, 0, 0}, &thrower);
    Frames(1);
    // Taken before the throw, as the aim starts from the bomb's place in the hand.
    const Vector3 from = bomb->object().position();
    bomb->Throw();
    EXPECT_EQ(bomb->object().parent(), root) << "the bomb leaves the hand for the level";
    const Vector3 target = hero->chestPosition() + Vector3{0, 0.5f, 0};
    const Vector3 v = target - from;
    // The direction uses all three axes but the strength only the x-y length, and the push is
    // divided by the mass. For v = (3, 0, 4) the direction is (0.6, 0, 0.8) and the strength 3 *
    // ThrowFactor, so depth turns the throw without making it faster.
    const Vector3 expected = v.normalized() * (std::sqrt(v.x * v.x + v.y * v.y) * Weapons::Bomb::ThrowFactor) /
                             bomb->GetRigidBody()->mass();
    EXPECT_LT((bomb->GetRigidBody()->velocity() - expected).magnitude(), 1e-3f);
    // The frame limit lets the test fail instead of hanging if the bomb never bursts.
    for (int i = 0; i < 240 && !bomb->exploded(); ++i) Frames(1);
    EXPECT_TRUE(bomb->exploded());
    EXPECT_LT((bomb->object().position() - hero->chestPosition()).magnitude(), 1.0f) << "it burst at the hero";
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(hero->deathCause(), "bomb");
    EXPECT_FALSE(thrower->isDead) << "the throw passed its thrower by";
}

TEST_F(BombRoom, AKnockedBackBombFliesHomeAndKillsItsThrower) {
    PlaceHero({-3, 0, 0});
    Characters::Enemy* thrower = nullptr;
    Weapons::Bomb* bomb = Thrower({2, 0, 0}, &thrower);
    Frames(1);
    bomb->Throw();
    // Clears the throw's own speed and puts the bomb near the hero, so the velocity checked below
    // comes from ThrowBack alone.
    bomb->GetRigidBody()->setVelocity({});
    bomb->object().setPosition({-1.5f, 1.2f, 0});
    engine::LogCapture log;
    bomb->ThrowBack();
    EXPECT_EQ(log.count("ThrowBack"), 1);
    int throwLines = 0;
    // Counts lines that begin with "Throw (". A line starting with "ThrowBack" does not match,
    // because the next character after "Throw" differs.
    for (auto& line : log.lines()) throwLines += line.text.rfind("Throw (", 0) == 0;
    EXPECT_EQ(throwLines, 1) << "the knock-back logs its target and push";
    EXPECT_NEAR(bomb->GetRigidBody()->velocity().z, 0.0f, 1e-6f) << "the knock-back stays in the room's plane";
    // The thrower is at x = 2 and the bomb at x = -1.5, so home is towards positive x.
    EXPECT_GT(bomb->GetRigidBody()->velocity().x, 0.0f);
    for (int i = 0; i < 240 && !bomb->exploded(); ++i) Frames(1);
    EXPECT_TRUE(bomb->exploded());
    EXPECT_TRUE(thrower->isDead);
    EXPECT_FALSE(hero->isDead);
}

TEST_F(BombRoom, EachBombHoldsTheWarningOnItsOwn) {
    PlaceHero({0, 0, 0});
    engine::Object* zone = world->CreateObject("Zone");
    // A third holder that is not a bomb; it keeps the warning up after both bombs are gone.
    hero->SetCollisionWarning(true, zone);
    Characters::Enemy* a = nullptr;
    Characters::Enemy* b = nullptr;
    Weapons::Bomb* first = Thrower({6, 0, 0}, &a);
    Weapons::Bomb* second = Thrower({-6, 0, 0}, &b);
    Frames(1);
    for (Weapons::Bomb* bomb : {first, second}) {
        bomb->Throw();
        // Must follow Throw, which sets the bomb flying; a kinematic body then stays where it is
        // put.
        bomb->GetRigidBody()->setIsKinematic(true);  // held in place near the hero
    }
    first->object().setPosition({2.0f, 0, 5});   // exactly 2 in x-y (z ignored)
    // sqrt(2.25 + 0.25) is about 1.58, inside the reach of 2.
    second->object().setPosition({-1.5f, 0.5f, 0});
    Frames(1);
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(hero->HasCollisionWarning(&first->object())) << "2.0 in x-y counts as near";
    EXPECT_TRUE(hero->HasCollisionWarning(&second->object()));
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.1f);

    first->Explosion();
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_TRUE(Warned()) << "the second bomb still warns, frame " << i;
        EXPECT_FLOAT_EQ(world->time().timeScale, 0.1f);
    }
    EXPECT_FALSE(hero->HasCollisionWarning(&first->object()));
    // Destroyed without bursting, so this hold has to end through the object's disappearance.
    world->Destroy(&second->object());
    Frames(2);
    EXPECT_TRUE(Warned()) << "the zone still holds";
    world->Destroy(zone);
    Frames(2);
    EXPECT_FALSE(Warned()) << "a destroyed source releases its hold";
    EXPECT_FALSE(hero->AnyCollisionWarning());
    EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(BombRoom, AMovingHeroGetsNoWarningAndADeadOwnersBombLetsGo) {
    PlaceHero({0, 0, 0});
    Characters::Enemy* thrower = nullptr;
    Weapons::Bomb* bomb = Thrower({6, 0, 0}, &thrower);
    Frames(1);
    bomb->Throw();
    bomb->GetRigidBody()->setIsKinematic(true);
    // sqrt(1 + 9) is about 3.16, beyond the reach of 2; the next position, (1, 1), is about 1.41
    // away.
    bomb->object().setPosition({1, 3, 0});
    Frames(1);
    EXPECT_FALSE(Warned()) << "3 above is out of reach";
    bomb->object().setPosition({1, 1, 0});
    Frames(1);
    ASSERT_TRUE(Warned());
    thrower->SetDeathCause("test");
    // The death drops the bomb. One frame later it is still close to the hero, so the warning ends
    // because of the drop and not the distance.
    thrower->Dead();
    Frames(1);
    EXPECT_FALSE(Warned()) << "the dead thrower's bomb no longer holds the warning";

    // The old bomb and thrower go with the room; both pointers are set again before they are used.
    TearDownRoom();
    SetUp();
    PlaceHero({0, 0, 0});
    bomb = Thrower({6, 0, 0}, &thrower);
    Frames(1);
    StartHeroMove();
    bomb->Throw();
    bomb->GetRigidBody()->setIsKinematic(true);
    // Half a unit away, so only the hero's move can explain the missing warning.
    bomb->object().setPosition(hero->object().position() + Vector3{0.5f, 0, 0});
    Frames(1);
    EXPECT_FALSE(Warned());
    EXPECT_FALSE(hero->AnyCollisionWarning());
}

TEST_F(BombRoom, PrepareWeaponGrowsTheBombBackInTheHandOnlyForALivingOwner) {
    PlaceHero({-4, 0, 0});
    Characters::Enemy* thrower = nullptr;
    Weapons::Bomb* bomb = Thrower({3, 0, 0}, &thrower);
    // Set before the first frame, so that 0.5 is recorded as the full size to grow back to.
    bomb->object().setLocalScale({0.5f, 0.5f, 0.5f});
    engine::Object* hand = bomb->object().parent();
    Frames(1);  // the pose in the hand is recorded
    bomb->Throw();
    bomb->object().setPosition({0, 2, 0});
    bomb->Explosion();
    int ready = 0;
    // The checks that follow run without a frame in between: parent, flags, effects, collider and
    // the zero scale are all reset within the call. Only the growth and the ready call take time.
    bomb->PrepareWeapon([&] { ++ready; });
    EXPECT_EQ(bomb->object().parent(), hand);
    EXPECT_FALSE(bomb->exploded());
    EXPECT_TRUE(bomb->slowWireEffect->activeSelf());
    EXPECT_FALSE(bomb->explosionEffect->activeSelf());
    EXPECT_FALSE(bomb->GetCollider()->enabled());
    EXPECT_TRUE(Near(bomb->object().localPosition(), {0.1f, 0, 0}));
    EXPECT_FLOAT_EQ(bomb->object().localScale().x, 0.0f);
    float peak = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        peak = std::max(peak, bomb->object().localScale().x);
    }
    // The callback comes once, although the frames go on after the growth has ended.
    EXPECT_EQ(ready, 1);
    EXPECT_FLOAT_EQ(bomb->object().localScale().x, 0.5f);
    EXPECT_GT(peak, 0.5f) << "it swells a little past full size";

    bomb->Throw();
    bomb->object().setPosition({0, 2, 0});
    bomb->Explosion();
    bomb->PrepareWeapon([&] { ++ready; });
    thrower->SetDeathCause("test");
    thrower->Dead();  // while it grows
    Frames(40);
    EXPECT_EQ(ready, 1) << "no ready call for a dead thrower";
    bomb->Explosion();
    bomb->PrepareWeapon([&] { ++ready; });
    Frames(40);
    EXPECT_EQ(ready, 1);
    // For a living owner PrepareWeapon cleared this flag at once, so finding it still set shows
    // that the call did nothing.
    EXPECT_TRUE(bomb->exploded()) << "a dead thrower's bomb is not prepared again";
    EXPECT_EQ(bomb->object().parent(), root);
}

}  // namespace
