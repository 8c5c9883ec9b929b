// The saw toilet's kill zone: whom it kills while its toilet lives, that it never kills its own
// toilet, and that it is harmless once the toilet is dead.
#include <optional>

#include "characters/ToiletFixture.h"
#include "support/decisions.h"

using namespace toilettest;

namespace {

enum class Entrant { Hero, Enemy, DeadEnemy, Untagged };

struct ZoneCase {
    const char* name;
    Entrant entrant;
    bool ownerDead;  // the saw toilet died before the entrant came
    bool kills;
};

}  // namespace

class SawZoneRoom : public ToiletRoom {
protected:
    // Frames until at least one physics step has run.
    void StepPhysics() {
        const int64_t before = physics->stepCount();
        while (physics->stepCount() == before) Frames(1);
    }
};

TEST_F(SawZoneRoom, KillsTheLivingWhoEnterWhileItsToiletLivesAndNeverTheToiletItself) {
    const ZoneCase cases[] = {
        {"the hero", Entrant::Hero, false, true},
        {"another enemy", Entrant::Enemy, false, true},
        {"an enemy already dead", Entrant::DeadEnemy, false, false},
        {"a crate (no tag)", Entrant::Untagged, false, false},
        {"the hero after the toilet died", Entrant::Hero, true, false},
        {"another enemy after the toilet died", Entrant::Enemy, true, false},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        auto* toilet = SawToilet("SawToilet", {0, 3, 0});
        Frames(3);
        // The zone reaches into its own toilet's body from the start.
        ASSERT_FALSE(toilet->isDead) << "the zone spared its own toilet";
        // Found before a death drops the saw, and the zone with it, out of the toilet.
        engine::Object& zoneObject = ZoneOf(*toilet)->object();
        if (c.ownerDead) toilet->Dead();
        Frames(1);
        const Vector3 zone = zoneObject.position();
        std::optional<testsupport::JournalSince> journal;

        engine::Object* entrant = nullptr;
        Characters::Character* victim = nullptr;
        const Vector3 above = zone + Vector3{0, 1.2f, 0};
        switch (c.entrant) {
        case Entrant::Hero:
            victim = PlaceHero(above);
            entrant = &hero->object();
            break;
        case Entrant::Enemy:
        case Entrant::DeadEnemy:
            victim = Bystander("Guard", above);
            entrant = &victim->object();
            Frames(1);
            if (c.entrant == Entrant::DeadEnemy) {
                victim->Dead();
                // Its own collider is off once dead; the zone must also pass a body part.
                victim->Collider()->setEnabled(true);
            }
            break;
        case Entrant::Untagged:
            entrant = world->CreateObject("Crate");
            entrant->setPosition(above);
            entrant->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
            entrant->AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
            break;
        }
        journal.emplace(*world);
        Push(*entrant, {0, -0.05f, 0}, 40, [&] { return victim && victim->isDead; });
        Frames(1);
        if (victim) {
            EXPECT_EQ(victim->isDead, c.kills || c.entrant == Entrant::DeadEnemy);
        }
        int sawKills = 0;
        for (const Decision& d : journal->entries()) sawKills += d.IsDeath() && d.cause == "saw" ? 1 : 0;
        EXPECT_EQ(sawKills, c.kills ? 1 : 0);
        EXPECT_EQ(toilet->isDead, c.ownerDead) << "the zone never kills its own toilet";
    }
}

// A body that goes across the saw between two physics steps (an attack, a fast flight) is never
// seen entering the trigger: the zone's own check of what its shape crossed kills it.
TEST_F(SawZoneRoom, KillsAHeroThatCrossesTheSawBetweenTwoSteps) {
    struct Case {
        const char* name;
        float offsetX;  // from the zone's centre, across the way down
        bool kills;
    };
    const Case cases[] = {
        {"straight through the saw", 0.0f, true},
        {"beside it, clear of the zone", 1.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        auto* toilet = SawToilet("SawToilet", {0, 3, 0});
        Frames(3);
        const Vector3 zone = ZoneOf(*toilet)->object().position();
        testsupport::JournalSince journal(*world);
        // His feet well above the zone, then, between two steps, well below it.
        Characters::Hero* victim = PlaceHero(zone + Vector3{c.offsetX, 1.5f, 0});
        StepPhysics();
        victim->object().setPosition(zone + Vector3{c.offsetX, -3.0f, 0});
        StepPhysics();
        StepPhysics();
        EXPECT_EQ(victim->isDead, c.kills);
        EXPECT_EQ(journal.Has(testsupport::HeroDead("saw")), c.kills);
        EXPECT_FALSE(toilet->isDead);
    }
}
