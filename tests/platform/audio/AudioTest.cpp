// Sources without a device (recorded, silent) and on SDL's dummy device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/audio.h"
#include "platform/audio/backends.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A short mono 16-bit sine as a WAV file.
void WriteWav(const fs::path& file, float seconds) {
    // The sample count sizes both the header and the loop: 0.2 s at 22050 Hz gives 4410 samples,
    // or 8820 data bytes.
    const uint32_t rate = 22050;
    const uint32_t n = static_cast<uint32_t>(seconds * rate);
    std::ofstream o(file, std::ios::binary);
    // Numbers go out in the host's byte order, so the little-endian fields of a WAV header come
    // out right on a little-endian host.
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes plus two per sample, so 8856
    // for the 0.2 s click.
    u32(36 + n * 2);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second for one 16-bit channel, 44100 here. Rate, byte rate, block size and bit
    // depth must agree if the sample format changes.
    u32(rate * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(n * 2);
    // The wave peaks at 8000, about a quarter of the 16-bit range. The cast goes through int16_t
    // first because turning a negative float straight into an unsigned type is undefined.
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06f))));
}

// Content folder that lives as long as the object. The process id in its name keeps test processes
// running side by side out of each other's files.
struct AudioDir {
    fs::path root;
    AudioDir() {
        root = fs::temp_directory_path() / ("tether_audio_" + std::to_string(::getpid()));
        fs::create_directories(root / "Audio");
        WriteWav(root / "Audio/Click.wav", 0.2f);
        WriteWav(root / "Audio/Music.wav", 3.0f);
    }
    ~AudioDir() { fs::remove_all(root); }
};

// Reduces the log to its event kinds, so that one comparison checks both the order and the number
// of events.
std::vector<AudioEvent::Kind> kinds(const Audio& a) {
    std::vector<AudioEvent::Kind> k;
    for (auto& e : a.log()) k.push_back(e.kind);
    return k;
}

}  // namespace

TEST(AudioSilent, MusicCallsAreRecordedAndFollowPlayPauseResume) {
    World w;
    Object* o = w.CreateObject("Music");
    auto* music = o->AddComponent<AudioSource>();
    music->clip = "Audio/Music";
    music->loop = true;
    music->volume = 0.5f;
    Audio& a = Audio::Of(w);
    EXPECT_FALSE(a.audible());
    music->UnPause();  // not paused: nothing
    music->Pause();    // not playing: nothing
    EXPECT_TRUE(a.log().empty());
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->isPaused());
    music->Pause();  // twice: once
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    using K = AudioEvent;
    // Seven calls leave four entries, because a call that changes nothing is not logged.
    EXPECT_EQ(kinds(a), (std::vector<AudioEvent::Kind>{K::Play, K::Pause, K::UnPause, K::Stop}));
    EXPECT_EQ(a.log()[0].clip, "Audio/Music");
    EXPECT_TRUE(a.log()[0].loop);
    EXPECT_FLOAT_EQ(a.log()[0].volume, 0.5f);
    EXPECT_EQ(a.log()[0].source, "Music");
}

// A one-shot's volume is the source's times its own scale: 0.5 * 0.8 = 0.4, and without a scale
// the source's 0.5 stays.
TEST(AudioSilent, OneShotsOverlapAndScaleTheSourceVolume) {
    World w;
    auto* sfx = w.CreateObject("Sfx")->AddComponent<AudioSource>();
    sfx->volume = 0.5f;
    sfx->PlayOneShot("Audio/Click", 0.8f);
    sfx->PlayOneShot("Audio/Kick");
    sfx->Stop();  // one-shots are not the source's clip: nothing to stop
    const Audio& a = Audio::Of(w);
    ASSERT_EQ(a.log().size(), 2u);
    EXPECT_FLOAT_EQ(a.log()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(a.log()[1].volume, 0.5f);
    EXPECT_EQ(a.log()[1].clip, "Audio/Kick");
    EXPECT_FALSE(sfx->isPlaying());
}

TEST(AudioDevice, PlaysPausesAndOverlapsOnTheDummyDevice) {
    // SDL picks its driver when audio is opened, so this has to come before the backend is made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the world, so it is destroyed after it and the clips stay on disk while the
    // mixer may still use them.
    AudioDir dir;
    std::string error;
    auto backend = MakeMixerBackend(error);
    if (!backend) GTEST_SKIP() << "no dummy audio device: " << error;
    World w;
    w.content().setRoot(dir.root);
    w.AddSystem<Audio>(w, std::move(backend));
    Audio& a = Audio::Of(w);
    ASSERT_TRUE(a.audible());
    std::string click = a.ResolveClip("Audio/Click");
    EXPECT_EQ(fs::path(click).filename(), "Click.wav");

    auto* music = w.CreateObject("Music")->AddComponent<AudioSource>();
    music->clip = "Audio/Music";
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());

    // Two one-shots of the same clip play at once, beside the music.
    auto* sfx = w.CreateObject("Sfx")->AddComponent<AudioSource>();
    // playClip returns the channel, which lets the test follow each one-shot by itself.
    int first = a.playClip(*sfx, "Audio/Click", 1, false, AudioEvent::OneShot);
    int second = a.playClip(*sfx, "Audio/Click", 1, false, AudioEvent::OneShot);
    EXPECT_NE(first, second);
    EXPECT_TRUE(a.channelPlaying(first));
    EXPECT_TRUE(a.channelPlaying(second));
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    // Stopping the source leaves other channels alone. The click lasts 0.2 s, so this check has to
    // follow soon after the start.
    EXPECT_TRUE(a.channelPlaying(first));

    // A missing clip: one error naming the file, then silence.
    LogCapture log;
    sfx->PlayOneShot("Audio/Nothing");
    sfx->PlayOneShot("Audio/Nothing");
    int errors = 0;
    for (auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find("Audio/Nothing: audio clip not found") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}
