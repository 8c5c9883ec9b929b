/*
 * Turns effect requests into one-shot plays of a recording picked from the table, and starts,
 * pauses and resumes the music. Start launches a delayed task that ends in PlayBgMusic, and
 * PlaySfxDelay launches one that ends in PlaySfx. Both tasks are static and hold a weak handle to
 * the manager, which they look up again after the wait. The flag _isPlayBgMusic links PlayBgMusic
 * and UpdateBgMusic.
 */
#include "core/SoundManager.h"

#include "core/GlobalVariable.h"
#include "platform/device.h"
#include "platform/world.h"

namespace Manager {

void SoundManager::Awake() {
    PublishInstance(*this);
}

void SoundManager::Validate(engine::Validation& out) const {
    if (!sfxAudioSource) out.Error("sfxAudioSource", "must name the effects' audio source");
    if (!musicAudioSource) out.Error("musicAudioSource", "must name the music's audio source");
    if (!soundData) out.Error("soundData", "must name the effect table");
}

void SoundManager::Start() { MusicAfterStart(world(), engine::Ref<SoundManager>(this)).Forget(world(), &object()); }

engine::Task SoundManager::MusicAfterStart(engine::World& world, engine::Ref<SoundManager> self) {
    co_await engine::Delay(world, 1.0);
    if (SoundManager* m = self.get()) m->PlayBgMusic();
}

int SoundManager::Draw(int count) {
    // The run's one random source when the world has a device; our own otherwise (tests).
    if (auto* device = world().system<engine::Device>()) return device->random().Range(0, count);
    // The standard distribution includes both ends, hence count - 1: for 3 rows it gives 0, 1 or
    // 2.
    return std::uniform_int_distribution<int>(0, count - 1)(_fallbackRandom);
}

void SoundManager::PlaySfx(Sfx sfx, float volume) {
    if (!GlobalVariable::Of(world()).GameData.SoundEnable) return;
    const SoundData* table = soundData.get();
    engine::AudioSource* source = sfxAudioSource.get();
    if (!table || !source) return;
    int count = 0;
    for (const auto& row : table->sfxData)
        if (row.sfx == sfx) ++count;
    // Leaving here keeps Draw from being asked for a number out of an empty range.
    if (count == 0) return;
    int pick = count == 1 ? 0 : Draw(count);
    for (const auto& row : table->sfxData) {
        if (row.sfx != sfx) continue;
        // Counts down over matching rows only: with pick 1, the first match lowers it to 0 and the
        // second one plays.
        if (pick-- == 0) {
            source->PlayOneShot(row.audioClip, volume);
            return;
        }
    }
}

engine::Task SoundManager::DelayedSfx(engine::World& world, engine::Ref<SoundManager> self, Sfx sfx, float delay,
                                      float volume) {
    co_await engine::Delay(world, delay);
    if (SoundManager* m = self.get()) m->PlaySfx(sfx, volume);
}

engine::Task SoundManager::PlaySfxDelay(Sfx sfx, float delay, float volume) {
    return DelayedSfx(world(), engine::Ref<SoundManager>(this), sfx, delay, volume);
}

void SoundManager::PlayBgMusic() {
    if (!GlobalVariable::Of(world()).GameData.MusicEnable) return;
    if (engine::AudioSource* music = musicAudioSource.get()) music->Play();
    _isPlayBgMusic = true;
}

void SoundManager::UpdateBgMusic(bool value) {
    engine::AudioSource* music = musicAudioSource.get();
    if (!music) return;
    if (value) {
        // Music that was switched off at the start has never been played, so the first switch-on
        // must call Play; later ones only need UnPause.
        if (!_isPlayBgMusic) {
            music->Play();
            _isPlayBgMusic = true;
        }
        music->UnPause();
    } else {
        music->Pause();
    }
}

}  // namespace Manager
