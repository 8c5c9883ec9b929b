// The object model's orders: creation steps, start, searches, deferred destruction, cloning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"

using namespace engine;

namespace {

// Records every hook into a shared journal as "<object>:<hook>".
class Probe final : public Component {
    ENGINE_COMPONENT(Probe)
public:
    // May be null, and hooks are then not recorded. On an active object Awake and OnEnable run
    // inside AddComponent, before a caller can set this, so they are missing from the journal
    // unless the object is inactive at that point.
    std::vector<std::string>* journal = nullptr;
    int value = 0;
    Ref<Object> link;
    Ref<Probe> peer;
    std::vector<Ref<Object>> links;
    // The clone tests depend on these four fields being listed: a plain value, a link to an
    // object, a link to a component and a list of links. The journal is not listed, so the test
    // that needs it on a copy sets it there.
    void Fields(FieldVisitor& v) override {
        v.field("value", value);
        v.field("link", link);
        v.field("peer", peer);
        v.field("links", links);
    }
    void note(const char* what) {
        if (journal) journal->push_back(object().name() + ":" + what);
    }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Creates an object from inside Update, in the middle of a frame; the flag limits it to one
// however many frames follow.
class Spawner final : public Component {
    ENGINE_COMPONENT(Spawner)
public:
    std::vector<std::string>* j = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        Object* o = world().CreateObject("N");
        // The journal is attached after AddComponent has already run Awake, which is why the test
        // expects only N:Start and N:Update.
        o->AddComponent<Probe>()->journal = j;
    }
};

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(SceneObjects, AwakeRunsInsideTheCreatingCallButStartWaitsForTheNextFrame) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World w;
    Object* a = w.CreateObject("A");
    auto* p = a->AddComponent<Probe>();
    // Awake ran inside AddComponent, before the journal was attached: attach a second probe.
    Object* b = w.CreateObject("B");
    // Switching the object off first holds back Awake until SetActive(true), which leaves time to
    // attach the journal.
    b->SetActive(false);
    Probe* q = b->AddComponent<Probe>();
    q->journal = &j;
    p->journal = &j;
    EXPECT_TRUE(j.empty()) << "nothing runs on an inactive object";
    b->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"B:Awake", "B:OnEnable"}));
    j.clear();
    w.Frame(kFrame);
    // Starts are finished for both objects before either one updates, and within a phase the order
    // is that of creation.
    EXPECT_EQ(j, (std::vector<std::string>{"A:Start", "B:Start", "A:Update", "B:Update"}));
}

TEST(SceneObjects, CreationStepUnderInactiveParentWaitsUntilFirstActive) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World w;
    Object* parent = w.CreateObject("P");
    parent->SetActive(false);
    Object* child = w.CreateObject("C", parent);
    // The child now has two reasons to be inactive, its own flag and its parent's. Both must be
    // cleared before the creation step runs, and the test clears them one at a time.
    child->SetActive(false);
    child->AddComponent<Probe>()->journal = &j;
    parent->SetActive(true);
    EXPECT_TRUE(j.empty()) << "own flag still off";
    child->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
    j.clear();
    // The child's own flag stays on here; it is disabled and enabled purely through its parent.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"C:OnDisable", "C:OnEnable"})) << "Awake runs once";
}

TEST(SceneObjects, ComponentCreatedDuringFrameStartsNextFrame) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World w;
    w.Frame(kFrame);
    auto* s = w.CreateObject("S")->AddComponent<Spawner>();
    s->j = &j;
    w.Frame(kFrame);  // Spawner starts and updates, creating N
    EXPECT_TRUE(j.empty());
    w.Frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"N:Start", "N:Update"}));
}

