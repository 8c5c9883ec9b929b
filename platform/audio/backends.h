// The audio devices behind platform/audio.h (internal to the platform).
#pragma once

#include <memory>
#include <string>

#include "platform/audio.h"

namespace engine {

// SDL_mixer on the default (or SDL_AUDIODRIVER) device; nullptr with a reason when none opens.
std::unique_ptr<AudioBackend> MakeMixerBackend(std::string& error);

}  // namespace engine
