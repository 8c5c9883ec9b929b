// Fuzz target: arbitrary bytes as the two settings files, settings/layers.json and
// settings/ads.json, read as the game reads them when its content folder is set and when the ad
// manager starts. Each bad entry is reported (naming the file) and skipped; what is read keeps the
// files' rules: layer numbers 0 to 31 with their names, ad unit ids of 16 hex digits.
#include "fuzz/fuzz_support.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"
#include "services/AdsManager.h"

namespace {

using fuzzsupport::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& root = fuzzsupport::ScratchDir("settings");
    fuzzsupport::Clear(root);
    std::filesystem::create_directories(root / "settings");
    fuzzsupport::WriteBytes(root / "settings" / "layers.json", data, size);
    fuzzsupport::WriteBytes(root / "settings" / "ads.json", data, size);

    engine::World world;
    world.content().setRoot(root);
    for (const engine::LoadError& e : world.content().settingsErrors())
        Check(e.file == "settings/layers.json" && !e.message.empty());
    const engine::LayerTable& layers = world.content().layers();
    for (int i = 0; i < 32; ++i) {
        const std::string name = layers.LayerToName(i);
        if (!name.empty()) Check(layers.NameToLayer(name) >= 0 && layers.NameToLayer(name) < 32);
    }

    AdsManager::WorldState settings;
    std::vector<std::string> errors;
    const bool ok = AdsManager::ReadSettings(root, settings, errors);
    Check(ok == errors.empty());
    for (const std::string& e : errors) Check(e.find("ads.json") != std::string::npos);
    for (const std::string* id : {&settings.ad_id_interstitial, &settings.ad_id_rewarded, &settings.ad_id_banner,
                                  &settings.ad_id_appopen, &settings.ad_id_mrec})
        Check(id->empty() || fuzzsupport::HexDigits(*id, 16));
    return 0;
}
