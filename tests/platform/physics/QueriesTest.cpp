// Ray and overlap queries, bounds and closest points.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/log.h"

using namespace physics_test;

namespace {

struct FaceCase {
    const char* name;
    Vector3 origin, dir;
    Vector3 normal;
    int axis;  // the coordinate that must lie on the face
    bool onMax;
};

float comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

// Rays onto each face of a block, some a hair from its edges: the point lies on the face
// exactly, so the side judged with a 0.001 margin never flips.
TEST(PhysicsQueries, HitsOnBoxFacesAreExact) {
    Scene s;
    Object* block = s.box("Block", {1.3f, 2.7f, 0.1f}, {2.2f, 1.4f, 3.0f});
    block->setLayer(8);
    const Bounds b = block->GetComponent<BoxCollider>()->bounds();
    const Vector3 lo = b.min(), hi = b.max();
    const FaceCase cases[] = {
        {"left", {-5, 2.9f, 0}, {1, 0, 0}, {-1, 0, 0}, 0, false},
        {"right", {9, 2.1f, 0.3f}, {-1, 0, 0}, {1, 0, 0}, 0, true},
        {"top", {1.0f, 9, 0}, {0, -1, 0}, {0, 1, 0}, 1, true},
        {"bottom", {1.0f, -4, 0}, {0, 1, 0}, {0, -1, 0}, 1, false},
        {"top a hair inside the right edge", {hi.x - 0.0009f, 9, 0}, {0, -1, 0}, {0, 1, 0}, 1, true},
        {"top just past the 0.001 margin", {hi.x - 0.0011f, 9, 0}, {0, -1, 0}, {0, 1, 0}, 1, true},
        {"right a hair below the top", {9, hi.y - 0.0005f, 0}, {-1, 0, 0}, {1, 0, 0}, 0, true},
        {"slanted onto the left face", {-3, 3.4f, 0.2f}, Vector3{1, -0.05f, 0.01f}.normalized(), {-1, 0, 0}, 0, false},
        {"front", {1, 2.5f, -8}, {0, 0, 1}, {0, 0, -1}, 2, false},
    };
    for (const FaceCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        RaycastHit hit;
        ASSERT_TRUE(s.physics->Raycast(fc.origin, fc.dir, hit, Physics::kInfinity, 1u << 8));
        EXPECT_EQ(hit.collider, block->GetComponent<BoxCollider>());
        EXPECT_EQ(comp(hit.point, fc.axis), fc.onMax ? comp(hi, fc.axis) : comp(lo, fc.axis));
        EXPECT_NEAR(hit.normal.x, fc.normal.x, 1e-6f);
        EXPECT_NEAR(hit.normal.y, fc.normal.y, 1e-6f);
        EXPECT_NEAR(hit.normal.z, fc.normal.z, 1e-6f);
        EXPECT_NEAR(hit.distance, Vector3::Distance(fc.origin, hit.point), 1e-4f);
        EXPECT_TRUE(b.Contains(hit.point));
    }
    // A rotated block: the point is on the slanted face (within float rounding).
    Object* tilted = s.box("Tilted", {0, -10, 0}, {2, 2, 2});
    tilted->setRotation(Quaternion::Euler(0, 0, 45));
    RaycastHit hit;
    ASSERT_TRUE(s.physics->Raycast({0, -5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, tilted->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, -10 + std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-5f);
}

TEST(PhysicsQueries, RayRulesInsideZeroLengthMasksAndTriggers) {
    Scene s;
    Object* near = s.box("Near", {0, 0, 0}, {2, 2, 2});
    Object* far = s.box("Far", {10, 0, 0}, {2, 2, 2});
    Object* trig = s.box("Trig", {5, 0, 0}, {1, 1, 1}, Body::None, true);
    Object* ignored = s.box("Ignored", {7, 0, 0}, {1, 1, 1});
    ignored->setLayer(LayerTable::kIgnoreRaycast);
    RaycastHit hit;

    // From inside Near: Near is not hit; the trigger is the first thing in front.
    ASSERT_TRUE(s.physics->Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(&hit.collider->object(), trig);
    EXPECT_FLOAT_EQ(hit.point.x, 4.5f);
    // On Near's surface: pointing out misses it, pointing in hits it at distance 0.
    ASSERT_TRUE(s.physics->Raycast({1, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(&hit.collider->object(), trig);
    ASSERT_TRUE(s.physics->Raycast({1, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(&hit.collider->object(), near);
    EXPECT_EQ(hit.distance, 0.0f);
    // Zero and non-finite directions hit nothing; a short ray stops short.
    EXPECT_FALSE(s.physics->Raycast({-5, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(s.physics->Raycast({-5, 0, 0}, {NAN, 1, 0}, hit));
    EXPECT_FALSE(s.physics->Raycast({-5, 0, 0}, {1, 0, 0}, hit, 3.9f));
    EXPECT_TRUE(s.physics->Raycast({-5, 0, 0}, {1, 0, 0}, hit, 4.0f));

    // All hits, nearest first; the ignore-raycast layer only with an explicit mask.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->object().name());
        return out;
    };
    EXPECT_EQ(names(s.physics->RaycastAll({-5, 0, 0}, {1, 0, 0}, 100)),
              (std::vector<std::string>{"Near", "Trig", "Far"}));
    EXPECT_EQ(names(s.physics->RaycastAll({-5, 0, 0}, {1, 0, 0}, 100, Physics::AllLayers)),
              (std::vector<std::string>{"Near", "Trig", "Ignored", "Far"}));
    EXPECT_EQ(names(s.physics->RaycastAll({-5, 0, 0}, {1, 0, 0}, 12)), (std::vector<std::string>{"Near", "Trig"}));

    // Changes are seen at once: disabled, moved to another layer.
    trig->GetComponent<BoxCollider>()->setEnabled(false);
    far->setLayer(8);
    EXPECT_EQ(names(s.physics->RaycastAll({-5, 0, 0}, {1, 0, 0}, 100, ~(1u << 8))),
              (std::vector<std::string>{"Near", "Ignored"}));
}

TEST(PhysicsQueries, SpheresCapsulesAndScaleAreHitWhereTheyAre) {
    Scene s;
    Object* ball = s.sphere("Ball", {0, 0, 5}, 0.5f);
    ball->setLocalScale({2, 2, 2});  // radius 1 in the world
    Object* pill = s.world.CreateObject("Pill");
    pill->setPosition({0, 0, 10});
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->setRadius(0.5f);
    cap->setHeight(3.0f);
    cap->setDirection(0);  // along x
    RaycastHit hit;
    ASSERT_TRUE(s.physics->Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    // The capsule's cap end, along x, and its side.
    ASSERT_TRUE(s.physics->Raycast({5, 0, 10}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-5f);
    ASSERT_TRUE(s.physics->Raycast({0.7f, 5, 10}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    EXPECT_EQ(hit.collider, cap);

    // Bounds are the shapes' exact boxes; closest points lie on the shapes.
    Bounds bb = cap->bounds();
    EXPECT_NEAR(bb.extents.x, 1.5f, 1e-6f);
    EXPECT_NEAR(bb.extents.y, 0.5f, 1e-6f);
    Bounds sb = ball->GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(sb.extents.x, 1.0f, 1e-6f);
    Vector3 cp = ball->GetComponent<SphereCollider>()->ClosestPoint({0, 3, 5});
    EXPECT_NEAR(cp.y, 1.0f, 1e-5f);
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->ClosestPoint({0.1f, 0, 5}), (Vector3{0.1f, 0, 5}));
    EXPECT_EQ(sb.ClosestPoint({0, 3, 5}), (Vector3{0, 1, 5}));
}

TEST(PhysicsQueries, OverlapSphereFindsSolidsAndTriggersInJoinOrder) {
    Scene s;
    s.box("A", {0, 0, 0}, {1, 1, 1});
    s.box("B", {1.4f, 0, 0}, {1, 1, 1}, Body::None, true);
    s.box("C", {3, 0, 0}, {1, 1, 1});
    Object* d = s.sphere("D", {-1.2f, 0, 0}, 0.5f, Body::Dynamic);
    d->setLayer(8);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->object().name());
        return out;
    };
    EXPECT_EQ(names(s.physics->OverlapSphere({0.5f, 0, 0}, 0.5f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(s.physics->OverlapSphere({0, 0, 0}, 0.71f)), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(names(s.physics->OverlapSphere({0, 0, 0}, 0.71f, ~(1u << 8))), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(s.physics->OverlapSphere({0, 10, 0}, 1).empty());
}

// Scale 0 and NaN never reach Bullet: logged once, left out, back when sound again.
TEST(PhysicsQueries, DegenerateCollidersAreLoggedOnceAndLeftOut) {
    LogCapture log;
    Scene s;
    s.floor();
    // Flat in the data: scaled so before its collider joins.
    Object* flat = s.world.CreateObject("Flat");
    flat->setPosition({0, 3, 0});
    flat->setLocalScale({1, 0, 1});
    flat->AddComponent<Rigidbody>();
    flat->AddComponent<BoxCollider>();
    Object* lost = s.box("Lost", {5, 3, 0}, {1, 1, 1});
    lost->setPosition({5, NAN, 0});
    Object* shrunk = s.box("Shrunk", {-5, 3, 0}, {1, 1, 1});
    shrunk->setLocalScale({0, 0, 0});  // shrunk away on purpose: silent
    s.frames(30);
    auto lines = [&](const std::string& part) {
        int n = 0;
        for (const LogLine& l : log.lines()) n += l.text.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(lines("'Flat' has a zero scale"), 1);
    EXPECT_EQ(lines("'Lost' has a zero scale"), 1);
    EXPECT_EQ(lines("'Shrunk'"), 0);
    RaycastHit hit;
    EXPECT_FALSE(s.physics->Raycast({-5, 10, 0}, {0, -1, 0}, hit, 8.0f)) << "a shrunk collider is left out";
    EXPECT_FALSE(s.physics->Raycast({5, 10, 0}, {0, -1, 0}, hit, 8.0f));
    EXPECT_FALSE(s.physics->Raycast({0, 10, 0}, {0, -1, 0}, hit, 9.0f));
    lost->setPosition({5, 3, 0});
    s.frames(1);
    ASSERT_TRUE(s.physics->Raycast({5, 10, 0}, {0, -1, 0}, hit, 8.0f));
    EXPECT_EQ(&hit.collider->object(), lost);
    EXPECT_TRUE(flat->position().isFinite());

    // Flattened after it had a shape: an animation folding it away, left out without a word
    // until it has depth again; a placement that stops being finite is still a fault.
    Object* gate = s.box("Gate", {10, 3, 0}, {1, 1, 1});
    gate->setLocalScale({1, 0, 1});
    s.frames(2);
    EXPECT_EQ(lines("'Gate'"), 0);
    EXPECT_FALSE(s.physics->Raycast({10, 10, 0}, {0, -1, 0}, hit, 8.0f)) << "a folded collider is left out";
    gate->setLocalScale({1, 0.5f, 1});
    s.frames(1);
    ASSERT_TRUE(s.physics->Raycast({10, 10, 0}, {0, -1, 0}, hit, 8.0f));
    EXPECT_EQ(&hit.collider->object(), gate);
    gate->setPosition({10, NAN, 0});
    s.frames(1);
    EXPECT_EQ(lines("'Gate' has a zero scale"), 1);
}

// Shape against shape: exact faces and sharp box corners, round capsules and spheres, a shift of
// the first shape, and the capsule query that finds what a thin beam crosses.
TEST(PhysicsQueries, ShapesTouchByTheirExactOutlines) {
    Scene s;
    Collider* block = s.box("Block", {0, 0, 0}, {2, 2, 2})->GetComponent<Collider>();
    Collider* ball = s.sphere("Ball", {0, 3, 0}, 0.5f)->GetComponent<Collider>();
    Object* pill = s.world.CreateObject("Pill");
    pill->setPosition({5, 0, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.2f);
    capsule->setHeight(1.2f);
    struct Case {
        const char* name;
        Collider* a;
        Vector3 shift;
        Collider* b;
        bool touch;
    };
    const Case cases[] = {
        {"ball above the block", ball, {}, block, false},
        {"ball resting on its top", ball, {0, -1.5f, 0}, block, true},
        {"ball a hair above it", ball, {0, -1.49f, 0}, block, false},
        // By the corner a sphere of 0.5 at distance 0.5 * sqrt(2) + a hair misses the sharp box.
        {"ball off the corner", ball, {1 + 0.36f, -2 + 0.36f, 0}, block, false},
        {"ball on the corner", ball, {1 + 0.35f, -2 + 0.35f, 0}, block, true},
        {"pill far away", capsule, {}, block, false},
        {"pill against the right face", capsule, {-3.8f, 0, 0}, block, true},
        {"pill 0.01 off the right face", capsule, {-3.79f, 0, 0}, block, false},
        {"pill inside the block", capsule, {-5, 0, 0}, block, true},
        {"pill's round end on the ball", capsule, {-5, 1.9f, 0}, ball, true},
        {"pill's round end under the ball", capsule, {-5, 1.85f, 0}, ball, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.physics->Touches(*c.a, c.shift, *c.b), c.touch);
    }
    // A thin beam from under the block to above the ball: both, and not the pill beside them.
    const CapsuleShape beam{{0, -3, 0}, {0, 6, 0}, 0.05f};
    EXPECT_EQ(s.physics->OverlapCapsule(beam), (std::vector<Collider*>{block, ball}));
    EXPECT_TRUE(s.physics->Touches(*capsule, {-5, 0, 0}, beam)) << "a body the beam starts inside";
    EXPECT_FALSE(s.physics->Touches(*capsule, {-4.7f, 0, 0}, beam));
}

TEST(PhysicsQueries, ABodyKnowsWhereItStoodBeforeTheLastFramesSteps) {
    Scene s;
    s.floor();
    s.world.time().fixedDeltaTime = kFrame;
    Object* mover = s.box("Mover", {0, 2, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    Object* faller = s.box("Faller", {3, 5, 0}, {1, 1, 1}, Body::Dynamic);
    auto* moverBody = mover->GetComponent<Rigidbody>();
    auto* fallerBody = faller->GetComponent<Rigidbody>();
    EXPECT_EQ(moverBody->positionBeforeLastSteps(), (Vector3{0, 2, 0})) << "before any step: where it is";
    s.world.Frame(kFrame);
    const Vector3 fellFrom = faller->position();
    mover->setPosition({1, 2, 0});  // moved by code between two frames' steps
    s.world.Frame(kFrame);
    EXPECT_EQ(moverBody->positionBeforeLastSteps(), (Vector3{0, 2, 0}));
    EXPECT_EQ(fallerBody->positionBeforeLastSteps(), fellFrom);
    EXPECT_LT(faller->position().y, fellFrom.y);
    // A frame with three steps: the way spans all three.
    const Vector3 before = faller->position();
    s.world.Frame(3 * kFrame);
    EXPECT_EQ(fallerBody->positionBeforeLastSteps(), before);
    EXPECT_EQ(moverBody->positionBeforeLastSteps(), (Vector3{1, 2, 0}));
    // A frame with no step (time stopped) changes nothing.
    s.world.time().timeScale = 0;
    mover->setPosition({2, 2, 0});
    s.world.Frame(kFrame);
    EXPECT_EQ(moverBody->positionBeforeLastSteps(), (Vector3{1, 2, 0}));
}

TEST(PhysicsQueries, APushOutIsTheShortestWayClear) {
    Scene s;
    Collider* block = s.box("Block", {0, 0, 0}, {2, 2, 2})->GetComponent<Collider>();
    Object* pill = s.world.CreateObject("Pill");
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.2f);
    capsule->setHeight(1.2f);
    struct Case {
        const char* name;
        Vector3 at;
        std::optional<Vector3> out;  // the expected way clear
    };
    const Case cases[] = {
        {"apart", {2, 0, 0}, std::nullopt},
        {"just touching is not pressed in", {1.2f, 0, 0}, std::nullopt},
        {"its round side in the right face", {1.1f, 0, 0}, Vector3{0.1f, 0, 0}},
        {"its core in the right face", {0.9f, 0, 0}, Vector3{0.3f, 0, 0}},
        {"its lower end in the top", {0.3f, 1.5f, 0}, Vector3{0, 0.1f, 0}},
        {"deep below the bottom face", {0, -1.4f, 0}, Vector3{0, -0.2f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pill->setPosition(c.at);
        const std::optional<Vector3> out = s.physics->PushOut(*capsule, *block);
        ASSERT_EQ(out.has_value(), c.out.has_value());
        if (!out) continue;
        EXPECT_NEAR((*out - *c.out).magnitude(), 0, 2e-3f);
        EXPECT_FALSE(s.physics->Touches(*capsule, *out + out->normalized() * 1e-3f, *block)) << "clear after it";
    }
}
