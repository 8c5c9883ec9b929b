// Where the save record, the preferences and the device id live: the --data-dir folder when given, else
// $XDG_DATA_HOME/tether, else $HOME/.local/share/tether. Relative or empty variables are ignored (as the
// XDG rules say); with neither, the account's home folder from the user database is used, and as a last
// resort ./tether-data.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The folder for this run; fromOption is the --data-dir value (empty: not given).
std::filesystem::path DataDir(std::string_view fromOption = {});
// The same rule on given variable values (nullptr: unset), for tests.
std::filesystem::path DataDirFrom(const char* xdgDataHome, const char* home);

// The folder can hold the data: it is a folder (a link to one counts), or it is not there yet and the
// nearest part of its path that is there is a folder, so that the first save can make it. False with
// error saying which part is in the way ("... is a file, not a folder").
bool CheckDataDir(const std::filesystem::path& dir, std::string& error);

}  // namespace engine
