#include "platform/render/text_sizes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// How far back the sizes a text was shown at count towards "animated". Long enough that an
// animation which changes size only every few frames stays on the cached sizes, short enough
// that a text which has come to rest is drawn at its exact size a moment later.
constexpr int64_t kWindowFrames = 8;
constexpr size_t kAnimatedSizes = 3;
}

void TextSizes::Begin(int64_t frame) { _frame = frame; }

int TextSizes::Cached(int px) {
    if (px <= 8) return px;
    // Sizes 8 * 1.25^k, rounded: 8, 10, 13, 16, 20, 24, 31, 38, 48, 60, 75, 93, 116, 146, ...
    const double k = std::round(std::log(px / 8.0) / std::log(1.25));
    return static_cast<int>(std::lround(8.0 * std::pow(1.25, k)));
}

TextSizes::Choice TextSizes::Choose(const std::string& key, int px) {
    std::vector<Shown>& sizes = _seen[key];
    std::erase_if(sizes, [&](const Shown& s) { return _frame - s.frame > kWindowFrames; });
    auto it = std::find_if(sizes.begin(), sizes.end(), [&](const Shown& s) { return s.px == px; });
    if (it != sizes.end())
        it->frame = _frame;
    else
        sizes.push_back({px, _frame});
    if (sizes.size() < kAnimatedSizes) return {px, false};
    return {Cached(px), true};
}

void TextSizes::Forget(int64_t frames) {
    std::erase_if(_seen, [&](const auto& entry) {
        const std::vector<Shown>& sizes = entry.second;
        return std::all_of(sizes.begin(), sizes.end(), [&](const Shown& s) { return _frame - s.frame > frames; });
    });
}

}  // namespace engine
