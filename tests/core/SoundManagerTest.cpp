// The sound manager: variants drawn from the effect table, volumes, the sound switch at the
// moment of playing, and the music's start, pause and resume.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/GlobalVariable.h"
#include "core/SoundManager.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/world.h"
#include "support/temp_dir.h"

using Manager::SoundManager;

namespace {

// The delays below are counted in these frames: 60 make one second and 6 make 0.1 s.
constexpr float kFrame = 1.0f / 60.0f;

// Builds a manager with two sources and a small table by hand instead of loading the template. The
// raw pointers do not own anything; the world does. Members are destroyed in reverse order, so the
// world goes before the temporary folder its Device was given.
struct SoundFixture : ::testing::Test {
    testsupport::TempDir tmp;
    engine::World w;
    SoundManager* sm = nullptr;
    engine::AudioSource* sfx = nullptr;
    engine::AudioSource* music = nullptr;

    void SetUp() override {
        w.AddSystem<engine::Device>(tmp.path(), 7u);
        engine::Object* root = w.CreateObject("SoundManager");
        sfx = w.CreateObject("Sfx", root)->AddComponent<engine::AudioSource>();
        // A value other than 1 makes the source's share visible in the logged volume.
        sfx->volume = 0.5f;
        music = w.CreateObject("Music", root)->AddComponent<engine::AudioSource>();
        music->clip = "Audio/Music";
        music->loop = true;
        auto* data = w.CreateObject("SoundData", root)->AddComponent<Manager::SoundData>();
        // The three Dead rows are split up by a Click row, so a lookup that stopped at the first
        // match or at the first other effect would miss variants.
        data->sfxData = {{Sfx::Dead, "Audio/Dead_1"},  {Sfx::Click, "Audio/Click"}, {Sfx::Dead, "Audio/Dead_2"},
                         {Sfx::Dead, "Audio/Dead_3"},  {Sfx::BruteRoar, "Audio/BruteRoar"}};
        sm = root->AddComponent<SoundManager>();
        // The links are set after AddComponent but before any frame. SetUp runs no frame, so a
        // test can still change the switches before the manager's first one.
        sm->sfxAudioSource = engine::Ref<engine::AudioSource>(sfx);
        sm->musicAudioSource = engine::Ref<engine::AudioSource>(music);
        sm->soundData = engine::Ref<Manager::SoundData>(data);
    }
    engine::Audio& audio() { return engine::Audio::Of(w); }
    // Returns copies in log order, so the result stays valid after the log is cleared.
    std::vector<engine::AudioEvent> events(engine::AudioEvent::Kind kind) {
        std::vector<engine::AudioEvent> out;
        for (auto& e : audio().log())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(kFrame);
    }
};

}  // namespace

TEST_F(SoundFixture, EachVariantOfAnEffectIsDrawnAboutEquallyOften) {
    std::map<std::string, int> counts;
    // No frame runs between the calls, so PlaySfx has to log its shot immediately.
    for (int i = 0; i < 3000; ++i) sm->PlaySfx(Sfx::Dead, 1.0f);
    for (auto& e : events(engine::AudioEvent::OneShot)) ++counts[e.clip];
    ASSERT_EQ(counts.size(), 3u) << "only the Dead rows, all of them";
    // With 3000 even draws over three clips, 1000 each is expected with a standard deviation of
    // about 26. The tolerance of 120 is more than four times that, so chance alone rarely fails
    // it.
    for (auto& [clip, n] : counts) EXPECT_NEAR(n, 1000, 120) << clip;
}

TEST_F(SoundFixture, OneRowAlwaysPlaysNoRowPlaysNothingAndTheVolumeIsAFactorOfTheSource) {
    struct Case {
        Sfx sfx;
        float volume;
        const char* clip;  // nullptr: nothing plays
    };
    const Case cases[] = {
        {Sfx::Click, 1.0f, "Audio/Click"},
        {Sfx::BruteRoar, 0.8f, "Audio/BruteRoar"},
        {Sfx::ShootToKick, 1.0f, nullptr},
        {Sfx::DangerSense, 1.0f, nullptr},
    };
    for (const Case& c : cases) {
        // The log accumulates, so without clearing it the shots of earlier cases would be counted
        // again.
        audio().clearLog();
        sm->PlaySfx(c.sfx, c.volume);
        auto shots = events(engine::AudioEvent::OneShot);
        if (!c.clip) {
            EXPECT_TRUE(shots.empty()) << static_cast<int>(c.sfx);
            continue;
        }
        ASSERT_EQ(shots.size(), 1u) << c.clip;
        EXPECT_EQ(shots[0].clip, c.clip);
        // For BruteRoar this is 0.5 * 0.8 = 0.4.
        EXPECT_FLOAT_EQ(shots[0].volume, 0.5f * c.volume) << "source volume 0.5 times the caller's";
    }
    audio().clearLog();
    sm->PlayClickSound();
    auto clicks = events(engine::AudioEvent::OneShot);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].clip, "Audio/Click");
    EXPECT_FLOAT_EQ(clicks[0].volume, 0.5f);
}

