// The content check's rules for the toilet kinds: speeds above 0 and the links their routines
// need, each refused with the field that is wrong.
#include <functional>

#include "ToiletFixture.h"

using namespace toilettest;
using Characters::Toilet::FlyToiletEnemy;
using Characters::Toilet::SawToiletEnemy;

// Runs one component's own check at a time, so a row sees the errors of the component it returns
// and not those of its neighbours in the room.
class ToiletContentRoom : public ToiletRoom {
protected:
    static std::vector<std::string> Errors(const engine::Component& c) {
        engine::Validation v;
        c.Validate(v);
        return v.errors;
    }
};

TEST_F(ToiletContentRoom, ZeroSpeedsAndMissingLinksAreRefusedByField) {
    struct Case {
        const char* name;
        // Returns the component to check, which need not be the toilet: the kill zone rows return
        // the zone. The pointer is good only until the next Rebuild.
        std::function<const engine::Component*(ToiletContentRoom&)> build;
        const char* field;  // nullptr: no error
    };
    auto fly = [](ToiletContentRoom& r) { return r.FlyToilet("FlyToilet", {0, 3, 0}); };
    auto saw = [](ToiletContentRoom& r) { return r.SawToilet("SawToilet", {0, 3, 0}); };
    const Case cases[] = {
        {"a sound flying toilet", fly, nullptr},
        {"flying toilet: speed 0 (patrol and dive)", [&](ToiletContentRoom& r) {
             auto* t = fly(r);
             t->speed = 0;
             return t;
         }, "speed"},
        {"flying toilet: no chest", [&](ToiletContentRoom& r) {
             auto* t = fly(r);
             t->chest = nullptr;
             return t;
         }, "chest"},
        {"flying toilet: no explosion effect", [&](ToiletContentRoom& r) {
             auto* t = fly(r);
             t->explosionEffect = nullptr;
             return t;
         }, "explosionEffect"},
        {"flying toilet: no main prop", [&](ToiletContentRoom& r) {
             // The lid stays in props, so the main prop's link is the one thing missing.
             auto* t = fly(r);
             t->enemyWeapon = nullptr;
             return t;
         }, "enemyWeapon"},
        {"flying toilet: an empty prop entry", [&](ToiletContentRoom& r) {
             auto* t = fly(r);
             t->props.push_back(nullptr);
             return t;
         }, "props"},
        {"flying toilet: its body on a child object", [](ToiletContentRoom& r) {
             // The speed is passed only to reach the last argument, which moves the box to a child
             // while the rigidbody stays on the toilet.
             return r.FlyToilet("FlyToilet", {0, 3, 0}, 1.0f, true);
         }, "Collider"},
        {"a sound saw toilet", saw, nullptr},
        {"saw toilet: speed 0", [&](ToiletContentRoom& r) {
             auto* t = saw(r);
             t->speed = 0;
             return t;
         }, "speed"},
        {"saw toilet: no saw", [&](ToiletContentRoom& r) {
             auto* t = saw(r);
             t->enemyWeapon = nullptr;
             return t;
         }, "enemyWeapon"},
        {"saw toilet: a main prop that is no saw", [&](ToiletContentRoom& r) {
             auto* t = saw(r);
             // The link is set, so this row fails on the weapon's type and not on a null.
             t->enemyWeapon = t->helmet = r.world->CreateObject("Helmet", &t->object())
                                              ->AddComponent<Weapons::EnemyWeapon>();
             return t;
         }, "enemyWeapon"},
        {"saw toilet: no kill zone names it", [&](ToiletContentRoom& r) {
             auto* t = saw(r);
             // The zone still hangs under the saw; only its link back is cut. The toilet is
             // checked here, the zone itself in the next row but one.
             ZoneOf(*t)->enemy = nullptr;
             return t;
         }, "SawDeadZone"},
        {"kill zone: no toilet", [&](ToiletContentRoom& r) -> const engine::Component* {
             auto* zone = ZoneOf(*saw(r));
             zone->enemy = nullptr;
             return zone;
         }, "enemy"},
        {"kill zone: a solid collider", [&](ToiletContentRoom& r) -> const engine::Component* {
             auto* zone = ZoneOf(*saw(r));
             zone->object().GetComponent<engine::Collider>()->setIsTrigger(false);
             return zone;
         }, "Collider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh room, as the builders reuse the same object names.
        Rebuild();
        const std::vector<std::string> errors = Errors(*c.build(*this));
        if (!c.field) {
            // The message is evaluated only on failure, when there is a first error to read.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        // Exactly one error: a second would mean that the broken field upsets another rule too. A
        // failure here ends the whole test, later rows included.
        ASSERT_EQ(errors.size(), 1u) << errors.front();
        // The colons on both sides make the whole field name match: ": enemy: " is not found in ":
        // enemyWeapon: ".
        EXPECT_NE(errors.front().find(std::string(": ") + c.field + ": "), std::string::npos) << errors.front();
    }
}
