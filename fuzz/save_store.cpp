// Fuzz target: arbitrary bytes as a stored save file. Load must report Ok, or Broken with the file kept
// aside and the key free for a fresh save; it must never crash. What loads Ok saves and reloads the same.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/log.h"
#include "platform/save_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& dataDir() {
    static const fs::path dir = [] {
        // Memory-backed when the machine has it: every save syncs to disk, which would dominate the run.
        std::string tmpl = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        tmpl += "/tether-fuzz-save-XXXXXX";
        const char* made = ::mkdtemp(tmpl.data());
        return fs::path(made ? made : "/tmp/tether-fuzz-save");
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(dir, ec);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    (void)dataDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = dataDir();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    const fs::path file = dir / "PlayerData.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SaveStore store(dir);
    auto load = store.Load("PlayerData");
    switch (load.status) {
        case engine::SaveStore::SaveLoad::Ok: {
            check(load.error.empty());
            // Round trip: what was read is written back and reads the same (non-finite numbers read as null).
            check(store.Save("PlayerData", load.value));
            auto again = store.Load("PlayerData");
            check(again.status == engine::SaveStore::SaveLoad::Ok);
            check(again.value.dump() == load.value.dump());
            break;
        }
        case engine::SaveStore::SaveLoad::Broken: {
            check(!load.error.empty() && load.value.is_null());
            check(!fs::exists(file));  // kept aside, not left in place ...
            size_t aside = 0;
            for (auto& e : fs::directory_iterator(dir)) {
                ++aside;
                // ... with every byte.
                std::ifstream in(e.path(), std::ios::binary);
                std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                check(kept == std::string(reinterpret_cast<const char*>(data), size));
            }
            check(aside == 1);
            check(store.Save("PlayerData", {{"level", 1}}));
            break;
        }
        case engine::SaveStore::SaveLoad::Missing:
            std::abort();  // the file was there
    }
    return 0;
}
