// Buttons and gates: every character entry toggles a button, whose state opens or closes its
// gate (plain, inverted, starting on), chains of two buttons, loops of links, and buttons linked
// to block kinds that do not react.
#include <gtest/gtest.h>

#include "BlocksFixture.h"
#include "blocks/BreakableBox.h"
#include "blocks/Button.h"
#include "blocks/Gate.h"
#include "blocks/Laser.h"
#include "platform/log.h"

using namespace blockstest;

namespace {

// Local to the button, so they hold wherever the pair is placed; a press lowers the cap by 0.1.
const Vector3 kCapRest{0, 0.14f, 0};
const Vector3 kCapPressed{0, 0.04f, 0};
const char* kButtonSound = "Audio/Button";

// Places button and gate pairs and compares a whole pair with the expected state. The expectations
// compare settled positions and scales, so a test must run enough frames for the movement to end
// before calling them.
class ButtonRoom : public BlockRoom {
protected:
    // Plain pointers into the world's objects, usable only while the placed root exists.
    struct Pair {
        engine::Object* root;
        Blocks::Button* button;
        Blocks::Gate* gate;
        engine::Object* cap;
    };
    // The lookups are not checked for null, so the template must keep the child names Button,
    // Gate, GateCollapse and Button/Cap.
    Pair PlacePair(Vector3 at) {
        engine::Object* root = Place("Blocks/ButtonGate", at);
        return {root, root->Find("Button")->GetComponent<Blocks::Button>(),
                root->Find("Gate")->GetComponent<Blocks::Gate>(), root->Find("Button/Cap")};
    }
    // Standing: solid, full height, at its place. Folded: passable, flat, at its collapse point.
    void ExpectGate(const Pair& p, bool standing) {
        // Read at each call, relative to nothing stored, so pairs placed at different spots need
        // no constants of their own.
        const Vector3 collapse = p.root->Find("GateCollapse")->position();
        EXPECT_EQ(p.gate->enable, standing);
        EXPECT_EQ(p.gate->collider()->enabled(), standing);
        EXPECT_NEAR(p.gate->object().localScale().y, standing ? 3.0f : 0.0f, 1e-3f);
        EXPECT_TRUE(Near(p.gate->object().position(), standing ? p.gate->initPosition() : collapse));
    }
    void ExpectButton(const Pair& p, bool on) {
        EXPECT_EQ(p.button->enable, on);
        EXPECT_TRUE(Near(p.cap->localPosition(), on ? kCapPressed : kCapRest));
    }
    // Walks a stand-in across the button of the pair at `at` (from 2 left of it to 2 right).
    void WalkAcross(engine::Object* who, Vector3 buttonAt, float direction = 1) {
        who->setPosition(buttonAt + Vector3{-2.0f * direction, 0, 0});
        Frames(2);
        Walk(who, {0.1f * direction, 0, 0}, 40);
    }
};

}  // namespace

