// Fuzz target: arbitrary bytes as the preferences file (prefs.json), read as the game reads it:
// the store, then the remote-configuration values cached in it. The values in force stay in their
// sane ranges, and what the store holds saves and reads back the same.
#include <cmath>

#include "app/Registration.h"
#include "fuzz/fuzz_support.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/world.h"
#include "services/RemoteConfigController.h"

namespace {

using fuzzsupport::Check;
using RC = RemoteConfigController;

// Each key is read below as an int, a float and a string, whatever type it is meant to hold, so a
// value stored under an unexpected type is compared too.
const char* const kKeys[] = {"interstitialAd_Interval", "interstitialAdRewarded_Interval",
                             "interstitialAd_MinReloadFailedDelay", "interstitialAd_MaxReloadFailedDelay",
                             "rewardedAd_MinReloadFailedDelay", "rewardedAd_MaxReloadFailedDelay",
                             "minLevelShowAd", "showRateLevelData"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::ScratchDir("prefs");
    fuzzsupport::Clear(dir);
    fuzzsupport::WriteBytes(dir / "prefs.json", data, size);
    struct Seen {
        bool has;
        int i;
        float f;
        std::string s;
    };
    // Taken before LoadData runs and compared after the reload, so a LoadData that altered one of
    // these keys would fail the checks as surely as a lossy save.
    std::vector<Seen> before;
    {
        engine::World world;
        RegisterAllComponents(world.content().registry());
        auto* prefs = world.AddSystem<engine::Prefs>(dir);
        // The fallbacks must match those of the second pass: an absent key then gives -7 both
        // times, and HasKey tells it from a stored -7.
        for (const char* k : kKeys)
            before.push_back({prefs->HasKey(k), prefs->GetInt(k, -7), prefs->GetFloat(k, -7.5f), prefs->GetString(k, "-")});
        world.CreateObject("RemoteConfig")->AddComponent<RC>()->LoadData();
        const RC::Values& rc = RC::ValuesOf(world);
        for (float v : {rc.interstitialAd_Interval, rc.interstitialAdRewarded_Interval,
                        rc.interstitialAd_MinReloadFailedDelay, rc.interstitialAd_MaxReloadFailedDelay,
                        rc.rewardedAd_MinReloadFailedDelay, rc.rewardedAd_MaxReloadFailedDelay})
            Check(std::isfinite(v) && v >= 0.1f && v <= 86400.0f);
        Check(rc.minLevelShowAd >= 1);
        // A change made after loading: unless the input already held this mark, finding it again
        // shows that Save really wrote the file.
        prefs->SetInt("fuzzMark", 1);
        Check(prefs->Save());
    }
    {
        // Opened on the same folder once the first world is gone, so it can only know what reached
        // the disk.
        engine::Prefs again(dir);
        Check(again.GetInt("fuzzMark") == 1);
        for (size_t i = 0; i < std::size(kKeys); ++i) {
            const Seen& b = before[i];
            Check(again.HasKey(kKeys[i]) == b.has);
            Check(again.GetInt(kKeys[i], -7) == b.i);
            const float f = again.GetFloat(kKeys[i], -7.5f);
            // NaN is unequal even to itself, so two NaN readings have to be accepted explicitly as
            // the same value.
            Check(f == b.f || (std::isnan(f) && std::isnan(b.f)));
            Check(again.GetString(kKeys[i], "-") == b.s);
        }
    }
    return 0;
}
