// Fuzz target: arbitrary bytes as a `--script FILE`. Parsing either gives steps in frame order
// or an error naming the file; a parsed script then plays its steps into a world's input (clicks
// on paths that name nothing included) without crashing.
#include <algorithm>

#include "app/ScriptPlayer.h"
#include "fuzz/fuzz_support.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::Check;
    std::string error;
    auto script = ScriptPlayer::Parse(fuzzsupport::Text(data, size), "fuzz.json", error);
    if (!script) {
        Check(error.rfind("fuzz.json", 0) == 0);  // a refusal names the file
        return 0;
    }
    Check(error.empty());
    const auto& steps = script->steps();
    Check(std::is_sorted(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.frame < b.frame; }));
    engine::World world;
    engine::Object* ui = world.CreateObject("UI");
    world.CreateObject("Panel", ui);
    // Play the first frames (the steps' own frames may be far off; those are only parsed).
    for (long frame = 0; frame < 8 && !script->quitRequested(); ++frame) {
        script->BeforeFrame(world, frame);
        world.Frame(1.0f / 60.0f);
    }
    return 0;
}
