// Per ad format, the position string (the place in the game that asked) of the latest request.
// The revenue reports carry it to analytics. Unset (no string) until first written; a written
// value stays until the next write of the same field. Each world has its own (AdsPosition::Of).
#pragma once

#include <optional>
#include <string>

#include "platform/world.h"

struct AdsPosition final {
    static inline const std::string none = "none";
    // Never written: banner and medium-rectangle reports carry no position.
    std::optional<std::string> positionBanner;
    std::optional<std::string> positionMRec;
    // "app_paused" from the first time the application pauses.
    std::optional<std::string> positionAppOpen;
    // Written by AdsUtility before the manager is asked, whether or not an ad is then shown.
    std::optional<std::string> positionInterstitial;
    std::optional<std::string> positionRewarded;

    // The positions of world.
    static AdsPosition& Of(engine::World& world) { return world.Context<AdsPosition>(); }
};
