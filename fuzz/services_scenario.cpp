// Fuzz target: arbitrary bytes as a `--services FILE`. Installing either succeeds, or fails with an
// error that names the file and installs nothing; an installed scenario then runs a few seconds of
// the services (ads loading and showing, analytics, a fetch) without crashing.
#include "app/Services.h"
#include "fuzz/fuzz_support.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzzsupport::Check;
    const auto& dir = fuzzsupport::ScratchDir("services");
    const auto file = dir / "services.json";
    fuzzsupport::WriteBytes(file, data, size);
    engine::World world;
    std::string error;
    if (!InstallServices(world, file.string(), false, error)) {
        Check(error.rfind(file.string(), 0) == 0);
        Check(world.system<engine::AdService>() == nullptr);
        return 0;
    }
    Check(error.empty());
    auto* ads = world.system<engine::AdService>();
    Check(ads != nullptr);
    ads->InitializeSdk();
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 30.0f);
    ads->Load(engine::AdFormat::Interstitial, "fuzz-interstitial");
    ads->Load(engine::AdFormat::Rewarded, "fuzz-rewarded");
    world.system<engine::RemoteConfigService>()->FetchAsync(std::chrono::seconds(0), {});
    world.system<engine::AnalyticsService>()->CheckAndFixDependenciesAsync({});
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 30.0f);
    if (ads->IsReady(engine::AdFormat::Interstitial, "fuzz-interstitial"))
        ads->Show(engine::AdFormat::Interstitial, "fuzz-interstitial");
    if (ads->IsReady(engine::AdFormat::Rewarded, "fuzz-rewarded")) ads->Show(engine::AdFormat::Rewarded, "fuzz-rewarded");
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 30.0f);
    return 0;
}
