// The service singletons: found or created on first use, kept across scene loads, duplicates
// destroy themselves, and a destroyed instance is replaced by the next access.
#include <gtest/gtest.h>

#include "core/flow/FlowFixture.h"
#include "services/AnalyticsController.h"

TEST(SingletonComponent, FirstAccessCreatesAnObjectNamedAfterTheClassKeptAcrossLoads) {
    engine::World w;
    // Must precede the first Instance call, which creates the object. It also shows that asking
    // whether an instance exists does not create one.
    ASSERT_FALSE(AnalyticsController::IsInstanceExisting(w));
    AnalyticsController& a = AnalyticsController::Instance(w);
    EXPECT_TRUE(AnalyticsController::IsInstanceExisting(w));
    EXPECT_EQ(a.object().name(), "AnalyticsController");
    EXPECT_TRUE(a.object().dontDestroyOnLoadFlag());
    EXPECT_EQ(&AnalyticsController::Instance(w), &a);
    w.DestroySceneRoots();
    // Destruction is completed by a frame, so the survival check means something only after it.
    w.Frame(flowtest::kFrame);
    EXPECT_EQ(&AnalyticsController::Instance(w), &a) << "it survives the load of another scene";
}

TEST(SingletonComponent, ALaterDuplicateDestroysItsWholeObject) {
    engine::World w;
    AnalyticsController& first = AnalyticsController::Instance(w);
    engine::Object* other = w.CreateObject("Other");
    // A Ref turns false once its object is gone, whereas the raw pointer could no longer be used.
    // It is taken before the duplicate is added.
    engine::Ref<engine::Object> otherRef(other);
    // An unrelated component on the same object, so that the test covers removal of the whole
    // object and not just of the duplicate component.
    other->AddComponent<Panels::Panel>();
    other->AddComponent<AnalyticsController>();
    w.Frame(flowtest::kFrame);
    EXPECT_FALSE(otherRef) << "the duplicate's object went with everything on it";
    EXPECT_EQ(&AnalyticsController::Instance(w), &first);
}

TEST(SingletonComponent, AfterItsObjectIsDestroyedTheNextAccessFindsOrCreatesAnother) {
    engine::World w;
    engine::Ref<AnalyticsController> first(&AnalyticsController::Instance(w));
    w.Destroy(&first->object());
    w.Frame(flowtest::kFrame);
    EXPECT_FALSE(AnalyticsController::IsInstanceExisting(w));
    // One placed in a scene is found rather than a new one made.
    engine::Object* placed = w.CreateObject("Placed");
    auto* inScene = placed->AddComponent<AnalyticsController>();
    // The lookup goes by component and not by object name: the object is called "Placed" and is
    // still found.
    EXPECT_EQ(&AnalyticsController::Instance(w), inScene);
    EXPECT_TRUE(AnalyticsController::IsInstanceExisting(w));
    w.Destroy(placed);
    w.Frame(flowtest::kFrame);
    AnalyticsController& third = AnalyticsController::Instance(w);
    EXPECT_EQ(third.object().name(), "AnalyticsController") << "none left in the scenes: a new one is made";
}

TEST(SingletonComponent, AnInstanceWhoseKeepFlagIsClearedGoesWithItsScene) {
    engine::World w;
    engine::Object* placed = w.CreateObject("Placed");
    // The object is inactive while the component is added, so the keep flag can be cleared before
    // activation. When SetActive(true) follows, the component starts with the flag already false
    // and leaves the object unmarked.
    placed->SetActive(false);
    auto* a = placed->AddComponent<AnalyticsController>();
    a->dontDestroyOnLoad = false;
    placed->SetActive(true);
    EXPECT_EQ(&AnalyticsController::Instance(w), a);
    EXPECT_FALSE(placed->dontDestroyOnLoadFlag());
    engine::Ref<AnalyticsController> ref(a);
    // The same call that spared the kept instance in the first test takes this one, because its
    // object is an ordinary scene root.
    w.DestroySceneRoots();
    w.Frame(flowtest::kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(AnalyticsController::IsInstanceExisting(w));
}
