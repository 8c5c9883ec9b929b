// The rig gallery scene: every shipped rig loads, stands on its shelf on its own body and cycles
// through its states.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/Registration.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"

using namespace engine;

// Builds the gallery scene from the shipped content, runs it for 330 frames (5.5 s) and compares
// the twelve previews with how they began: each must have shown two states or more and moved at
// most 0.1 in height. Components are registered and the content root is set before the scene is
// built. The log capture also starts before the build, so an error logged while loading fails the
// test like one from a frame.
TEST(RigGallery, EveryRigStandsOnItsShelfAndCyclesItsStates) {
    World w;
    RegisterAllComponents(w.content().registry());
    w.content().setRoot(TETHER_CONTENT_DIR);
    w.AddSystem<Physics>(w);
    LogCapture log;
    std::vector<LoadError> errors;
    Object* scene = w.content().BuildFile(std::filesystem::path(TETHER_CONTENT_DIR) / "scenes/RigGallery.json",
                                          nullptr, errors);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    auto previews = scene->GetComponentsInChildren<AnimatorPreview>();
    ASSERT_EQ(previews.size(), 12u);
    std::vector<float> startY;
    for (auto* p : previews) startY.push_back(p->object().position().y);
    for (int i = 0; i < 330; ++i) w.Frame(1.0f / 60.0f);
    for (size_t i = 0; i < previews.size(); ++i) {
        SCOPED_TRACE(previews[i]->object().name());
        EXPECT_GE(previews[i]->statesShown(), 2);
        EXPECT_NEAR(previews[i]->object().position().y, startY[i], 0.1f) << "stands on the shelf";
    }
    for (auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}
