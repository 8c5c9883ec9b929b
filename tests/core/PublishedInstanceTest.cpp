/*
 * Checks how a world's published instance is chosen, replaced and cleared, using small components
 * made for the purpose. A component publishes itself from Awake, under its own class and
 * optionally under an interface, and its instanceRule settles which of two claimants is kept.
 * Install bypasses that rule and sets one entry directly. Entries belong to a world, and a
 * destroyed instance reads as null once the frame has run.
 */
#include <gtest/gtest.h>

#include "core/PublishedInstance.h"
#include "platform/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A plain interface, not a component, so it can be published only through a component that
// implements it. The returned number tells which implementation answered.
struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greeting() const = 0;
};

class FirstOne final : public engine::Component, public Greeter {
    ENGINE_COMPONENT(FirstOne)
public:
    static constexpr InstanceRule instanceRule = InstanceRule::FirstWins;
    // One call publishes the object both as FirstOne and as Greeter, and FirstOne's rule governs
    // both entries.
    void Awake() override { PublishInstance<Greeter>(*this); }
    int Greeting() const override { return 1; }
};

class LastOne final : public engine::Component {
    ENGINE_COMPONENT(LastOne)
public:
    static constexpr InstanceRule instanceRule = InstanceRule::LastWins;
    void Awake() override { PublishInstance(*this); }
};

// Has no rule and does not publish itself, so adding it changes no entry until Install is called.
class StandIn final : public engine::Component, public Greeter {
    ENGINE_COMPONENT(StandIn)
public:
    int Greeting() const override { return 7; }
};

}  // namespace

TEST(PublishedInstance, EachRuleDecidesWhichOfTwoInstancesStaysAndADestroyedOneReadsAsNone) {
    engine::World w;
    auto* first = w.CreateObject("A")->AddComponent<FirstOne>();
    auto* second = w.CreateObject("B")->AddComponent<FirstOne>();
    auto* early = w.CreateObject("C")->AddComponent<LastOne>();
    auto* late = w.CreateObject("D")->AddComponent<LastOne>();
    EXPECT_EQ(PublishedInstance<FirstOne>::Get(w), first);
    EXPECT_EQ(PublishedInstance<Greeter>::Get(w), static_cast<Greeter*>(first)) << "the interface follows the owner's rule";
    EXPECT_EQ(PublishedInstance<LastOne>::Get(w), late);

    // Destroy takes effect when the frame runs, so the pointers stay readable up to that point and
    // the entries still return them.
    w.Destroy(&first->object());
    w.Destroy(&late->object());
    EXPECT_EQ(PublishedInstance<FirstOne>::Get(w), first) << "until the frame ends the object is still there";
    w.Frame(kFrame);
    EXPECT_EQ(PublishedInstance<FirstOne>::Get(w), nullptr);
    EXPECT_EQ(PublishedInstance<Greeter>::Get(w), nullptr);
    EXPECT_EQ(PublishedInstance<LastOne>::Get(w), nullptr) << "the replaced one does not come back";

    // The entry was empty although second had once claimed it: losing at Awake is final, and a
    // newly added component has to fill the gap.
    auto* third = w.CreateObject("E")->AddComponent<FirstOne>();
    EXPECT_EQ(PublishedInstance<FirstOne>::Get(w), third) << "with none live, the next one is the first";
    EXPECT_NE(third, second);
    (void)early;
}

TEST(PublishedInstance, AnInstalledStandInWinsOverTheRuleAndWorldsShareNothing) {
    engine::World w;
    engine::World other;
    auto* real = w.CreateObject("Real")->AddComponent<FirstOne>();
    auto* stand = w.CreateObject("Stand")->AddComponent<StandIn>();
    PublishedInstance<Greeter>::Install(w, stand);
    ASSERT_NE(PublishedInstance<Greeter>::Get(w), nullptr);
    EXPECT_EQ(PublishedInstance<Greeter>::Get(w)->Greeting(), 7);
    EXPECT_EQ(PublishedInstance<FirstOne>::Get(w), real);
    EXPECT_EQ(PublishedInstance<Greeter>::Get(other), nullptr);
    EXPECT_EQ(PublishedInstance<FirstOne>::Get(other), nullptr);

    // Installing null empties the Greeter entry. The real FirstOne is still there but is not put
    // back, because it publishes in Awake, which has already run.
    PublishedInstance<Greeter>::Install(w, nullptr);
    EXPECT_EQ(PublishedInstance<Greeter>::Get(w), nullptr);
    w.Destroy(&stand->object());
    w.Frame(kFrame);
    EXPECT_EQ(PublishedInstance<Greeter>::Get(w), nullptr);
}
