/*
 * Picks the folder for saved data through a fixed order of fallbacks, and checks whether a folder
 * could hold it. An explicit option wins and is taken as given, even when relative; the user
 * database is asked only when both variables are unusable. Nothing here creates a folder.
 */
#include "platform/data_dir.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool usable(const char* v) { return v && *v && fs::path(v).is_absolute(); }

std::string homeFromUserDatabase() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found still null, so both are tested. pw_dir points
    // into buf; returning a string copies it before buf is freed.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && usable(found->pw_dir))
        return found->pw_dir;
    return {};
}

}  // namespace

fs::path DataDirFrom(const char* xdgDataHome, const char* home) {
    if (usable(xdgDataHome)) return fs::path(xdgDataHome) / "tether";
    if (usable(home)) return fs::path(home) / ".local" / "share" / "tether";
    std::string h = homeFromUserDatabase();
    if (!h.empty()) return fs::path(h) / ".local" / "share" / "tether";
    return fs::path("tether-data");
}

fs::path DataDir(std::string_view fromOption) {
    if (!fromOption.empty()) return fs::path(fromOption);
    return DataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool CheckDataDir(const fs::path& dir, std::string& error) {
    std::error_code ec;
    const fs::path whole = fs::absolute(dir, ec);
    fs::path at = ec ? dir : whole;
    // The nearest part of the path that is there must be a folder.
    while (true) {
        // With a file at /a/f, checking /a/f/x finds nothing there, steps up to f and fails on it.
        const auto status = fs::status(at, ec);
        if (fs::exists(status)) {
            if (fs::is_directory(status)) return true;
            error = at == (ec ? dir : whole) ? "'" + dir.string() + "' is not a folder"
                                             : "'" + dir.string() + "' cannot be made: '" + at.string() + "' is not a folder";
            return false;
        }
        if (!at.has_relative_path() || at.parent_path() == at) return true;
        at = at.parent_path();
    }
}

}  // namespace engine
