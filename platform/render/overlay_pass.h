// The 2D overlay pass of the render system: quads, ellipses, stencil masks and UTF-8 text from
// the Overlay2D list, in list order, over the drawn world (internal to the renderer).
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/draw2d.h"
#include "platform/render/gl_util.h"
#include "platform/render/text_sizes.h"

namespace engine {

class RenderSystem;

class OverlayPass {
public:
    explicit OverlayPass(RenderSystem& rs) : _rs(rs) {}
    ~OverlayPass();
    bool Init(std::string& error);
    void Draw();
    // The font file text is drawn with: fontconfig's choice for Chinese, else WenQuanYi Micro Hei.
    static std::string FindFontFile();

private:
    struct TextEntry {
        GlTexture tex;
        int64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);
    // wrapPixels: lines break to fit this width (0: only at line breaks in the text).
    const TextEntry* text(const std::string& s, int pixelSize, TextAlign align, int wrapPixels);
    RenderSystem& _rs;
    std::string _fontFile;
    bool _ttfStarted = false;
    TTF_Font* _font = nullptr;  // the one face, at _fontPx
    int _fontPx = 0;
    bool _fontFailed = false;
    std::unordered_map<std::string, TextEntry> _texts;
    TextSizes _sizes;
    int64_t _frame = 0;
};

}  // namespace engine
