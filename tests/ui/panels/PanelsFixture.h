// A world with the interface installed, a canvas, a sound manager whose effect table names
// every effect after itself ("Sfx/DoubleKill"), and the shipped screen templates placed on demand.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace panels_test {

constexpr float kFrame = 1.0f / 60.0f;

class PanelsWorld {
public:
    PanelsWorld() {
        RegisterAllComponents(w.content().registry());
        w.content().setRoot(TETHER_CONTENT_DIR);
        engine::InstallUi(w);
        canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();

        engine::Object* table = w.CreateObject("SoundData");
        auto* data = table->AddComponent<Manager::SoundData>();
        for (int i = 0; i <= static_cast<int>(Sfx::Scream); ++i)
            data->sfxData.push_back({static_cast<Sfx>(i), "Sfx/" + ToName(static_cast<Sfx>(i))});
        engine::Object* sound = w.CreateObject("SoundManager");
        auto* source = sound->AddComponent<engine::AudioSource>();
        auto* manager = sound->AddComponent<Manager::SoundManager>();
        manager->sfxAudioSource = engine::Ref<engine::AudioSource>(source);
        manager->soundData = engine::Ref<Manager::SoundData>(data);
    }

    static std::string ToName(Sfx s) { return engine::EnumNames<Sfx>::get()[static_cast<size_t>(s)]; }

    // A copy of a shipped screen template ("UI/InGamePanel") under the canvas, active.
    engine::Object* Place(const std::string& resource) {
        engine::Object* source = w.content().Load(resource);
        for (auto& e : w.content().takeErrors()) ADD_FAILURE() << e.text();
        if (!source) return nullptr;
        engine::Object* copy = w.Instantiate(*source, canvas);
        if (!copy->activeSelf()) copy->SetActive(true);
        return copy;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }

    // The effects played since the last call, by name.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> out;
        auto& audio = engine::Audio::Of(w);
        for (auto& e : audio.log())
            if (e.kind == engine::AudioEvent::OneShot && e.clip.rfind("Sfx/", 0) == 0) out.push_back(e.clip.substr(4));
        audio.clearLog();
        return out;
    }

    engine::World w;
    engine::Object* canvas = nullptr;
};

}  // namespace panels_test
