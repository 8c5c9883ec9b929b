// Sound: AudioSource components play clips through the world's Audio system. Clips are files
// under content/ named by path ("Audio/Click" finds Audio/Click.wav, .ogg or .mp3; a path with
// an extension is taken as it is). With no audio device, or headless, every call runs the same
// and is recorded (Audio::log()) but nothing is heard. A missing clip logs one error naming the
// file and plays nothing.
//
// Rules callers rely on:
// - PlayOneShot plays a clip once at the source's volume times volumeScale; one-shots overlap
//   each other and the source's own clip, and Stop or Pause of the source does not cut them.
// - Play starts the source's clip from the beginning (looping when loop is set); Pause holds it
//   where it is; UnPause resumes from there (nothing when it was not paused); Stop ends it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/world.h"

namespace engine {

class AudioSource;
class Content;

// The file of a recording by its content path ("Audio/Kick_1", or with its extension): the path as
// given when it names a file, else the first of .wav, .ogg and .mp3 that exists. Empty with error
// set when the name is refused (it leaves the content folder, links included) or no file is there.
std::string FindAudioClip(const Content& content, const std::string& clip, std::string& error);

struct AudioEvent {
    enum Kind { OneShot, Play, Pause, UnPause, Stop, Volume } kind;
    std::string clip;
    float volume = 1;  // effective volume 0..1
    bool loop = false;
    std::string source;  // the source object's path
    int64_t frame = 0;
};

// The device behind the sources (SDL_mixer, or a silent one).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Channel ids are the backend's; -1 when nothing plays.
    virtual int Play(const std::string& file, float volume, bool loop) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool Playing(int channel) const = 0;
    virtual bool audible() const = 0;
};

class Audio final : public System {
public:
    // Silent unless given a backend.
    explicit Audio(World& world, std::unique_ptr<AudioBackend> backend = nullptr);
    ~Audio() override;
    static Audio& Of(World& world);
    // Replaces the device (the window installs SDL_mixer on a world that may already have one).
    void setBackend(std::unique_ptr<AudioBackend> b) { _backend = std::move(b); }

    const std::vector<AudioEvent>& log() const { return _log; }
    void clearLog() { _log.clear(); }
    bool audible() const { return _backend && _backend->audible(); }
    // The file a clip path names, or empty (with one logged error) when there is none.
    std::string ResolveClip(const std::string& clip);
    void setMasterVolume(float v) { _master = v; }
    float masterVolume() const { return _master; }

    // For AudioSource.
    int playClip(const AudioSource& src, const std::string& clip, float volume, bool loop, AudioEvent::Kind kind);
    void pauseChannel(const AudioSource& src, int ch, bool pause);
    void stopChannel(const AudioSource& src, int ch);
    void setChannelVolume(int ch, float v);
    bool channelPlaying(int ch) const;
    void record(AudioEvent e);

private:
    World& _world;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioEvent> _log;
    std::vector<std::string> _missingReported;
    // Clip paths already looked up (each lookup follows links on disk), with their files.
    std::unordered_map<std::string, std::string> _found;
    float _master = 1;
};

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Fields(FieldVisitor& v) override {
        v.field("clip", clip);
        v.field("volume", volume);
        v.field("loop", loop);
        v.field("playOnAwake", playOnAwake);
        v.field("mute", mute);
    }
    // A clip that is set must be found as playing it will look for it.
    void Validate(Validation& v) const override;
    void Start() override;
    void OnDestroy() override;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const std::string& clipPath, float volumeScale = 1);
    // Playing and not paused. Headless, a clip counts as playing until stopped.
    bool isPlaying() const;
    bool isPaused() const { return _paused; }
    void setVolume(float v);

private:
    int _channel = -1;
    bool _playing = false;
    bool _paused = false;
};

}  // namespace engine
