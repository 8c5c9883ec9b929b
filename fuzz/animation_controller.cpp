// Fuzz target: arbitrary bytes as an animation controller and one clip file it may name, read as
// the animators read them (the bytes up to the first NUL are the controller, the rest is the clip
// "Animations/Clips/Fuzz"). A controller either loads with every state pointing at one of its clips
// (or none) and every clip sampling to finite values, or reports why, naming the file.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "platform/animation.h"
#include "platform/log.h"

namespace {

using fuzzsupport::Check;

bool finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& root = fuzzsupport::ScratchDir("controller");
    fuzzsupport::Clear(root);
    const std::string_view bytes = fuzzsupport::Text(data, size);
    const size_t cut = bytes.find('\0');
    const std::string_view controller = bytes.substr(0, cut);
    std::filesystem::create_directories(root / "Animations" / "Clips");
    if (cut != std::string_view::npos) {
        const std::string_view clip = bytes.substr(cut + 1);
        fuzzsupport::WriteBytes(root / "Animations" / "Clips" / "Fuzz.json",
                                reinterpret_cast<const uint8_t*>(clip.data()), clip.size());
    }
    fuzzsupport::WriteBytes(root / "Animations" / "Fuzz.json", reinterpret_cast<const uint8_t*>(controller.data()),
                            controller.size());
    std::vector<std::string> errors;
    auto c = engine::AnimatorController::LoadFile(root, "Animations/Fuzz", errors);
    Check((c == nullptr) == !errors.empty());
    for (const std::string& e : errors) Check(!e.empty());
    if (!c) return 0;
    for (const auto& state : c->states) Check(state.clip >= -1 && state.clip < static_cast<int>(c->clips.size()));
    for (const auto& clip : c->clips) {
        Check(std::isfinite(clip.length) && clip.length >= 0);
        for (const auto& track : clip.tracks)
            for (float t : {0.0f, clip.length * 0.5f, clip.length, clip.length + 1.0f}) {
                engine::Quaternion q;
                if (clip.SampleRotation(track, t, q)) Check(finite(q));
                engine::Vector3 p;
                if (clip.SamplePosition(track, t, p))
                    Check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            }
    }
    return 0;
}