TEST(SceneSearch, InChildrenSkipsOwnFlagOffButIgnoresRootAndAncestors) {
    World w;
    Object* top = w.CreateObject("Top");
    Object* root = w.CreateObject("Root", top);
    Object* a = w.CreateObject("A", root);
    Object* a1 = w.CreateObject("A1", a);
    Object* b = w.CreateObject("B", root);
    Object* c = w.CreateObject("C", root);
    for (Object* o : {root, a, a1, b, c}) o->AddComponent<Probe>()->value = static_cast<int>(o->name().size());
    // Below the root only B has its own flag off, so B is the one name missing from the first
    // search and present in the one that includes inactive objects.
    b->SetActive(false);
    top->SetActive(false);
    root->SetActive(false);  // the root's own flag and its ancestors' don't matter
    auto names = [](const std::vector<Probe*>& ps) {
        std::vector<std::string> n;
        for (auto* p : ps) n.push_back(p->object().name());
        return n;
    };
    // The order is depth first with parents before children: A1 follows A directly and comes
    // before C, although C is nearer to the root.
    EXPECT_EQ(names(root->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"Root", "A", "A1", "C"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<Probe>(true)),
              (std::vector<std::string>{"Root", "A", "A1", "B", "C"}));
    // The search begins with the object it is called on, so the root's own Probe wins over those
    // of its children.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), root->GetComponent<Probe>());
    EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr) << "by type: active objects only";
    top->SetActive(true);
    root->SetActive(true);
    // Root, A, A1 and C are active again; B's own flag is still off, so it is four and not five.
    EXPECT_EQ(w.FindObjectsOfType<Probe>().size(), 4u);
}

TEST(SceneDestroy, DeferredToTheEndOfTheFrameThenEveryHandleReadsGone) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World w;
    Object* o = w.CreateObject("O");
    Object* kid = w.CreateObject("K", o);
    kid->AddComponent<Probe>()->journal = &j;
    Ref<Object> ro(o), rk(kid);
    Ref<Probe> rp(kid->GetComponent<Probe>());
    // This frame gets Start out of the way, and clearing the journal after it leaves only the
    // hooks of the frame in which the object is destroyed.
    w.Frame(kFrame);
    j.clear();
    // Only the parent is named, yet the child goes with it: K still gets its Update in the next
    // frame, then OnDisable and OnDestroy.
    w.Destroy(o);
    w.Destroy(o);  // twice is harmless
    EXPECT_TRUE(ro && rk && rp) << "still there until the frame ends";
    EXPECT_EQ(w.FindObjectOfType<Probe>(), rp.get()) << "still found by searches";
    w.Frame(kFrame);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rk);
    EXPECT_FALSE(rp);
    EXPECT_EQ(j, (std::vector<std::string>{"K:Update", "K:OnDisable", "K:OnDestroy"}));
    EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr);
}

// A handle kept past its world (in a test, a tool, a later world's state) reads as gone, also
// once a new world has taken over the old one's table and filled the same slots.
TEST(SceneDestroy, AHandleKeptPastItsWorldReadsGoneWhateverWorldComesNext) {
    // Declared outside the inner block so that the handles outlive the world they point into.
    Ref<Object> object;
    Ref<Probe> component;
    Ref<Object> untouched;  // never set: stays empty throughout
    {
        World w;
        Object* o = w.CreateObject("O");
        object = Ref<Object>(o);
        component = Ref<Probe>(o->AddComponent<Probe>());
        ASSERT_TRUE(object && component);
    }
    EXPECT_FALSE(object);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.get(), nullptr);
    std::vector<World*> later;
    for (int i = 0; i < 3; ++i) {
        later.push_back(new World);
        for (int n = 0; n < 4; ++n) later.back()->CreateObject("New")->AddComponent<Probe>();
    }
    EXPECT_FALSE(object) << "a later world's objects are never read through an old handle";
    EXPECT_FALSE(component);
    EXPECT_FALSE(untouched);
    // These were made with plain new and are deleted by hand. The checks above are EXPECTs, which
    // do not leave the function on failure, so this line is still reached.
    for (World* w : later) delete w;
}

