// Shared by the fuzz targets: a scratch folder for the run and the check that ends it on a fault.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzsupport {

// A folder for the whole run, memory-backed when the machine has it (files are written per input),
// removed at exit. The path is never destroyed (the exit handler still needs it after the other
// statics have gone), so it is kept on the heap.
inline const std::filesystem::path& ScratchDir(const char* name) {
    static const std::filesystem::path* dir = [name] {
        std::string tmpl = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        tmpl += std::string("/tether-fuzz-") + name + "-XXXXXX";
        const char* made = ::mkdtemp(tmpl.data());
        return new std::filesystem::path(made ? made : "/tmp/tether-fuzz-scratch");
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*dir, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    return *dir;
}

// Empties the folder (what the last input left goes).
inline void Clear(const std::filesystem::path& dir) {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
}

inline void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A broken promise of the code under test: abort, so that libFuzzer keeps the input.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

// Exactly count hex digits (lowercase only when asked).
inline bool HexDigits(std::string_view s, size_t count, bool lowercaseOnly = false) {
    if (s.size() != count) return false;
    for (char c : s) {
        const bool digit = c >= '0' && c <= '9', lower = c >= 'a' && c <= 'f', upper = c >= 'A' && c <= 'F';
        if (!(digit || lower || (upper && !lowercaseOnly))) return false;
    }
    return true;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzsupport
