// Fuzz target: arbitrary bytes as a level file, loaded as the game loads levels: the shipped
// content folder (its templates, materials and rigs) and every component kind the game registers.
// Loading either builds a tree or reports errors that name the file; a built level is checked by
// its components' own rules, copied as the level manager copies it, and destroyed without crashing.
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
    // under an inactive holder: the game's components start only inside a running game.
    engine::Object* holder = w.CreateObject("Holder");
    holder->SetActive(false);
    engine::Object* copy = w.Instantiate(*level, holder);
    fuzzsupport::Check(copy != nullptr && copy->childCount() == level->childCount());
    w.DestroyImmediate(holder);
    w.DestroyImmediate(level);
    (void)w.content().takeErrors();
    return 0;
}
