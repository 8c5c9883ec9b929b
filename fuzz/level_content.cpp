// Fuzz target: arbitrary bytes as a level file, loaded as the game loads levels: the shipped
// content folder (its templates, materials and rigs) and every component kind the game registers.
// Loading either builds a tree or reports errors that name the file; a built level is checked by
// its components' own rules, copied as the level manager copies it into an active holder, played
// for a few frames (so that every component's creation and start-up steps run) and destroyed
// without crashing.
//
// With TETHER_FUZZ_KIND_SEEDS=DIR the program writes one seed per registered component kind into
// DIR ("kind-<Type>.json": a level with one object carrying that component) and exits; scripts/fuzz
// refreshes them on every run, so that the corpus names every kind the game has.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "fuzz/fuzz_support.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace {

engine::World& world() {
    // Kept for the whole run (reachable, so not a leak): the loaded templates stay cached.
    static engine::World* w = [] {
        auto* world = new engine::World();
        RegisterAllComponents(world->content().registry());
        world->content().setRoot(TETHER_SOURCE_DIR "/content");
        world->AddSystem<engine::Physics>(*world);
        return world;
    }();
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    if (const char* dir = std::getenv("TETHER_FUZZ_KIND_SEEDS")) {
        engine::World w;
        RegisterAllComponents(w.content().registry());
        for (const std::string& kind : w.content().registry().names()) {
            const std::string text = R"({"name": "Level", "children": [{"name": "DynamicObjects", "children": [)"
                                     R"({"name": "Fuzz", "components": [{"type": ")" +
                                     kind + R"("}]}]}]})";
            fuzzsupport::WriteBytes(std::filesystem::path(dir) / ("kind-" + kind + ".json"),
                                    reinterpret_cast<const uint8_t*>(text.data()), text.size());
        }
        std::exit(0);
    }
    (void)world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World& w = world();
    std::vector<engine::LoadError> errors;
    engine::Object* level = w.content().BuildText(fuzzsupport::Text(data, size), "Levels/Fuzz.json", w.assetRoot(), errors);
    for (auto& e : errors) fuzzsupport::Check(!e.file.empty() && !e.text().empty());
    if (!level) {
        fuzzsupport::Check(!errors.empty());  // a failure must say why
        (void)w.content().takeErrors();
        return 0;
    }
    level->visitDepthFirst(true, [](const engine::Object& o) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            engine::Validation v;
            o.component(i)->Validate(v);
        }
        return true;
    });
    // Copied the way the level manager places a level (the copy's links must point into the copy),
    // under an active holder, and played for a few frames: every component wakes and starts as it
    // would in a level, without the managers of a running game around it.
    engine::Object* holder = w.CreateObject("Holder");
    engine::Object* copy = w.Instantiate(*level, holder);
    fuzzsupport::Check(copy != nullptr && copy->childCount() == level->childCount());
    for (int frame = 0; frame < 4; ++frame) w.Frame(1.0f / 60.0f);
    // Whatever the frames made at the top of the scene (effects, labels) goes with the level.
    std::vector<engine::Object*> roots;
    for (const auto& r : w.roots()) roots.push_back(r.get());
    for (engine::Object* r : roots) w.DestroyImmediate(r);
    w.DestroyImmediate(level);
    w.Frame(1.0f / 60.0f);
    (void)w.content().takeErrors();
    return 0;
}
