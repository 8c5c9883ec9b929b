// Fuzz target: arbitrary bytes as a material file (content/Materials/Fuzz.json), read as the
// renderers read it. A material either loads with finite colour, offset and scale (a "#rrggbb"
// colour within 0 to 1), or reports why, naming the file.
#include <cmath>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/world.h"

namespace {

using fuzzsupport::Check;

bool finite(float v) { return std::isfinite(v); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World* world = [] {
        auto* w = new engine::World();
        w->content().setRoot(fuzzsupport::ScratchDir("material"));
        return w;
    }();
    const auto& root = world->content().root();
    fuzzsupport::Clear(root);
    std::filesystem::create_directories(root / "Materials");
    fuzzsupport::WriteBytes(root / "Materials" / "Fuzz.json", data, size);
    engine::Material m;
    std::string error;
    const bool ok = engine::ReadMaterialFile(world->content(), "Materials/Fuzz", m, error);
    Check(ok == error.empty());
    if (!ok) {
        Check(error.find("Fuzz.json") != std::string::npos);
        return 0;
    }
    for (float v : {m.color.r, m.color.g, m.color.b, m.color.a, m.textureOffset.x, m.textureOffset.y,
                    m.textureScale.x, m.textureScale.y})
        Check(finite(v));
    // A text colour is hex digits only ("#-1-1-1" is refused): each channel is a byte over 255.
    const auto j = nlohmann::json::parse(fuzzsupport::Text(data, size), nullptr, false);
    if (j.is_object() && j.contains("color") && j["color"].is_string())
        for (float v : {m.color.r, m.color.g, m.color.b, m.color.a}) Check(v >= 0.0f && v <= 1.0f);
    return 0;
}
