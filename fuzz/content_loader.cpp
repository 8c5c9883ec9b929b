// Fuzz target: arbitrary bytes as a content file. Loading must either build a tree or report errors;
// it must never crash, leak or read out of bounds. A built tree is also cloned, run for a frame and
// destroyed, so that fields the loader accepted are exercised by cloning and the frame loop too.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

namespace {

using namespace engine;

enum class Kind { Ground, Wall, Dead };

struct Waypoint {
    Vector3 point;
    float wait = 0;
    Ref<Object> marker;
    void Fields(FieldVisitor& v) {
        v.field("point", point);
        v.field("wait", wait);
        v.field("marker", marker);
    }
};

class Mover final : public Component {
    ENGINE_COMPONENT(Mover)
public:
    float speed = 1;
    int hits = 0;
    bool loop = false;
    double weight = 0;
    std::string label;
    Vector2 size;
    Color tint;
    Kind kind = Kind::Ground;
    std::vector<Waypoint> path;
    std::vector<int> slots;
    void Fields(FieldVisitor& v) override {
        v.field("speed", speed);
        v.field("hits", hits);
        v.field("loop", loop);
        v.field("weight", weight);
        v.field("label", label);
        v.field("size", size);
        v.field("tint", tint);
        v.field("kind", kind);
        v.field("path", path);
        v.field("slots", slots);
    }
    void Update() override { hits += 1; }
};

class Linker final : public Component {
    ENGINE_COMPONENT(Linker)
public:
    Ref<Object> target;
    Ref<Mover> mover;
    std::vector<Ref<Object>> others;
    std::vector<Ref<Linker>> peers;
    void Fields(FieldVisitor& v) override {
        v.field("target", target);
        v.field("mover", mover);
        v.field("others", others);
        v.field("peers", peers);
    }
    void Start() override {
        // Touch what the links point at; a stale or mistyped link would show here.
        if (Mover* m = mover.get()) m->hits += 1;
        for (auto& p : peers)
            if (Linker* l = p.get()) (void)l->target.get();
    }
};

class Plain final : public Component {
    ENGINE_COMPONENT(Plain)
};

}  // namespace

ENGINE_ENUM_NAMES(Kind, "Ground", "Wall", "Dead");

namespace {

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

World& world() {
    // Kept for the whole run (reachable, so not a leak); each input removes what it built.
    static World* w = [] {
        auto* world = new World();
        char tmpl[] = "/tmp/tether-fuzz-content-XXXXXX";
        const char* dir = ::mkdtemp(tmpl);
        static std::filesystem::path root = dir ? dir : "/tmp/tether-fuzz-content";
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
        writeFile(root / "T" / "Box.json",
                  R"({"name": "Box", "components": [{"type": "Mover", "speed": 2}],
                      "children": [{"name": "Lid", "components": [{"type": "Linker", "target": ".", "mover": "."}]}]})");
        writeFile(root / "T" / "Nested.json",
                  R"({"name": "Nested", "children": [{"template": "T/Box", "name": "Inner",
                      "overrides": {"Lid": {"active": false}}}]})");
        writeFile(root / "T" / "Self.json", R"({"name": "Self", "children": [{"template": "T/Self"}]})");
        world->content().setRoot(root);
        auto& reg = world->content().registry();
        reg.Add<Mover>();
        reg.Add<Linker>();
        reg.Add<Plain>();
        return world;
    }();
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetQuiet(true);
    (void)world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    std::vector<LoadError> errors;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Object* root = w.content().BuildText(text, "fuzz.json", nullptr, errors);
    for (auto& e : errors) (void)e.text();
    if (!root) {
        if (errors.empty()) std::abort();  // a failure must say why
        return 0;
    }
    Object* copy = w.Instantiate(*root);
    w.Frame(1.0f / 60.0f);
    w.Destroy(root);
    w.Destroy(copy);
    w.Frame(1.0f / 60.0f);
    (void)w.content().takeErrors();
    return 0;
}
