// Fuzz target: arbitrary bytes as the stored device id (<dataDir>/device-id). Whatever is stored,
// the id in use is 32 lowercase hex digits, a stored one that is not is kept aside and replaced,
// and the next run with the same folder reads the same id.
#include "fuzz/fuzz_support.h"
#include "platform/device.h"
#include "platform/log.h"

namespace {

using fuzzsupport::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::ScratchDir("device");
    fuzzsupport::Clear(dir);
    fuzzsupport::WriteBytes(dir / "device-id", data, size);
    std::string first;
    {
        engine::Device device(dir, 1u);
        first = device.UniqueId();
        Check(fuzzsupport::HexDigits(first, 32, true));
    }
    engine::Device again(dir, 1u);
    Check(again.UniqueId() == first);
    return 0;
}
