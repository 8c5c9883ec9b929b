// The physics components built from content: designer field names, links and attachment.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "app/Registration.h"
#include "platform/content.h"

using namespace physics_test;

// Builds a crate with two children from JSON and checks that field values reach the components,
// that each collider attaches to the right body and that the joint finds its partner. The
// component types are registered before BuildText, which reports problems through the errors list.
// A fixed step then builds the joint, and a clone shows that links inside a copy lead to the copy.
TEST(PhysicsContent, ComponentsLoadFromTheirDesignerFields) {
    Scene s;
    RegisterAllComponents(s.world.content().registry());
    const char* json = R"({
      "name": "Crate", "position": [0, 3, 0], "layer": "Wall",
      "components": [
        {"type": "Rigidbody", "mass": 2, "drag": 0.5, "freezeRotationZ": true, "continuousCollision": false},
        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 2, 1]}
      ],
      "children": [
        {"name": "Zone", "components": [{"type": "SphereCollider", "radius": 0.25, "isTrigger": true}]},
        {"name": "Arm", "position": [1, 0, 0], "components": [
          {"type": "Rigidbody", "useGravity": false},
          {"type": "CapsuleCollider", "radius": 0.1, "height": 0.5, "direction": 0},
          {"type": "Joint", "kind": "Ball", "connectedBody": ".", "anchor": [-0.5, 0, 0]}
        ]}
      ]
    })";
    std::vector<LoadError> errors;
    Object* crate = s.world.content().BuildText(json, "crate.json", nullptr, errors);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    ASSERT_NE(crate, nullptr);
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_EQ(body->mass(), 2.0f);
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_TRUE(body->freezeRotation(2));
    EXPECT_FALSE(body->continuousCollision());
    // The collider's centre adds to the object's height, 3 + 0.5 = 3.5, and the extents are half
    // of the size {1, 2, 1}.
    Bounds b = crate->GetComponent<BoxCollider>()->bounds();
    EXPECT_EQ(b.center, (Vector3{0, 3.5f, 0}));
    EXPECT_EQ(b.extents, (Vector3{0.5f, 1, 0.5f}));
    Object* zone = crate->Find("Zone");
    Object* arm = crate->Find("Arm");
    EXPECT_TRUE(zone->GetComponent<SphereCollider>()->isTrigger());
    // Zone has no body of its own, so its collider belongs to the parent's; Arm has one, which
    // comes before the crate's.
    EXPECT_EQ(zone->GetComponent<SphereCollider>()->attachedRigidbody(), body);
    EXPECT_EQ(arm->GetComponent<CapsuleCollider>()->attachedRigidbody(), arm->GetComponent<Rigidbody>());
    // Direction 0 lays the capsule along x, so its reach there is half the height of 0.5, not the
    // radius.
    EXPECT_EQ(arm->GetComponent<CapsuleCollider>()->bounds().extents.x, 0.25f);
    auto* joint = arm->GetComponent<Joint>();
    EXPECT_EQ(joint->kind, JointKind::Ball);
    EXPECT_EQ(joint->connectedBody.get(), body);
    s.step();
    EXPECT_TRUE(joint->built());
    // A clone is a body of its own, joined to its own crate.
    Object* copy = s.world.Instantiate(*crate, nullptr, {10, 3, 0}, Quaternion::identity());
    s.step();
    EXPECT_EQ(copy->Find("Arm")->GetComponent<Joint>()->connectedBody.get(), copy->GetComponent<Rigidbody>());
    EXPECT_TRUE(copy->Find("Arm")->GetComponent<Joint>()->built());
    EXPECT_EQ(s.world.content().registry().Has("Joint"), true);
}
