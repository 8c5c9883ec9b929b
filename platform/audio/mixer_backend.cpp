// SDL_mixer behind the audio sources: every play takes a free mixer channel, and the voice id
// handed back names that channel and the play's generation, so a source never controls a
// channel that a later sound has since taken.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/backends.h"
#include "platform/log.h"

namespace engine {

namespace {

// Plays decoded files on a fixed set of mixer channels and hands out voice ids that go stale once
// their channel is reused. Play raises the channel's generation and packs both numbers into the
// id; every later command unpacks it through channelOf and does nothing when the generation has
// moved on. Decoded chunks are kept by file name until the backend is destroyed. The open call
// must succeed before anything is played.
constexpr int kChannels = 32;

class MixerBackend final : public AudioBackend {
public:
    MixerBackend() : _generation(kChannels, 0) {}
    ~MixerBackend() override {
        // A failed open has already undone its own setup, so there is nothing to close here.
        if (!_opened) return;
        // Channels are halted before their chunks are freed, since a playing channel still reads
        // its chunk's memory.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : _chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = std::string("no audio device: ") + Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // Must match the size of _generation, which is indexed by channel number.
        Mix_AllocateChannels(kChannels);
        _opened = true;
        return true;
    }

    int Play(const std::string& file, float volume, bool loop) override {
        Mix_Chunk* chunk = load(file);
        if (!chunk) return -1;
        // Channel -1 asks for the first free one; a loop count of -1 repeats without end, and 0
        // plays once.
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) return -1;  // every channel busy: this sound is dropped
        // Volume belongs to the channel and outlasts a sound, so each play sets it again. It can't
        // be set earlier because the channel isn't known until the play call returns.
        Mix_Volume(ch, toMix(volume));
        int gen = ++_generation[static_cast<size_t>(ch)];
        // Channel 5 at generation 3 gives 5 + 32 * 3 = 101, which channelOf splits back into 5 and
        // 3. Keeping 20 bits of the generation holds the id to at most 33554431, so it fits an int
        // and is never negative.
        return ch + kChannels * (gen & 0xFFFFF);
    }
    void Pause(int voice) override {
        if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
    }
    void Resume(int voice) override {
        if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
    }
    void Stop(int voice) override {
        if (int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    }
    void SetVolume(int voice, float v) override {
        if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, toMix(v));
    }
    // A paused voice still counts as playing to SDL_mixer; AudioSource checks its own paused flag
    // first.
    bool Playing(int voice) const override {
        int ch = channelOf(voice);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }
    bool audible() const override { return true; }

private:
    // SDL_mixer takes whole steps from 0 to 128, so 0.5 becomes 64.
    static int toMix(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
    // Gives -1 for a negative id or one whose channel has been taken by a later play. The mask
    // must be the one used in Play, or the two generations would stop matching.
    int channelOf(int voice) const {
        if (voice < 0) return -1;
        int ch = voice % kChannels;
        int gen = voice / kChannels;
        return (_generation[static_cast<size_t>(ch)] & 0xFFFFF) == gen ? ch : -1;
    }
    Mix_Chunk* load(const std::string& file) {
        auto it = _chunks.find(file);
        if (it != _chunks.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) Log::Error(file + ": cannot decode audio: " + Mix_GetError());
        // A failed load is stored as null, so a broken file is decoded and reported once and later
        // plays return -1 quietly.
        _chunks[file] = c;
        return c;
    }
    bool _opened = false;
    std::vector<int> _generation;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerBackend(std::string& error) {
    auto b = std::make_unique<MixerBackend>();
    if (!b->open(error)) return nullptr;
    return b;
}

}  // namespace engine
