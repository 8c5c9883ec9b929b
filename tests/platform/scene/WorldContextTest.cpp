// The per-world state store: one value per type and world, made at first use, still there for
// the destroy hooks of the world's objects, and gone with the world (latest made first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"

using namespace engine;

namespace {

struct Counter {
    int value = 0;
};

// Notes its own end into a journal outside the world.
struct Noted {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    ~Noted() {
        if (journal) journal->push_back(name);
    }
};
struct OtherNoted : Noted {};

// Reads the world's counter from its destroy hook.
class Reader final : public Component {
    ENGINE_COMPONENT(Reader)
public:
    int* seen = nullptr;
    void OnDestroy() override { *seen = world().Context<Counter>().value; }
};

}  // namespace

TEST(WorldContext, OneValuePerTypeAndWorldStartingFromItsDefaults) {
    World a;
    World b;
    a.Context<Counter>().value = 5;
    EXPECT_EQ(&a.Context<Counter>(), &a.Context<Counter>()) << "the same value on every use";
    EXPECT_EQ(a.Context<Counter>().value, 5);
    EXPECT_EQ(b.Context<Counter>().value, 0) << "another world never sees it";
    b.Context<Counter>().value = 7;
    EXPECT_EQ(a.Context<Counter>().value, 5);
    auto c = std::make_unique<World>();
    EXPECT_EQ(c->Context<Counter>().value, 0) << "a new world starts clean";
}

TEST(WorldContext, OutlivesTheObjectsAndGoesWithTheWorldLatestMadeFirst) {
    std::vector<std::string> journal;
    int seen = -1;
    {
        World w;
        w.Context<Counter>().value = 3;
        w.CreateObject("R")->AddComponent<Reader>()->seen = &seen;
        Noted& first = w.Context<Noted>();
        first.journal = &journal;
        first.name = "first";
        OtherNoted& second = w.Context<OtherNoted>();
        second.journal = &journal;
        second.name = "second";
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(seen, 3) << "the destroy hook read the world's value";
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "first"}));
}
