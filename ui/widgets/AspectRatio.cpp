/*
 * Looks up a size change for the screen's aspect class and hands it to the camera manager once, in
 * Awake.
 */
#include "ui/widgets/AspectRatio.h"

#include "core/CameraManager.h"
#include "core/Util.h"
#include "platform/log.h"

namespace Ui {

std::optional<float> AspectRatio::SizeChangeFor(ScreenAspectRatio ratio) {
    switch (ratio) {
        case ScreenAspectRatio::AR16By9: return -1.0f;
        case ScreenAspectRatio::AR18By9: return -0.5f;
        case ScreenAspectRatio::AR16By10: return -1.25f;
        case ScreenAspectRatio::AR4By3: return -1.5f;
        case ScreenAspectRatio::AR3By2: return -1.5f;
        // No value differs from a change of 0: Awake then returns without calling the camera
        // manager. A 4:3 screen gets -1.5.
        default: return std::nullopt;
    }
}

void AspectRatio::Awake() {
    const auto change = SizeChangeFor(Utils::Util::GetScreenAspectRatio(world()));
    if (!change) return;
    if (auto* cameras = Managers::CameraManager::Instance(world())) cameras->SetSizeChange(*change);
    else engine::Log::Warning("AspectRatio: no camera manager yet; the camera size is left as it is");
}

}  // namespace Ui
