// The panel fixture's world plus what the remaining screens use: a save store in a fresh folder,
// the shipped skin catalogue on a character manager, the device (for the privacy page), and on
// demand the ad stand-in with a rewarded ad that fills, and the store review stand-in.
#pragma once

#include <functional>

#include "PanelsFixture.h"
#include "core/flow/CharacterManager.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/review.h"
#include "platform/save_store.h"
#include "services/AdsManager.h"
#include "services/AdsUtility.h"
#include "support/temp_dir.h"

namespace panels_test {

class ScreensWorld : public PanelsWorld {
public:
    ScreensWorld() {
        store = w.AddSystem<engine::SaveStore>(dir.path());
        device = w.AddSystem<engine::Device>(dir.path());
        device->setUrlViewer({});  // record only
        engine::Object* catalogue = Place("Data/CharacterData");
        engine::Object* o = w.CreateObject("CharacterManager");
        chars = o->AddComponent<Managers::CharacterManager>();
        if (catalogue) chars->characterData = engine::Ref<CharacterData>(catalogue->GetComponent<CharacterData>());
    }

    // A copy of a shipped screen under the canvas, left hidden as the scene keeps it.
    engine::Object* PlaceHidden(const std::string& resource) {
        engine::Object* source = w.content().Load(resource);
        for (auto& e : w.content().takeErrors()) ADD_FAILURE() << e.text();
        if (!source) return nullptr;
        engine::Object* copy = w.Instantiate(*source, canvas);
        copy->SetActive(false);
        return copy;
    }

    // Starts the ad stand-in and waits until a rewarded ad is ready; grant: whether it rewards.
    bool StartRewardedAds(bool grant) {
        ads = w.AddSystem<engine::AdService>(w);
        ads->scenario.rewarded.grantReward = grant;
        ads->scenario.rewarded.showSeconds = 0.2;
        ads->scenario.pausesApp = false;
        AdsManager::Instance(w).Initialize();
        return RunUntil([&] { return AdsUtility::IsRewardedAdsReady(w); }, 300);
    }

    // Frames until the condition holds; false if it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) w.Frame(kFrame);
        return done();
    }
    // Enough frames for a shown rewarded ad to close and pay (0.2 s up, 0.25 s later).
    void RunPastRewardedAd() { Frames(60); }

    // The record as stored now.
    nlohmann::json Stored() {
        auto r = store->Load("gameData");
        return r.status == engine::SaveStore::SaveLoad::Ok ? r.value : nlohmann::json::object();
    }

    testsupport::TempDir dir;
    engine::SaveStore* store = nullptr;
    engine::Device* device = nullptr;
    engine::AdService* ads = nullptr;
    Managers::CharacterManager* chars = nullptr;
};

}  // namespace panels_test
