// A fresh folder under the system's temporary folder for one test, removed with everything in it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Ties a uniquely named folder to the lifetime of one object: the constructor creates it and the
// destructor deletes it, so whatever uses the path must be done by then. The free functions below
// write and read whole files as raw bytes.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tether-test-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated
        // copy. If it fails, _path stays empty.
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) _path = name.data();
    }
    ~TempDir() {
        // The error_code overloads keep a failed cleanup step from throwing out of the destructor.
        std::error_code ec;
        // Folders made read-only by a test must be writable again to be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        // The loop visits the entries but not the top folder itself.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
        std::filesystem::remove_all(_path, ec);
    }
    // A copy's destructor would remove the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // Names of the entries directly in a folder, sorted.
    static std::vector<std::string> List(const std::filesystem::path& dir) {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
        // Directory iteration has no defined order.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path _path;
};

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that can't be opened reads as an empty string, just like an empty file.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
