#include <gtest/gtest.h>

#include "platform/world.h"

TEST(Scene, Smoke) {
    engine::World w;
    auto* o = w.CreateObject("A");
    EXPECT_TRUE(o->activeInHierarchy());
}
