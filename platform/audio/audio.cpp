// Audio sources and the system that records and forwards their calls.
#include "platform/audio.h"

#include <algorithm>
#include <filesystem>

#include "platform/content.h"
#include "platform/log.h"

namespace engine {

// Audio sources turn their play, pause and stop calls into log events and, where a device is
// present, into channel commands. A source keeps the channel id its last Play returned and passes
// it back to the world's Audio system, which records the call before it looks at the backend, so
// the log reads the same with or without sound. Clip names go through the content folder's path
// check and are then cached. An id of -1 means no channel, and backend commands are skipped for
// it.
Audio::Audio(World& world, std::unique_ptr<AudioBackend> backend) : _world(world), _backend(std::move(backend)) {}
Audio::~Audio() = default;

// Made on first use, so a world that never asks for sound has no Audio system. One made here has
// no backend and stays silent until setBackend is called.
Audio& Audio::Of(World& world) {
    if (auto* a = world.system<Audio>()) return *a;
    return *world.AddSystem<Audio>(world);
}

// Tries the path as given, then each extension in turn, so "Audio/Click" with both a .wav and an
// .ogg on disk gives the .wav. On failure the result is empty and error says why.
std::string FindAudioClip(const Content& content, const std::string& clip, std::string& error) {
    namespace fs = std::filesystem;
    std::string pathError;
    auto resolved = content.Resolve(clip, pathError);
    if (!resolved) {
        error = "audio clip " + pathError;
        return {};
    }
    const fs::path& base = *resolved;
    std::error_code ec;
    // A dot in the name does not prove an extension: for "Kick.1" with no such file, the search
    // goes on to "Kick.1.wav".
    if (base.has_extension() && fs::is_regular_file(base, ec)) return base.string();
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        // Resolved again with the extension, because the longer name may itself be a link and has
        // to pass the folder check in its own right.
        auto file = content.Resolve(clip, pathError, ext);
        if (!file) {
            // A link by that name that leads out of the folder is refused, not passed over.
            if (fs::exists(fs::symlink_status(base.string() + ext, ec))) {
                error = "audio clip " + pathError;
                return {};
            }
            continue;
        }
        if (fs::is_regular_file(*file, ec)) return file->string();
    }
    error = base.string() + ": audio clip not found (tried .wav, .ogg, .mp3)";
    return {};
}

void AudioSource::Validate(Validation& v) const {
    std::string error;
    if (!clip.empty() && FindAudioClip(world().content(), clip, error).empty()) v.Error("clip", error);
}

// Only hits are cached. A missing clip is searched for again on each call, so a file added later
// is found, while its error is logged once per clip name.
std::string Audio::ResolveClip(const std::string& clip) {
    if (clip.empty()) return {};
    // Keyed by the content folder too: a world may be pointed at another one.
    const std::string key = _world.content().root().string() + '\n' + clip;
    if (auto it = _found.find(key); it != _found.end()) return it->second;
    std::string error;
    std::string file = FindAudioClip(_world.content(), clip, error);
    if (!file.empty()) _found.emplace(key, file);
    if (file.empty() && std::find(_missingReported.begin(), _missingReported.end(), clip) == _missingReported.end()) {
        _missingReported.push_back(clip);
        Log::Error(error);
    }
    return file;
}

// Stamps the frame here, so callers leave that field at its default.
void Audio::record(AudioEvent e) {
    e.frame = _world.time().frameCount;
    _log.push_back(std::move(e));
}

int Audio::playClip(const AudioSource& src, const std::string& clip, float volume, bool loop, AudioEvent::Kind kind) {
    // The clamped product is both logged and played: volume 0.8 with master 0.5 gives 0.4, and
    // volume 3 with master 1 gives 1.
    float v = std::clamp(volume * _master, 0.0f, 1.0f);
    record({kind, clip, v, loop, src.object().path()});
    if (!_backend) return -1;
    std::string file = ResolveClip(clip);
    if (file.empty()) return -1;
    return _backend->Play(file, v, loop);
}

void Audio::pauseChannel(const AudioSource& src, int ch, bool pause) {
    record({pause ? AudioEvent::Pause : AudioEvent::UnPause, src.clip, src.volume, src.loop, src.object().path()});
    if (_backend && ch >= 0) {
        if (pause) _backend->Pause(ch);
        else _backend->Resume(ch);
    }
}

void Audio::stopChannel(const AudioSource& src, int ch) {
    record({AudioEvent::Stop, src.clip, src.volume, src.loop, src.object().path()});
    if (_backend && ch >= 0) _backend->Stop(ch);
}

// Applies the master volume as playClip does, so a changed source volume stays on the same scale.
// Nothing is recorded here.
void Audio::setChannelVolume(int ch, float v) {
    if (_backend && ch >= 0) _backend->SetVolume(ch, std::clamp(v * _master, 0.0f, 1.0f));
}

bool Audio::channelPlaying(int ch) const { return _backend && ch >= 0 && _backend->Playing(ch); }

void AudioSource::Start() {
    if (playOnAwake) Play();
}

// Ends the source's own clip only; one-shots keep no id and play on. A source without a channel
// records no Stop.
void AudioSource::OnDestroy() {
    if (_channel >= 0) Audio::Of(world()).stopChannel(*this, _channel);
    _channel = -1;
}

void AudioSource::Play() {
    Audio& a = Audio::Of(world());
    // The old sound must end before its id is overwritten, or a looping clip would play on with
    // nothing left to stop it.
    if (_channel >= 0) a.stopChannel(*this, _channel);
    _channel = a.playClip(*this, clip, mute ? 0.0f : volume, loop, AudioEvent::Play);
    // Set even when no channel came back, so Pause, Stop and isPlaying work the same in a headless
    // run.
    _playing = true;
    _paused = false;
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    Audio::Of(world()).pauseChannel(*this, _channel, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    Audio::Of(world()).pauseChannel(*this, _channel, false);
}

void AudioSource::Stop() {
    if (!_playing) return;
    Audio::Of(world()).stopChannel(*this, _channel);
    _channel = -1;
    _playing = false;
    _paused = false;
}

void AudioSource::PlayOneShot(const std::string& clipPath, float volumeScale) {
    // Not kept: one-shots run to their end whatever the source does next.
    Audio::Of(world()).playClip(*this, clipPath, mute ? 0.0f : volume * volumeScale, false, AudioEvent::OneShot);
}

bool AudioSource::isPlaying() const {
    if (!_playing || _paused) return false;
    Audio* a = world().system<Audio>();
    // Only an audible device can tell that a clip has run out; otherwise the flags decide.
    if (a && a->audible() && _channel >= 0) return a->channelPlaying(_channel);
    return true;
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (_channel >= 0) Audio::Of(world()).setChannelVolume(_channel, mute ? 0.0f : v);
}

}  // namespace engine
