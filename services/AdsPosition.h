// Per ad format, the position string (the place in the game that asked) of the latest request.
// The revenue reports carry it to analytics. Unset (no string) until first written; a written
// value stays until the next write of the same field.
#pragma once

#include <optional>
#include <string>

struct AdsPosition final {
    static inline const std::string none = "none";
    // Never written: banner and medium-rectangle reports carry no position.
    static inline std::optional<std::string> positionBanner;
    static inline std::optional<std::string> positionMRec;
    // "app_paused" from the first time the application pauses.
    static inline std::optional<std::string> positionAppOpen;
    // Written by AdsUtility before the manager is asked, whether or not an ad is then shown.
    static inline std::optional<std::string> positionInterstitial;
    static inline std::optional<std::string> positionRewarded;

    // Back to the process start (every field unset); for tests that play several runs.
    static void Reset() {
        positionBanner.reset();
        positionMRec.reset();
        positionAppOpen.reset();
        positionInterstitial.reset();
        positionRewarded.reset();
    }
};
