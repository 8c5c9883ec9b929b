// The offline stand-ins of the ad, analytics, remote-configuration and store-review services, installed on the
// world from a scenario file (`tether --services FILE`; none: the defaults of a normal session).
// Install them after the interface, so that a shown ad's card is drawn above every widget.
#pragma once

#include <string>

namespace engine {
class World;
}

// The file holds one object with the optional sections "ads", "analytics", "remoteConfig" and
// "review" (see platform/ads.h, analytics.h, remote_config.h, review.h for their fields). False with the file and
// the field named in error when the file is broken; nothing is installed then.
bool InstallServices(engine::World& world, const std::string& scenarioFile, bool drawCards, std::string& error);
