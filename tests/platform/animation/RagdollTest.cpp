// The shipped rigs as ragdolls: kinematic bones that follow the animation while alive, dynamic
// bones that fall once the ragdoll takes over, and a torn joint that lets its limb go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Loads shipped rigs into a world with physics and switches them from animated to ragdoll by hand.
// Figure does the setup and offers bone lookup, the list of bone bodies and the switch itself. The
// tests let the animation run first, throw the switch, run a second of frames and measure how far
// bones have moved. The last test runs no frames: it reads the loaded rigs and checks that joints,
// bodies and colliders are where tearing a limb off needs them.
constexpr float kFrame = 1.0f / 60.0f;

struct Figure {
    World world;
    Object* root = nullptr;
    Animator* animator = nullptr;

    explicit Figure(const char* rig, float roll = 0) {
        RegisterAllComponents(world.content().registry());
        world.content().setRoot(TETHER_CONTENT_DIR);
        world.AddSystem<Physics>(world);
        Object* t = world.content().Load(rig);
        EXPECT_NE(t, nullptr) << rig;
        // Leaves root null when the rig does not load. A constructor cannot use ASSERT to stop the
        // test, so each test checks root right after making a Figure, before calling the other
        // methods, which use it unchecked.
        if (!t) return;
        root = world.Instantiate(*t, nullptr, {0, 5, 0}, Quaternion::Euler(0, 0, roll));
        // The figure's own body stands still in mid-air, so only its bones can move.
        root->GetComponent<Rigidbody>()->setIsKinematic(true);
        animator = root->GetComponent<Animator>();
    }
    // Gives the first bone whose whole name matches, prefix included, or null. The visitor returns
    // false once it has a match, which ends the walk.
    Object* bone(const std::string& name) const {
        Object* found = nullptr;
        root->visitDepthFirst(true, [&](const Object& o) {
            if (o.name() == name) found = const_cast<Object*>(&o);
            return found == nullptr;
        });
        return found;
    }
    // Every body below the figure's own: the ragdoll's bones.
    std::vector<Rigidbody*> boneBodies() const {
        std::vector<Rigidbody*> out;
        for (auto* b : root->GetComponentsInChildren<Rigidbody>(true))
            if (&b->object() != root) out.push_back(b);
        return out;
    }
    // What the character's ragdoll switch does to the rig.
    void ragdollOn() {
        // The animator goes off first, so that it no longer writes poses over the bones that
        // physics is about to move.
        animator->setEnabled(false);
        // The figure's own collider surrounds the bones; left on, it could push against their
        // colliders, which are switched on next.
        root->GetComponent<Collider>()->setEnabled(false);
        for (auto* b : boneBodies()) {
            b->setIsKinematic(false);
            b->object().GetComponent<Collider>()->setEnabled(true);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
};

}  // namespace

TEST(Ragdoll, BonesFollowTheAnimationWhileAliveAndFallAfterTheSwitch) {
    for (const char* rig : {"Characters/Rigs/BatonEnemy", "Characters/Rigs/ShieldEnemy",
                            "Characters/Rigs/ArmToiletEnemy", "Characters/Rigs/BruteEnemy"}) {
        SCOPED_TRACE(rig);
        Figure f(rig);
        ASSERT_NE(f.root, nullptr);
        // Collected once and reused after the switch, so the same bodies are compared before and
        // after.
        auto bodies = f.boneBodies();
        ASSERT_GE(bodies.size(), 7u);
        for (auto* b : bodies) {
            EXPECT_TRUE(b->isKinematic()) << b->object().name();
            EXPECT_FALSE(b->object().GetComponent<Collider>()->enabled()) << b->object().name();
        }
        f.frames(30);
        // Takes the first bone body in the list as the pelvis, so the rig's hierarchy must put it
        // ahead of the others.
        Object* pelvis = bodies.front() ? &bodies.front()->object() : nullptr;
        ASSERT_NE(pelvis, nullptr);
        float aliveY = pelvis->position().y;
        // The figure was placed at height 5 and its pelvis sits above its origin; a bone that was
        // already falling would drop below that.
        EXPECT_GT(aliveY, 5.0f) << "the pelvis stays where the animation holds it";
        EXPECT_TRUE(f.animator->isActiveAndEnabled());

        f.ragdollOn();
        f.frames(60);
        for (auto* b : bodies) EXPECT_FALSE(b->isKinematic());
        // With gravity near 9.8 a second of free fall covers about 4.9, so asking for 2 leaves
        // ample room.
        EXPECT_LT(pelvis->position().y, aliveY - 2.0f) << "a second of free fall";
    }
}

// Each limb is run twice, with its joint kept and with it destroyed. The joined run shows that the
// joint is what holds the limb, so the fall in the torn run can be put down to its loss.
TEST(Ragdoll, ATornJointLetsItsLimbFallFree) {
    struct Row {
        const char* rig;
        const char* limb;
        const char* parent;
        float roll;  // a head rests on its torso when torn off: the figure hangs upside down for it
    };
    const Row rows[] = {
        {"Characters/Rigs/BatonEnemy", "valdric_3D_rig:Shoulder_L", "valdric_3D_rig:Chest_M", 0},
        {"Characters/Rigs/BatonEnemy", "valdric_3D_rig:Hip_R", "valdric_3D_rig:Root_M", 0},
        {"Characters/Rigs/ShieldEnemy", "Head_M", "Chest_M", 180},
        {"Characters/Rigs/SawToiletEnemy", "morvath_3D_rig:Shoulder_R", "morvath_3D_rig:Spine1_M", 0},
    };
    for (const Row& row : rows)
        for (bool tear : {false, true}) {
            SCOPED_TRACE(std::string(row.rig) + " " + row.limb + (tear ? " torn" : " joined"));
            Figure f(row.rig, row.roll);
            ASSERT_NE(f.root, nullptr);
            Object* limb = f.bone(row.limb);
            Object* parent = f.bone(row.parent);
            ASSERT_NE(limb, nullptr);
            ASSERT_NE(parent, nullptr);
            // Lets the animation pose the bones before the switch, so the distance measured below
            // is that of a living pose.
            f.frames(2);
            // Makes all bones dynamic; the loop after it turns the rest of the body kinematic
            // again, so the parent bone is a fixed point to measure from.
            f.ragdollOn();
            // Everything but the limb (and what hangs on it) is held in place.
            for (auto* b : f.boneBodies())
                if (&b->object() != limb && !b->object().IsChildOf(limb)) b->setIsKinematic(true);
            auto* joint = limb->GetComponent<Joint>();
            ASSERT_NE(joint, nullptr) << "a tearable bone carries a joint to its parent bone";
            EXPECT_EQ(joint->connectedBody.get(), parent->GetComponent<Rigidbody>());
            // Measured before the joint is destroyed and before any frame moves the limb.
            float rest = Vector3::Distance(limb->position(), parent->position());
            // Removes the joint alone; the limb keeps its body and collider and falls as a loose
            // object.
            if (tear) f.world.Destroy(joint);
            f.frames(60);
            float d = Vector3::Distance(limb->position(), parent->position());
            // The two bounds lie far apart: with a rest distance of 0.3, a torn limb must end more
            // than 2.3 away and a joined one less than 0.4.
            if (tear) EXPECT_GT(d, rest + 2.0f) << "the limb fell away";
            else EXPECT_LT(d, rest + 0.1f) << "the joint holds the limb";
        }
}

// Walks twelve kinds of rig against lists of bone names. The toilet kinds list no hips, and the
// prefixes differ between rigs, so a kind can share a list only if its names match exactly.
TEST(Ragdoll, EveryTearableBoneOfAKindCarriesAJointToItsParentBone) {
    const std::vector<std::string> human = {"valdric_3D_rig:Shoulder_L", "valdric_3D_rig:Shoulder_R",
                                            "valdric_3D_rig:Head_M", "valdric_3D_rig:Hip_L",
                                            "valdric_3D_rig:Hip_R"};
    const std::vector<std::string> shield = {"Shoulder_L", "Shoulder_R", "Head_M", "Hip_L", "Hip_R"};
    const std::vector<std::string> toilet = {"morvath_3D_rig:Shoulder_L", "morvath_3D_rig:Shoulder_R",
                                             "morvath_3D_rig:Head_M"};
    const std::vector<std::string> tutorialToilet = {"valdric_3D_rig:Shoulder_L", "valdric_3D_rig:Shoulder_R",
                                                     "valdric_3D_rig:Head_M"};
    struct Row {
        const char* kind;
        const std::vector<std::string>* names;
    };
    const Row rows[] = {
        {"Hero", &human},          {"BatonEnemy", &human},          {"BombEnemy", &human},
        {"BruteEnemy", &human},    {"TutorialEnemy", &human},       {"ShieldEnemy", &shield},
        {"ArmToiletEnemy", &toilet}, {"BombToiletEnemy", &toilet},  {"FlyToiletEnemy", &toilet},
        {"SawToiletEnemy", &toilet}, {"ShieldToiletEnemy", &toilet}, {"TutorialToiletEnemy", &tutorialToilet},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        // The joined string lives until the end of this declaration, which is enough: Figure uses
        // the path in its constructor and does not store the pointer.
        Figure f((std::string("Characters/Rigs/") + row.kind).c_str());
        ASSERT_NE(f.root, nullptr);
        for (const std::string& name : *row.names) {
            Object* b = f.bone(name);
            ASSERT_NE(b, nullptr) << name;
            auto* joint = b->GetComponent<Joint>();
            ASSERT_NE(joint, nullptr) << name;
            // The search starts at the parent, because starting at the bone would find its own
            // body. Bones without a body in between are passed over, so the joint must lead to the
            // nearest body above.
            Rigidbody* parentBody = b->parent()->GetComponentInParent<Rigidbody>();
            EXPECT_EQ(joint->connectedBody.get(), parentBody) << name;
            EXPECT_NE(b->GetComponent<Rigidbody>(), nullptr) << name;
            EXPECT_NE(b->GetComponent<Collider>(), nullptr) << name;
        }
        // Every bone of mass is one of the character's body parts.
        for (auto* body : f.boneBodies()) {
            // Found by type name among all components of the bone, wherever in the list it stands;
            // a bone body without one fails by name.
            bool part = false;
            for (size_t i = 0; i < body->object().componentCount(); ++i)
                part = part || body->object().component(i)->typeName() == "BodyPart";
            EXPECT_TRUE(part) << body->object().name();
        }
    }
}
