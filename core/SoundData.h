// The designers' effect table: rows of (effect, recording). One effect may have several rows
// (variants, one drawn at random per play); an effect without a row is silent.
#pragma once

#include <string>
#include <vector>

#include "core/Sfx.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace Manager {

struct SfxData {
    Sfx sfx = Sfx::Click;
    std::string audioClip;  // content path of the recording ("Audio/Click_1")
    void Fields(engine::FieldVisitor& v) {
        v.field("sfx", sfx);
        v.field("audioClip", audioClip);
    }
};

// A data asset: lives on an object of its own template (content/Data/SoundData.json).
class SoundData final : public engine::Component {
    ENGINE_COMPONENT(SoundData)
public:
    std::vector<SfxData> sfxData;
    void Fields(engine::FieldVisitor& v) override { v.field("sfxData", sfxData); }
    void Validate(engine::Validation& out) const override {
        for (size_t i = 0; i < sfxData.size(); ++i) {
            const std::string field = "sfxData[" + std::to_string(i) + "].audioClip";
            std::string error;
            if (sfxData[i].audioClip.empty())
                out.Error(field, "a row needs a recording");
            else if (engine::FindAudioClip(world().content(), sfxData[i].audioClip, error).empty())
                out.Error(field, error);  // found as the sound manager will look for it
        }
    }
};

}  // namespace Manager