TEST_F(SoundFixture, SoundSwitchIsTestedWhenTheEffectPlays) {
    GlobalVariable::Of(w).GameData.SoundEnable = false;
    sm->PlaySfx(Sfx::Click, 1.0f);
    EXPECT_TRUE(events(engine::AudioEvent::OneShot).empty());

    // Delay begun with sound on, ended with it off: silent.
    GlobalVariable::Of(w).GameData.SoundEnable = true;
    // Forget(w) lets the delayed call run on with the world while the test continues. The switch
    // goes off after 2 of the 6 frames, and the 10 that follow take it well past its end.
    sm->PlaySfxDelay(Sfx::Click, 0.1f, 1.0f).Forget(w);
    frames(2);
    GlobalVariable::Of(w).GameData.SoundEnable = false;
    frames(10);
    EXPECT_TRUE(events(engine::AudioEvent::OneShot).empty());

    // And the other way round: begun off, ended on, plays once after the delay of game time.
    sm->PlaySfxDelay(Sfx::Click, 0.1f, 1.0f).Forget(w);
    GlobalVariable::Of(w).GameData.SoundEnable = true;
    // Five frames are about 0.083 s and seven about 0.117 s. Testing on both sides of the sixth
    // keeps rounding in the summed frame times from deciding the result.
    frames(5);
    EXPECT_TRUE(events(engine::AudioEvent::OneShot).empty()) << "0.1 s is 6 frames";
    frames(2);
    EXPECT_EQ(events(engine::AudioEvent::OneShot).size(), 1u);
}

TEST_F(SoundFixture, DelayedEffectOfADestroyedManagerStaysSilent) {
    sm->PlaySfxDelay(Sfx::Click, 0.05f, 1.0f).Forget(w);
    // Destroyed while the 0.05 s delay, 3 frames, is still pending. Ten frames pass its end, so a
    // call that outlived the manager would show in the log.
    w.Destroy(&sm->object());
    frames(10);
    EXPECT_TRUE(events(engine::AudioEvent::OneShot).empty());
    EXPECT_EQ(SoundManager::Instance(w), nullptr);
}

TEST_F(SoundFixture, MusicStartsOneSecondAfterStartWhenSwitchedOn) {
    // 58 frames are about 0.967 s and 62 about 1.033 s, which brackets the one-second start
    // without depending on the exact frame.
    frames(58);
    EXPECT_TRUE(events(engine::AudioEvent::Play).empty());
    frames(4);
    auto plays = events(engine::AudioEvent::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Audio/Music");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_TRUE(sm->isPlayBgMusic());
    // Off pauses, on resumes where it paused: no new start.
    sm->UpdateBgMusic(false);
    sm->UpdateBgMusic(true);
    EXPECT_EQ(events(engine::AudioEvent::Play).size(), 1u);
    EXPECT_EQ(events(engine::AudioEvent::Pause).size(), 1u);
    EXPECT_EQ(events(engine::AudioEvent::UnPause).size(), 1u);
}

TEST_F(SoundFixture, MusicSwitchedOffAtStartStartsOnceWhenSwitchedOnThenResumes) {
    // Set before the first frame, so the manager already sees the music switched off when it
    // starts. The 90 frames, 1.5 s, go past the delayed start.
    GlobalVariable::Of(w).GameData.MusicEnable = false;
    frames(90);
    EXPECT_TRUE(events(engine::AudioEvent::Play).empty());
    EXPECT_FALSE(sm->isPlayBgMusic());
    GlobalVariable::Of(w).GameData.MusicEnable = true;  // the settings panel stores the switch first
    // The same call has two outcomes: the first "on" finds music that has not been started and
    // plays it, while the "on" after a pause resumes it.
    sm->UpdateBgMusic(true);
    sm->UpdateBgMusic(false);
    sm->UpdateBgMusic(true);
    EXPECT_EQ(events(engine::AudioEvent::Play).size(), 1u) << "started once";
    EXPECT_EQ(events(engine::AudioEvent::Pause).size(), 1u);
    EXPECT_EQ(events(engine::AudioEvent::UnPause).size(), 1u) << "then resumed where it paused";
    EXPECT_TRUE(music->isPlaying());
}

TEST(SoundManagerInstance, TheFirstManagerKeepsTheInstance) {
    engine::World w;
    auto* a = w.CreateObject("A")->AddComponent<SoundManager>();
    auto* b = w.CreateObject("B")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(w), a);
    // Removing the manager that lost must not clear the entry held by the first. Only the
    // destruction of a empties it.
    w.Destroy(&b->object());
    w.Frame(kFrame);
    EXPECT_EQ(SoundManager::Instance(w), a);
    w.Destroy(&a->object());
    w.Frame(kFrame);
    EXPECT_EQ(SoundManager::Instance(w), nullptr);
}
