// The contact shadow: it lies on the top of the surface under its target, on that surface's front
// face, fades and shrinks with the target's height, follows it, and goes out over nothing.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/ContactShadow.h"
#include "platform/content.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using engine::Vector3;

struct ShadowRoom {
    engine::World w;
    engine::Object* figure = nullptr;
    engine::Object* pelvis = nullptr;
    engine::MeshRenderer* picture = nullptr;
    Managers::ContactShadow* shadow = nullptr;

    ShadowRoom() {
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        w.AddSystem<engine::Physics>(w);
        // A floor 2 deep whose top is at y 0, and a step (on another layer) that must not count.
        Surface("Floor", {0, -0.5f, 0}, {10, 1, 2}, "Wall");
        Surface("Glass", {0, 0.5f, 0}, {10, 0.2f, 2}, "Default");
        figure = w.CreateObject("Figure");
        figure->setRotation(engine::Quaternion::Euler(0, 90, 0));  // turned as a figure walking
        pelvis = w.CreateObject("Pelvis", figure);
        engine::Object* s = w.CreateObject("Shadow", figure);
        picture = s->AddComponent<engine::MeshRenderer>();
        picture->primitive = engine::PrimitiveType::Quad;
        shadow = s->AddComponent<Managers::ContactShadow>();
        shadow->target = pelvis;
        shadow->width = 0.8f;
        shadow->height = 0.2f;
        shadow->fadeHeight = 3;
        shadow->opacity = 0.5f;
    }
    void Surface(const char* name, Vector3 centre, Vector3 size, const char* layer) {
        engine::Object* o = w.CreateObject(name);
        o->setLayer(w.content().layers().NameToLayer(layer));
        o->setPosition(centre);
        o->AddComponent<engine::BoxCollider>()->setSize(size);
    }
    engine::Object& shade() { return shadow->object(); }
};

}  // namespace

TEST(ContactShadow, LiesOnTheSurfaceBelowAndFadesWithHeight) {
    ShadowRoom room;
    room.figure->setPosition({1.5f, 0, 0});
    room.pelvis->setLocalPosition({0, 0.55f, 0});
    room.w.Frame(kFrame);
    ASSERT_TRUE(room.picture->enabled());
    // Under the pelvis, its top edge on the floor's top, on the floor's front face, facing the
    // camera whatever way the figure turns.
    const Vector3 at = room.shade().position();
    EXPECT_NEAR(at.x, 1.5f, 1e-4f);
    const Vector3 scale = room.shade().lossyScale();
    EXPECT_NEAR(at.y + scale.y * 0.5f, 0, 1e-4f);
    EXPECT_LT(at.z, -1.0f);
    EXPECT_GT(at.z, -1.1f);
    EXPECT_NEAR(room.shade().forward().z, 1, 1e-4f);
    const float near = scale.x;
    const float nearAlpha = room.picture->material()->color.a;
    EXPECT_GT(nearAlpha, 0.4f);

    // The figure jumps: the shadow stays on the floor, smaller and fainter, and follows in x.
    room.figure->setPosition({-1, 2.5f, 0});
    room.w.Frame(kFrame);
    EXPECT_NEAR(room.shade().position().x, -1, 1e-4f);
    EXPECT_NEAR(room.shade().position().y + room.shade().lossyScale().y * 0.5f, 0, 1e-4f);
    EXPECT_LT(room.shade().lossyScale().x, near * 0.7f);
    EXPECT_LT(room.picture->material()->color.a, nearAlpha * 0.7f);

    // Out over nothing (past the floor's end): no shadow; back over the floor: there again.
    room.figure->setPosition({8, 0, 0});
    room.w.Frame(kFrame);
    EXPECT_FALSE(room.picture->enabled());
    room.figure->setPosition({2, 0, 0});
    room.w.Frame(kFrame);
    EXPECT_TRUE(room.picture->enabled());
}
