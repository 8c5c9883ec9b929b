// Which pixel size the overlay rasterises a text at (internal to the renderer). A text shown at
// one size is drawn at exactly that size; a text whose size keeps changing (a banner that pops
// in, a counter that pulses) is drawn, while it changes, from a few cached sizes scaled to fit,
// so an animation makes a handful of textures instead of one per pixel size.
// Call Begin once a frame, before that frame's Choose calls.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class TextSizes {
public:
    struct Choice {
        int px = 0;             // the size to rasterise at
        bool animated = false;  // drawn from a cached size (so its wrap width may be stepped too)
    };
    void Begin(int64_t frame);
    // The size to rasterise `key` (the text and whatever else makes it one label) at, when it is
    // shown at `px` this frame. A key counts as animated while it has been shown at three sizes
    // or more within the last few frames, so one label and a copy of it at another size (a
    // heading and the same word in a list) keep their exact sizes.
    Choice Choose(const std::string& key, int px);
    // The cached size nearest to px (a step of about a quarter between cached sizes; sizes up to
    // 8 are their own).
    static int Cached(int px);
    // Keys not shown for `frames` frames are forgotten.
    void Forget(int64_t frames);

private:
    struct Shown {
        int px = 0;
        int64_t frame = 0;
    };
    std::unordered_map<std::string, std::vector<Shown>> _seen;
    int64_t _frame = 0;
};

}  // namespace engine