TEST(SceneClone, LinksInsideTheTreePointIntoTheCopyAndOutsideLinksStay) {
    World w;
    Object* outside = w.CreateObject("Outside");
    Object* tpl = w.CreateObject("Tpl");
    Object* hand = w.CreateObject("Hand", tpl);
    Object* body = w.CreateObject("Body", tpl);
    auto* pa = tpl->AddComponent<Probe>();
    auto* pb = body->AddComponent<Probe>();
    pa->link = Ref<Object>(hand);
    pa->peer = Ref<Probe>(pb);
    // One link inside the template and one outside, in the same list, so the copy has to decide
    // for each element and not for the list as a whole.
    pa->links = {Ref<Object>(body), Ref<Object>(outside)};
    pa->value = 7;
    pb->link = Ref<Object>(outside);
    hand->setLocalPosition({1, 2, 3});
    hand->setLocalEulerAngles({0, -90, 0});
    Object* parent = w.CreateObject("Parent");
    parent->setLocalPosition({10, 0, 0});
    Object* copy = w.Instantiate(*tpl, parent);
    auto* ca = copy->GetComponent<Probe>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->value, 7);
    // Compared with the copy's own Hand; a link copied unchanged would still point to the
    // template's.
    EXPECT_EQ(ca->link.get(), copy->Find("Hand"));
    EXPECT_EQ(ca->peer.get(), copy->Find("Body")->GetComponent<Probe>());
    EXPECT_EQ(ca->links[0].get(), copy->Find("Body"));
    EXPECT_EQ(ca->links[1].get(), outside);
    EXPECT_EQ(copy->Find("Body")->GetComponent<Probe>()->link.get(), outside);
    EXPECT_EQ(copy->Find("Hand")->localPosition(), (Vector3{1, 2, 3})) << "local placement kept";
    // The angle must read back as -90 and not as the equivalent 270, which a value recomputed from
    // a rotation could give.
    EXPECT_EQ(copy->Find("Hand")->localEulerAngles(), (Vector3{0, -90, 0})) << "Euler reads back as set";
    EXPECT_EQ(copy->parent(), parent);
    // Parent stands at x = 10 and Hand at a local x of 1, with the template between them left at
    // the origin, hence 11.
    EXPECT_NEAR(copy->Find("Hand")->position().x, 11.0f, 1e-5f);
}

TEST(SceneClone, CloneOfInactiveTemplateRunsNoHooksUntilActivated) {
    std::vector<std::string> j;  // outlives the world, whose teardown still reports
    World w;
    Object* tpl = w.CreateObject("T");
    tpl->AddComponent<Probe>()->journal = nullptr;
    tpl->SetActive(false);
    // The copy takes over the inactive flag, so the journal can be attached before any of its
    // hooks run.
    Object* copy = w.Instantiate(*tpl, nullptr);
    copy->GetComponent<Probe>()->journal = &j;
    EXPECT_TRUE(j.empty());
    copy->SetActive(true);
    // The copy runs its own Awake although the template's had already run, and it keeps the
    // template's name, T.
    EXPECT_EQ(j, (std::vector<std::string>{"T:Awake", "T:OnEnable"}));
}

TEST(SceneTransform, EulerOrderAndYaw) {
    World w;
    Object* o = w.CreateObject("O");
    // At rest forward is +z. A yaw of -90 turns it to -x, which fixes the sign: positive yaw turns
    // +z towards +x.
    o->setLocalEulerAngles({0, -90, 0});
    Vector3 f = o->forward();
    EXPECT_NEAR(f.x, -1, 1e-5f);
    EXPECT_NEAR(f.z, 0, 1e-5f);
    // z, then x, then y: roll 90 then yaw 90 sends +x to -z... check by composition.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost rotation applies first: 50 about z, then 30 about x, then 40
    // about y.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    // The dot product of two equal unit quaternions is 1. A negated quaternion is the same
    // rotation but would give -1, so this also requires the same sign.
    EXPECT_NEAR(Quaternion::Dot(q, manual), 1.0f, 1e-5f);
    Vector3 e = q.eulerAngles();
    // A pitch of 30 is well away from 90, where yaw and roll can no longer be told apart, so the
    // three angles can be expected back as they went in.
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 40, 1e-3f);
    EXPECT_NEAR(e.z, 50, 1e-3f);
}