// In the table the gate stands exactly when `enable` equals `positive`: an inverted button that is
// off (false, false) holds its gate up, and one that is on (true, false) folds it.
TEST_F(ButtonRoom, TheFirstStateTakesHoldBeforePlayAndEachCharacterEntryTogglesIt) {
    struct Case {
        const char* name;
        bool enable;
        bool positive;
        bool gateStandsAtStart;
    };
    const Case cases[] = {
        {"plain, off", false, true, false},
        {"plain, starting on", true, true, true},
        {"inverted, off", false, false, true},
        {"inverted, starting on", true, false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Played counts the whole audio log, so without this the sounds of earlier cases would be
        // added to this one's.
        engine::Audio::Of(w).clearLog();
        Pair p = PlacePair({x, 0, 0});
        // Both fields are set before the first frame runs, so the starting state is worked out
        // from them and not from the template's values.
        p.button->enable = c.enable;
        p.button->blockStatusPositive = c.positive;
        Seconds(0.5f);
        ExpectButton(p, c.enable);
        ExpectGate(p, c.gateStandsAtStart);
        EXPECT_EQ(Played(kButtonSound), 0) << "the first state is applied silently";

        // An enemy walks over the button and off again: one toggle.
        const Vector3 buttonAt = p.button->object().position();
        Characters::Enemy* enemy = MakeEnemy("Walker", buttonAt + Vector3{-2, 0, 0});
        WalkAcross(&enemy->object(), buttonAt);
        ExpectButton(p, !c.enable);
        ExpectGate(p, !c.gateStandsAtStart);
        EXPECT_EQ(Played(kButtonSound), 1);

        // The hero entering next toggles it back.
        engine::Object* hero = Body("HeroStandIn", "Player", buttonAt + Vector3{2, 0, 0});
        WalkAcross(hero, buttonAt, -1);
        ExpectButton(p, c.enable);
        ExpectGate(p, c.gateStandsAtStart);
        EXPECT_EQ(Played(kButtonSound), 2);

        w.Destroy(&enemy->object());
        w.Destroy(hero);
        // Earlier pairs stay in the world. A walk reaches only 2 units to either side of its
        // button, so 12 units keep the cases apart.
        x += 12;
    }
}

TEST_F(ButtonRoom, AnEnemyPatrollingOverAButtonTogglesItAtEveryPassAndProbsDoNot) {
    Pair p = PlacePair({});
    Seconds(0.5f);
    const Vector3 buttonAt = p.button->object().position();
    engine::Object* crate = Body("Crate", "Untagged", buttonAt + Vector3{-2, 0, 0});
    WalkAcross(crate, buttonAt);
    ExpectButton(p, false);
    EXPECT_EQ(Played(kButtonSound), 0) << "only characters press buttons";
    w.Destroy(crate);

    Characters::Enemy* enemy = MakeEnemy("Patrol", buttonAt + Vector3{-2, 0, 0});
    bool on = false;
    // The passes go right, left, right, giving on, off, on. Each one starts where the last one
    // ended, so the enemy is never moved across the button without walking.
    for (int pass = 0; pass < 3; ++pass) {
        WalkAcross(&enemy->object(), buttonAt, pass % 2 == 0 ? 1.0f : -1.0f);
        on = !on;
        ExpectButton(p, on);
        ExpectGate(p, on);
    }
    EXPECT_EQ(Played(kButtonSound), 3);
}

TEST_F(ButtonRoom, TheGateIsPassableForTheWholeFoldAndSolidFromTheFirstInstantBack) {
    Pair p = PlacePair({});
    p.button->enable = true;  // the gate stands
    Seconds(0.5f);
    ExpectGate(p, true);

    // Called on the gate itself, past the button, whose own `enable` stays true. The collider is
    // checked before any frame runs.
    p.gate->Disable();
    EXPECT_FALSE(p.gate->collider()->enabled()) << "off at once";
    // 11 frames are about 0.18 s. The collider is checked after each one, since a gate that became
    // solid partway would still look right at the end.
    for (int i = 0; i < 11; ++i) {
        Frames(1);
        EXPECT_FALSE(p.gate->collider()->enabled());
    }
    EXPECT_LT(p.gate->object().localScale().y, 0.1f);

    p.gate->Enable();
    EXPECT_TRUE(p.gate->collider()->enabled()) << "on at the first instant";
    EXPECT_LT(p.gate->object().localScale().y, 0.1f) << "while still folded";
    // After 3 frames, 0.05 s, the height must lie strictly between folded and full, which shows
    // that the gate grows gradually while its collider is already on.
    Frames(3);
    EXPECT_GT(p.gate->object().localScale().y, 0.1f);
    EXPECT_LT(p.gate->object().localScale().y, 3.0f);
    Seconds(0.3f);
    ExpectGate(p, true);
}

TEST_F(ButtonRoom, AButtonLinkedToAButtonSwitchesItsBlockAndCapWithoutItsSound) {
    Pair second = PlacePair({});
    Pair first = PlacePair({0, 0, 6});  // its own gate stays unlinked
    // Replaces the link to the first pair's own gate, so a press travels from the first button to
    // the second and from there to the second gate.
    first.button->block = engine::Ref<Blocks::Block>(second.button);
    first.root->Find("Gate")->SetActive(false);
    Seconds(0.5f);
    ExpectButton(first, false);
    ExpectButton(second, false);
    ExpectGate(second, false);

    // Created at the origin, where the second pair is, but WalkAcross moves it to the first
    // button's side before the next frame, so only the first button is walked over.
    Characters::Enemy* enemy = MakeEnemy("Walker", {});
    WalkAcross(&enemy->object(), first.button->object().position());
    ExpectButton(first, true);
    ExpectButton(second, true);
    ExpectGate(second, true);
    EXPECT_EQ(Played(kButtonSound), 1) << "only the pressed button sounds";
}

TEST_F(ButtonRoom, ALoopOfLinksIsRefusedByTheCheckAndCutInPlay) {
    Pair a = PlacePair({});
    Pair b = PlacePair({0, 0, 6});
    a.button->block = engine::Ref<Blocks::Block>(b.button);
    b.button->block = engine::Ref<Blocks::Block>(a.button);
    // The loop has to be found from either end, with a single error from each button.
    for (Pair* p : {&a, &b}) {
        engine::Validation v;
        p->button->Validate(v);
        ASSERT_EQ(v.errors.size(), 1u);
        EXPECT_NE(v.errors[0].find("loops back"), std::string::npos) << v.errors[0];
    }
    // A button linked to itself is the shortest loop.
    Pair self = PlacePair({0, 0, 12});
    self.button->block = engine::Ref<Blocks::Block>(self.button);
    engine::Validation v;
    self.button->Validate(v);
    EXPECT_EQ(v.errors.size(), 1u);

    // Opened after the Validate calls, so the lines it holds come from the frames played below.
    engine::LogCapture log;
    Seconds(0.3f);  // the starts switch around the loop
    Characters::Enemy* enemy = MakeEnemy("Walker", {});
    WalkAcross(&enemy->object(), a.button->object().position());
    // Reaching this line at all shows that the switching around the loop ends; the pressed button
    // still keeps its new state.
    EXPECT_TRUE(a.button->enable);
    EXPECT_TRUE(Logged(log, "loops back"));
}

// The linked block's `enable` must come through the press unchanged, and the kinds with behaviour
// of their own must carry on with it.
TEST_F(ButtonRoom, AButtonLinkedToAnotherBlockKindOnlyMovesItsCapAndSounds) {
    struct Case {
        const char* resource;
        const char* blockObject;  // "" for the root
    };
    const Case cases[] = {
        {"Blocks/Flame", ""},     {"Blocks/Saw", ""},          {"Blocks/Spikes", ""},
        {"Blocks/Laser", ""},     {"Blocks/BreakableBox", ""}, {"Blocks/WoodenBridge", ""},
    };
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        engine::Audio::Of(w).clearLog();
        Pair p = PlacePair({0, 0, z});
        p.root->Find("Gate")->SetActive(false);
        // Four units up, the block is out of reach of the walker, so a change in it could only
        // come through the link.
        engine::Object* target = Place(c.resource, {0, 4, z});
        auto* block = target->GetComponent<Blocks::Block>();
        ASSERT_NE(block, nullptr);
        // Applies to whichever kind has a Rigidbody on its root; with gravity on, such a block
        // would drop towards the button and the walker.
        if (auto* box = target->GetComponent<engine::Rigidbody>()) box->setUseGravity(false);
        p.button->block = engine::Ref<Blocks::Block>(block);
        const bool enableBefore = block->enable;
        Seconds(0.5f);
        Characters::Enemy* enemy = MakeEnemy("Walker", {});
        WalkAcross(&enemy->object(), p.button->object().position());
        ExpectButton(p, true);
        EXPECT_EQ(Played(kButtonSound), 1);
        EXPECT_EQ(block->enable, enableBefore);
        if (auto* laser = target->GetComponent<Blocks::Laser>()) {
            // Its own cycle goes on: on for the first 2 s, then off.
            EXPECT_TRUE(laser->active());
            // The laser has run 0.5 s of settling plus the 42 frames (0.7 s) of WalkAcross, so it
            // is 1.2 s old here. The remaining 0.9 s bring it to 2.1 s, just past the switch at 2
            // s. Changing the walk's length means changing the 42.
            Seconds(2.1f - 0.5f - 42 * kFrame);
            EXPECT_FALSE(laser->active());
        }
        if (auto* box = target->GetComponent<Blocks::BreakableBox>()) {
            EXPECT_FALSE(box->isKicked());
            // Breaking makes the box's shell kinematic, so a body that is not kinematic means the
            // box is still whole.
            EXPECT_FALSE(box->GetComponent<engine::Rigidbody>()->isKinematic());
        }
        w.Destroy(&enemy->object());
        w.Destroy(target);
        z += 8;
    }
}

TEST_F(ButtonRoom, TheShippedPairIsLinkedAndMissingLinksAreReported) {
    Pair p = PlacePair({});
    EXPECT_TRUE(ValidationErrors(*p.root).empty());
    // Cleared before the first frame, so the start of play also has to cope without the links, not
    // only the later press.
    p.button->block = nullptr;
    p.button->buttonImage = nullptr;
    p.gate->collapse = nullptr;
    auto errors = ValidationErrors(*p.root);
    // One error for each cleared link: two from the button and one from the gate.
    ASSERT_EQ(errors.size(), 3u);
    // Play still works without them: the cap and the gate's slide are skipped.
    Seconds(0.3f);
    Characters::Enemy* enemy = MakeEnemy("Walker", {});
    WalkAcross(&enemy->object(), p.button->object().position());
    EXPECT_TRUE(p.button->enable);
}
