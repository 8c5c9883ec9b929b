// Device services: the device's unique id, screen size and density, vibration, internet reachability,
// opening a web page, the local and UTC clocks, and the run's one random source.
//
// Rules callers rely on:
// - UniqueId is 32 lowercase hex digits (128 random bits), made on first use and stored in
//   <dataDir>/device-id; every later run with the same data folder reads the same id. A stored id that is
//   not 32 hex digits is kept aside and replaced (logged). When it cannot be stored, the id still holds for
//   this run and the failure is logged.
// - OpenURL opens only http:// and https:// addresses with a host and no spaces, quotes or control
//   characters; anything else is refused (logged, false). The viewer (default "xdg-open") is run with the
//   address as its one extra argument, through execvp, never a shell, and is never waited for. An empty
//   viewer opens nothing but still records the address (headless runs and tests). Accepted addresses are
//   recorded in order.
// - Vibrate records each call (milliseconds, negative read as 0); there is no hardware to drive.
// - InternetReachable is true unless set otherwise: the offline stand-ins of the network services decide
//   what a session sees, so the game does not depend on the machine's network.
// - The clocks read the system clock unless a test sets one; LocalNow adds the machine's UTC offset (or the
//   one set). Gameplay never reads them for timing: they are for dates only.
// - random() is seeded with the given seed (--seed), else from the clock; seed() tells which.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "platform/world.h"

namespace engine {

class Device : public System {
public:
    using Clock = std::chrono::system_clock;
    using LocalTime = std::chrono::local_time<Clock::duration>;

    explicit Device(std::filesystem::path dataDir, std::optional<uint32_t> seed = std::nullopt);

    const std::string& UniqueId();

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    float dpi() const { return _dpi; }
    // Sizes below 1 and densities that are not positive are refused (logged) and leave the old values.
    void setScreenSize(int width, int height);
    void setDpi(float dpi);

    void Vibrate(int milliseconds);
    const std::vector<int>& vibrations() const { return _vibrations; }

    bool InternetReachable() const { return _reachable; }
    void setInternetReachable(bool on) { _reachable = on; }

    bool OpenURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }
    // The program and leading arguments; the address is appended. Empty: record only.
    void setUrlViewer(std::vector<std::string> command) { _viewer = std::move(command); }
    const std::vector<std::string>& urlViewer() const { return _viewer; }
    static bool IsWebUrl(std::string_view url);

    Clock::time_point UtcNow() const;
    LocalTime LocalNow() const;
    void setClock(std::function<Clock::time_point()> now) { _clock = std::move(now); }  // empty: system clock
    void setUtcOffset(std::optional<std::chrono::seconds> offset) { _utcOffset = offset; }  // none: the machine's

    Random& random() { return _random; }

    const std::filesystem::path& dataDir() const { return _dataDir; }

private:
    std::filesystem::path _dataDir;
    std::string _uniqueId;
    int _screenWidth = 1080;
    int _screenHeight = 1920;
    float _dpi = 160.0f;
    std::vector<int> _vibrations;
    bool _reachable = true;
    std::vector<std::string> _openedUrls;
    std::vector<std::string> _viewer{"xdg-open"};
    std::function<Clock::time_point()> _clock;
    std::optional<std::chrono::seconds> _utcOffset;
    Random _random;
};

}  // namespace engine
