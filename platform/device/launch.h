// Starting a helper program (the web page viewer) detached from the game: an argument list run with
// execvp, never through a shell, and never waited for. The call returns once the program has been
// started (or has failed to start, which is reported), not when it ends; no zombie is left behind.
#pragma once

#include <string>
#include <vector>

namespace engine::launch {

// argv[0] is looked up on PATH. False, with error set, when the program could not be started.
bool StartDetached(const std::vector<std::string>& argv, std::string& error);

}  // namespace engine::launch
