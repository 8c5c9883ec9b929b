// One fixed step of a level-like world through Physics, against a bare Bullet world with the
// same bodies stepped the same way and configured as Physics configures Bullet: the same pair
// filter (no pairs between two static colliders), static colliders asleep, settled bodies
// allowed to sleep, boxes of sleeping objects not refreshed. The two worlds step in turn, in
// blocks of 50 steps, so both see the same load on a shared machine; the figures are the
// medians of the blocks. Target: Physics at most 1.2x bare Bullet.
//
// The level: 30 static blocks, 8 dead ragdolls of 11 bones (10 cone-twist joints each) and 4
// living figures whose 11 bones are kinematic, collider-less and animated every step, as the
// game's are while a figure lives; every figure sits as deep in the tree as in a level
// (LevelManager/Level/DynamicObjects/Enemy/rig/Root/Spine/Chest/Shoulder/Elbow, with the bones
// between the rig's bodies that carry none); a kinematic hero sweeps through the dead, 10
// raycasts per step and the events. The bare world moves the living figures' bodies (what
// Bullet needs of them); their bones, which have no shape, are nothing to Bullet.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kWarmSteps = 150;  // the ragdolls fall and settle before measuring

// One bone of the ragdoll: its parent, its place relative to the parent and its shape.
struct Bone {
    const char* name;
    int parent;
    Vector3 offset;
    int shape;  // 0 box, 1 capsule (y), 2 sphere
    Vector3 size;  // box size; capsule (radius, height); sphere (radius)
};
const Bone kBones[11] = {
    {"Pelvis", -1, {0, 1.0f, 0}, 0, {0.3f, 0.2f, 0.2f}},
    {"Chest", 0, {0, 0.35f, 0}, 0, {0.35f, 0.3f, 0.2f}},  // under a Spine bone without a body
    {"Head", 1, {0, 0.35f, 0}, 2, {0.12f, 0, 0}},           // under a Neck bone
    {"UpperArmL", 1, {-0.3f, 0.1f, 0}, 1, {0.06f, 0.3f, 0}},
    {"LowerArmL", 3, {0, -0.3f, 0}, 1, {0.05f, 0.28f, 0}},
    {"UpperArmR", 1, {0.3f, 0.1f, 0}, 1, {0.06f, 0.3f, 0}},
    {"LowerArmR", 5, {0, -0.3f, 0}, 1, {0.05f, 0.28f, 0}},
    {"ThighL", 0, {-0.12f, -0.3f, 0}, 1, {0.08f, 0.4f, 0}},
    {"ShinL", 7, {0, -0.42f, 0}, 1, {0.07f, 0.38f, 0}},
    {"ThighR", 0, {0.12f, -0.3f, 0}, 1, {0.08f, 0.4f, 0}},
    {"ShinR", 9, {0, -0.42f, 0}, 1, {0.07f, 0.38f, 0}},
};

Vector3 blockPos(int i) { return i == 0 ? Vector3{0, -0.5f, 0} : Vector3{-14.0f + i, 0.5f + (i % 3), 3.0f + (i % 2)}; }
Vector3 blockSize(int i) { return i == 0 ? Vector3{40, 1, 10} : Vector3{0.9f, 1, 1}; }
Vector3 ragdollRoot(int r) { return {-8.0f + r * 2.2f, 0.3f, 0}; }
constexpr int kLiving = 4;
Vector3 livingRoot(int r, int64_t step) {
    return {-9.0f + r * 6.0f + 0.5f * std::sin(static_cast<float>(step) * 0.05f + r), 0, 4.5f};
}
// A walk of sorts: every bone swings a little about z, each on its own phase.
Quaternion boneSwing(int bone, int64_t step) {
    return Quaternion::Euler({0, 0, 20.0f * std::sin(static_cast<float>(step) * 0.2f + bone)});
}
// The bones that carry no body in the game's rig: one between the pelvis and the chest, one
// between the chest and the head.
bool hasLinkAbove(int bone) { return bone == 1 || bone == 2; }
Vector3 heroPos(int64_t step) {
    float t = static_cast<float>(step % 400) / 400.0f;  // back and forth along the row
    float x = -10.0f + 20.0f * (t < 0.5f ? 2 * t : 2 - 2 * t);
    return {x, 0.9f, 0};
}
Vector3 rayDir(int i) {
    float a = i * 0.6283f;
    return Vector3{std::cos(a), std::sin(a) - 0.5f, 0.2f}.normalized();
}

// ---- through Physics ----

class EventCounter final : public Component {
    ENGINE_COMPONENT(EventCounter)
public:
    int64_t events = 0;
    void OnCollisionEnter(const Collision&) override { ++events; }
    void OnCollisionExit(const Collision&) override { ++events; }
    void OnTriggerEnter(Collider&) override { ++events; }
};

