// Cost of cloning a 300-object template with designer fields and links inside it (remapped into the
// copy). Target: at most 1 ms per clone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/world.h"

namespace {

using namespace engine;

// Gives the clone plain values of different kinds to handle: numbers, a string, a vector and a
// list.
class Body final : public Component {
    ENGINE_COMPONENT(Body)
public:
    float mass = 1;
    int hits = 3;
    std::string label = "body";
    Vector3 offset{0, 1, 0};
    std::vector<float> weights{0.1f, 0.2f, 0.7f};
    void Fields(FieldVisitor& v) override {
        v.field("mass", mass);
        v.field("hits", hits);
        v.field("label", label);
        v.field("offset", offset);
        v.field("weights", weights);
    }
};

// Holds references to objects and to a component of the same template, singly and in a list, which
// a clone has to point at its own copies.
class Link final : public Component {
    ENGINE_COMPONENT(Link)
public:
    Ref<Object> root;
    Ref<Object> sibling;
    Ref<Body> body;
    std::vector<Ref<Object>> chain;
    void Fields(FieldVisitor& v) override {
        v.field("root", root);
        v.field("sibling", sibling);
        v.field("body", body);
        v.field("chain", chain);
    }
};

// 1 root, 19 groups of 15 children, 15 more leaves under the root: 300 objects.
Object* makeTemplate(World& w) {
    Object* root = w.CreateObject("Template", w.assetRoot());
    root->AddComponent<Body>();
    int count = 1;
    Object* previous = root;
    // Each full group adds 15 objects, itself and 14 children. With the root, 19 groups make 286;
    // the twentieth makes 287, and 13 children bring the count to 300.
    for (int g = 0; g < 20 && count < 300; ++g) {
        Object* group = w.CreateObject("G" + std::to_string(g), root);
        ++count;
        auto* gl = group->AddComponent<Link>();
        gl->root = Ref<Object>(root);
        for (int c = 0; c < 14 && count < 300; ++c) {
            Object* o = w.CreateObject("C" + std::to_string(c), group);
            ++count;
            auto* b = o->AddComponent<Body>();
            b->hits = c;
            if (c % 2 == 0) {
                auto* l = o->AddComponent<Link>();
                l->root = Ref<Object>(root);
                // The object made before this one: the root for the very first child, and for the
                // first child of a later group the last child of the group before, so links also
                // cross groups.
                l->sibling = Ref<Object>(previous);
                l->body = Ref<Body>(b);
                l->chain = {Ref<Object>(group), Ref<Object>(previous)};
            }
            previous = o;
        }
    }
    while (count < 300) {
        w.CreateObject("Leaf" + std::to_string(count), root);
        ++count;
    }
    return root;
}

size_t treeSize(const Object& o) {
    // Counts the object itself, then adds its subtrees; an object without children gives 1.
    size_t n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += treeSize(*o.child(i));
    return n;
}

void BM_Instantiate300(benchmark::State& state) {
    World w;
    Object* tmpl = makeTemplate(w);
    for (auto _ : state) {
        Object* copy = w.Instantiate(*tmpl);
        benchmark::DoNotOptimize(copy);
        // The copy is destroyed with the clock stopped, so the time covers Instantiate alone and
        // copies don't pile up in the world from one iteration to the next.
        state.PauseTiming();
        w.DestroyImmediate(copy);
        state.ResumeTiming();
    }
    // Counted from the tree itself, so the report shows the size really cloned.
    state.counters["objects"] = static_cast<double>(treeSize(*tmpl));
}
BENCHMARK(BM_Instantiate300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
