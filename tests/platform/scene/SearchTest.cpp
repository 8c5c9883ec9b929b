// Searches by type stay exact while their answers are kept between changes of the tree, and
// lookups by an exact class still tell a class from its subclasses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/world.h"

using namespace engine;

namespace {

// Takes one world through a series of tree changes and, after each one, compares the kept searches
// by type with a hand-written list of names and with a fresh walk over the active objects. The
// steps build on each other, so their order is part of the test. A second test looks up components
// on a single object by exact class, by base class and by a class it doesn't have.
class Marker : public Component {
    ENGINE_COMPONENT(Marker)
};

class SpecialMarker final : public Marker {
    ENGINE_COMPONENT(SpecialMarker)
};

class Other final : public Component {
    ENGINE_COMPONENT(Other)
};

// The answer by the rule itself: active roots, depth first, skipping inactive objects.
template <class T>
std::vector<T*> Walked(World& w) {
    std::vector<T*> out;
    for (auto& r : w.roots()) {
        // The root is tested before the visit starts, so an inactive root adds nothing, however
        // the visit treats the object it starts from.
        if (!r->activeInHierarchy()) continue;
        r->visitDepthFirst(false, [&](const Object& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
    }
    return out;
}

// Keeps the order of v, so comparing names also checks the search order. It reads through each
// pointer, so the markers must still be alive.
std::vector<std::string> Names(const std::vector<Marker*>& v) {
    std::vector<std::string> out;
    for (auto* m : v) out.push_back(m->object().name());
    return out;
}

}  // namespace

TEST(SceneSearch, KeptAnswersFollowEveryChangeOfTheTree) {
    World w;
    Object* a = w.CreateObject("A");
    Object* a1 = w.CreateObject("A1", a);
    Object* a2 = w.CreateObject("A2", a);
    Object* b = w.CreateObject("B");
    a->AddComponent<Marker>();
    a1->AddComponent<SpecialMarker>();
    b->AddComponent<Marker>();
    Marker* onA2 = a2->AddComponent<Marker>();
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // Filled in by a later step and used by the ones after it; the lambdas capture it by
    // reference, so they see the new object and not this null.
    Object* late = nullptr;
    // Each row starts from the state the rows before it left. A1 moves under B in the sixth row,
    // so when B goes at the end of the frame both names vanish and only A is left.
    const Step steps[] = {
        {"start", [] {}, {"A", "A1", "A2", "B"}},
        {"child deactivated", [&] { a1->SetActive(false); }, {"A", "A2", "B"}},
        {"child back", [&] { a1->SetActive(true); }, {"A", "A1", "A2", "B"}},
        {"root deactivated", [&] { a->SetActive(false); }, {"B"}},
        {"root back", [&] { a->SetActive(true); }, {"A", "A1", "A2", "B"}},
        {"re-parented to the end", [&] { a1->SetParent(b); }, {"A", "A2", "B", "A1"}},
        {"disabled component still found", [&] { onA2->setEnabled(false); }, {"A", "A2", "B", "A1"}},
        {"component queued for destruction", [&] { w.Destroy(onA2); }, {"A", "B", "A1"}},
        {"object queued: found until the frame ends", [&] { w.Destroy(b); }, {"A", "B", "A1"}},
        {"frame ends", [&] { w.Frame(1.0f / 60.0f); }, {"A"}},
        {"new object with a component", [&] {
             late = w.CreateObject("Late", a);
             late->AddComponent<SpecialMarker>();
         }, {"A", "Late"}},
        {"created under an inactive parent", [&] {
             // Late is hidden before Hidden is created, so the new marker must stay out of the
             // answer until the next row shows its parent.
             late->SetActive(false);
             w.CreateObject("Hidden", late)->AddComponent<Marker>();
         }, {"A"}},
        {"parent shown", [&] { late->SetActive(true); }, {"A", "Late", "Hidden"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        const std::vector<Marker*> found = w.FindObjectsOfType<Marker>();
        EXPECT_EQ(Names(found), s.expected);
        // Compares pointers, so the same components must come back in the same order, not just
        // equal names.
        EXPECT_EQ(found, Walked<Marker>(w));
        EXPECT_EQ(w.FindObjectOfType<Marker>(), found.empty() ? nullptr : found.front());
        // A second ask, with nothing changed, gives the same answer.
        EXPECT_EQ(w.FindObjectsOfType<Marker>(), found);
        // The kept search below one object follows the same rule as the walk.
        EXPECT_EQ(w.ComponentsInChildren<Marker>(*a), a->GetComponentsInChildren<Marker>());
    }
    EXPECT_EQ(w.FindObjectsOfType<Other>(), std::vector<Other*>{});
}

TEST(SceneSearch, ExactClassLookupsTellAClassFromItsSubclasses) {
    World w;
    Object* o = w.CreateObject("O");
    Marker* plain = o->AddComponent<Marker>();
    SpecialMarker* special = o->AddComponent<SpecialMarker>();
    EXPECT_EQ(o->GetComponent<SpecialMarker>(), special);  // not the plain marker before it
    EXPECT_EQ(o->GetComponent<Marker>(), plain);
    // The base class matches both, in the order they were added.
    EXPECT_EQ(o->GetComponents<Marker>(), (std::vector<Marker*>{plain, special}));
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    EXPECT_EQ(o->GetComponent<Component>(), plain);
    w.Destroy(special);
    // No frame has run since the call above: a component queued for destruction drops out of
    // lookups at once.
    EXPECT_EQ(o->GetComponent<SpecialMarker>(), nullptr);
}