struct TetherLevel {
    World world;
    Physics* physics = nullptr;
    Object* hero = nullptr;
    std::vector<Object*> livingRoots;
    std::vector<Object*> livingBones;  // kLiving x 11
    int64_t steps = 0;

    // An enemy as a level holds it: under LevelManager/Level/DynamicObjects, its rig below it,
    // the bones nested as the rig nests them.
    void Figure(Object* dynamicObjects, Vector3 at, bool living) {
        Object* root = world.CreateObject("Enemy", dynamicObjects);
        root->setPosition(at);
        if (living) {
            auto* main = root->AddComponent<Rigidbody>();
            main->setIsKinematic(true);
            auto* cap = root->AddComponent<CapsuleCollider>();
            cap->setCenter({0, 0.9f, 0});
            cap->setRadius(0.3f);
            cap->setHeight(1.6f);
            livingRoots.push_back(root);
        }
        Object* rig = world.CreateObject("rig", root);
        Object* bones[11];
        for (int i = 0; i < 11; ++i) {
            const Bone& bd = kBones[i];
            Object* above = bd.parent < 0 ? rig : bones[bd.parent];
            if (hasLinkAbove(i)) above = world.CreateObject("Link", above);
            Object* o = world.CreateObject(bd.name, above);
            o->setLocalPosition(bd.offset);
            bones[i] = o;
            auto* rb = o->AddComponent<Rigidbody>();
            rb->setMass(2);
            rb->setIsKinematic(living);
            Collider* c = nullptr;
            if (bd.shape == 0) {
                auto* box = o->AddComponent<BoxCollider>();
                box->setSize(bd.size);
                c = box;
            }
            if (bd.shape == 1) {
                auto* cap = o->AddComponent<CapsuleCollider>();
                cap->setRadius(bd.size.x);
                cap->setHeight(bd.size.y);
                c = cap;
            }
            if (bd.shape == 2) {
                auto* sphere = o->AddComponent<SphereCollider>();
                sphere->setRadius(bd.size.x);
                c = sphere;
            }
            if (living) c->setEnabled(false);  // the animated body: bone colliders off
            o->AddComponent<EventCounter>();
            if (bd.parent >= 0) {
                auto* j = o->AddComponent<Joint>();
                j->connectedBody = bones[bd.parent]->GetComponent<Rigidbody>();
            }
            if (living) livingBones.push_back(o);
        }
    }

    TetherLevel() {
        physics = world.AddSystem<Physics>(world);
        for (int i = 0; i < 30; ++i) {
            Object* b = world.CreateObject("Block");
            b->setPosition(blockPos(i));
            b->setLayer(8);
            b->AddComponent<BoxCollider>()->setSize(blockSize(i));
        }
        Object* level = world.CreateObject("Level", world.CreateObject("LevelManager"));
        Object* dynamicObjects = world.CreateObject("DynamicObjects", level);
        for (int r = 0; r < 8; ++r) Figure(dynamicObjects, ragdollRoot(r), false);
        for (int r = 0; r < kLiving; ++r) Figure(dynamicObjects, livingRoot(r, 0), true);
        hero = world.CreateObject("Hero");
        hero->setPosition(heroPos(0));
        hero->setTag("Player");
        hero->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* cap = hero->AddComponent<CapsuleCollider>();
        cap->setRadius(0.3f);
        cap->setHeight(1.6f);
        hero->AddComponent<EventCounter>();
        for (int i = 0; i < kWarmSteps; ++i) Step();
    }

    int Step() {
        ++steps;
        hero->setPosition(heroPos(steps));
        for (int r = 0; r < kLiving; ++r) {
            livingRoots[static_cast<size_t>(r)]->setPosition(livingRoot(r, steps));
            for (int i = 0; i < 11; ++i) livingBones[static_cast<size_t>(r * 11 + i)]->setLocalRotation(boneSwing(i, steps));
        }
        physics->FixedStep(kStep);
        int hits = 0;
        RaycastHit hit;
        for (int i = 0; i < 10; ++i)
            hits += physics->Raycast(hero->position(), rayDir(i), hit, Physics::kInfinity,
                                     i % 2 ? Physics::DefaultRaycastLayers : (1u << 8));
        return hits;
    }
};

// ---- bare Bullet ----

// Physics' own cut: no pair of two objects that are both static.
struct NoStaticPairs final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticObject() && b->isStaticObject());
    }
};

struct BareLevel {
    NoStaticPairs filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dyn{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    btRigidBody* hero = nullptr;
    std::vector<btRigidBody*> living;
    int64_t steps = 0;
    int64_t contacts = 0;

    static btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }

