#include "core/LevelCamera.h"

#include <cmath>

namespace Managers {

void LevelCamera::Validate(engine::Validation& out) const {
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) out.Error("center", "must be a finite point");
    // The fitter takes up to 1.5 off a size; a lens that it would close leaves nothing on screen.
    if (!(orthographicSize > 1.5f) || !std::isfinite(orthographicSize))
        out.Error("orthographicSize", "must be a finite size above 1.5");
    if (!(slowOrthographicSize > 1.5f) || !std::isfinite(slowOrthographicSize))
        out.Error("slowOrthographicSize", "must be a finite size above 1.5");
}

}  // namespace Managers
