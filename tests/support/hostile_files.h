// Things found in place of a stored file that a reader must refuse without hanging, crashing or
// running out of memory: each is made at a path for a test to read.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

struct HostileFile {
    const char* what;
    void (*make)(const std::filesystem::path& at);
};

inline void WriteText(const std::filesystem::path& at, const std::string& text) {
    std::ofstream(at, std::ios::binary) << text;
}

// Nested 60,000 deep (120 KB): a reader or printer that recurses runs out of stack.
inline std::string DeepNesting(size_t depth = 60000) { return std::string(depth, '[') + std::string(depth, ']'); }

inline const std::vector<HostileFile>& HostileFiles() {
    static const std::vector<HostileFile> files = {
        {"nested 60,000 deep", [](const std::filesystem::path& at) { WriteText(at, DeepNesting()); }},
        {"nested 60,000 deep inside a field",
         [](const std::filesystem::path& at) { WriteText(at, "{\"Coins\": " + DeepNesting() + "}"); }},
        {"a FIFO", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }},
        {"a link to /dev/zero", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at / "inside"); }},
        {"larger than any stored file",
         [](const std::filesystem::path& at) { WriteText(at, "{}" + std::string(9u << 20, ' ')); }},
    };
    return files;
}

}  // namespace testsupport