    BareLevel() {
        dyn.setGravity(btVector3(0, -9.81f, 0));
        dyn.getPairCache()->setOverlapFilterCallback(&filter);
        dyn.setForceUpdateAllAabbs(false);
        for (int i = 0; i < 30; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(bt(blockSize(i) * 0.5f)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(blockPos(i))));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(ISLAND_SLEEPING);
            dyn.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
            statics.push_back(std::move(o));
        }
        for (int r = 0; r < 8; ++r) {
            Vector3 world[11];
            btRigidBody* rbs[11];
            for (int i = 0; i < 11; ++i) {
                const Bone& bd = kBones[i];
                world[i] = (bd.parent < 0 ? ragdollRoot(r) : world[bd.parent]) + bd.offset;
                btCollisionShape* s = nullptr;
                if (bd.shape == 0) s = new btBoxShape(bt(bd.size * 0.5f));
                if (bd.shape == 1) s = new btCapsuleShape(bd.size.x, std::max(0.0f, bd.size.y - 2 * bd.size.x));
                if (bd.shape == 2) s = new btSphereShape(bd.size.x);
                shapes.emplace_back(s);
                btVector3 inertia;
                s->calculateLocalInertia(2, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(2, nullptr, s, inertia);
                info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(world[i]));
                auto body = std::make_unique<btRigidBody>(info);
                body->setDamping(0, 1 - std::exp(-0.05f));
                // Continuous collision as Physics sets it for every dynamic body.
                float e = bd.shape == 0 ? std::min(bd.size.x, std::min(bd.size.y, bd.size.z)) * 0.5f : bd.size.x;
                body->setCcdMotionThreshold(e * 0.5f);
                body->setCcdSweptSphereRadius(e * 0.8f);
                dyn.addRigidBody(body.get(), 1, -1);
                rbs[i] = body.get();
                bodies.push_back(std::move(body));
                if (bd.parent >= 0) {
                    btTransform fa = btTransform::getIdentity();
                    btTransform fb(btQuaternion::getIdentity(), bt(world[i] - world[bd.parent]));
                    auto c = std::make_unique<btConeTwistConstraint>(*rbs[i], *rbs[bd.parent], fa, fb);
                    c->setLimit(45 * kDeg2Rad, 45 * kDeg2Rad, 30 * kDeg2Rad);
                    dyn.addConstraint(c.get(), true);
                    joints.push_back(std::move(c));
                }
            }
        }
        shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.0f));
        for (int r = 0; r < kLiving; ++r) {
            btRigidBody::btRigidBodyConstructionInfo li(0, nullptr, shapes.back().get());
            li.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(livingRoot(r, 0) + Vector3{0, 0.9f, 0}));
            auto b = std::make_unique<btRigidBody>(li);
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            dyn.addRigidBody(b.get(), 1, -1);
            living.push_back(b.get());
            bodies.push_back(std::move(b));
        }
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(heroPos(0)));
        auto h = std::make_unique<btRigidBody>(info);
        h->setCollisionFlags(h->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        h->setActivationState(DISABLE_DEACTIVATION);
        dyn.addRigidBody(h.get(), 1, -1);
        hero = h.get();
        bodies.push_back(std::move(h));
        for (int i = 0; i < kWarmSteps; ++i) Step();
    }

    int Step() {
        hero->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(heroPos(++steps))));
        dyn.updateSingleAabb(hero);
        for (int r = 0; r < kLiving; ++r) {
            btRigidBody* b = living[static_cast<size_t>(r)];
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(livingRoot(r, steps) + Vector3{0, 0.9f, 0})));
            dyn.updateSingleAabb(b);
        }
        dyn.stepSimulation(kStep, 0, kStep);
        // The contacts an event layer would have to read.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            contacts += dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        int hits = 0;
        btVector3 from = hero->getWorldTransform().getOrigin();
        for (int i = 0; i < 10; ++i) {
            btVector3 to = from + bt(rayDir(i)) * Physics::kMaxRayLength;
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            dyn.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        return hits;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    TetherLevel ours;
    BareLevel bare;
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 50, kBlocks = 40;
    std::vector<double> oursUs, bareUs;
    int64_t sink = 0;
    auto block = [&](auto& level) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) sink += level.Step();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kBlock;
    };
    for (int b = 0; b < kBlocks; ++b) {
        // Alternate which goes first, so neither always follows the other's cache traffic.
        if (b % 2 == 0) {
            oursUs.push_back(block(ours));
            bareUs.push_back(block(bare));
        } else {
            bareUs.push_back(block(bare));
            oursUs.push_back(block(ours));
        }
    }
    const double o = Median(oursUs), r = Median(bareUs);
    std::printf("physics step: %.1f us, bare Bullet: %.1f us, ratio %.2f (target <= 1.20)%s\n", o, r,
                r > 0 ? o / r : 0.0, sink < 0 ? " " : "");
    return 0;
}
