// Plays the sound effects from the designers' table, with a random variant where an effect has
// several rows, and plays, pauses and resumes the background music. Both obey the player's
// switches in the saved record (SoundEnable, MusicEnable).
//
// Rules callers rely on:
// - PlaySfx tests the sound switch at the moment it plays; PlaySfxDelay tests it when the delay
//   ends, so an effect whose delay began with sound on stays silent if sound went off meanwhile.
// - Effects overlap freely on the effects source; `volume` is a factor of the source's volume.
// - The music starts 1 s of game time after the manager starts, if switched on; afterwards only
//   UpdateBgMusic (the settings switch) pauses and resumes it.
// - Instance is set at creation only if none is set, and cleared when that manager goes.
#pragma once

#include <random>

#include "core/PublishedInstance.h"
#include "core/SoundData.h"
#include "platform/audio.h"
#include "platform/tasks.h"

namespace Manager {

class SoundManager final : public engine::Component {
    ENGINE_COMPONENT(SoundManager)
public:
    static SoundManager* Instance(engine::World& world) { return PublishedInstance<SoundManager>::Get(world); }
    static constexpr InstanceRule instanceRule = InstanceRule::FirstWins;

    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<SoundData> soundData;

    void Fields(engine::FieldVisitor& v) override {
        v.field("sfxAudioSource", sfxAudioSource);
        v.field("musicAudioSource", musicAudioSource);
        v.field("soundData", soundData);
    }
    void Validate(engine::Validation& out) const override;
    void Awake() override;
    void Start() override;

    void PlaySfx(Sfx sfx, float volume);
    // Waits delay seconds of game time, then PlaySfx. Safe to forget: it never touches a
    // manager that has gone meanwhile.
    engine::Task PlaySfxDelay(Sfx sfx, float delay, float volume);
    void PlayClickSound() { PlaySfx(Sfx::Click, 1.0f); }
    void PlayBgMusic();
    // The settings panel's music switch, after it stored and saved the switch.
    void UpdateBgMusic(bool value);

    bool isPlayBgMusic() const { return _isPlayBgMusic; }

private:
    static engine::Task DelayedSfx(engine::World& world, engine::Ref<SoundManager> self, Sfx sfx, float delay,
                                   float volume);
    static engine::Task MusicAfterStart(engine::World& world, engine::Ref<SoundManager> self);
    int Draw(int count);

    bool _isPlayBgMusic = false;
    std::minstd_rand _fallbackRandom{std::random_device{}()};
};

}  // namespace Manager
