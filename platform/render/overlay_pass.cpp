#include "platform/render/overlay_pass.h"

#include <GL/glext.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <optional>

#include "platform/log.h"
#include "platform/render/font_lookup.h"
#include "platform/render/render_system.h"
#include "platform/screen.h"

namespace engine {

namespace {
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// At or under this alpha the sprite shader discards a pixel.
constexpr float kClear = 0.002f;
// The wrap widths, in pixels, an animated text is rasterised at.
constexpr int kWrapStep = 64;
}

OverlayPass::~OverlayPass() {
    for (auto& [k, e] : _texts)
        if (e.tex.id) glDeleteTextures(1, &e.tex.id);
    if (_font) TTF_CloseFont(_font);
    if (_ttfStarted) TTF_Quit();
}

std::string OverlayPass::FindFontFile() {
    // The interface's texts are Chinese as well as Latin: a sans-serif face that covers them.
    if (std::optional<std::string> found = MatchFontFile("sans-serif:lang=zh-cn")) return *found;
    return kFallbackFont;
}

bool OverlayPass::Init(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("text: ") + TTF_GetError();
        return false;
    }
    _ttfStarted = true;
    _fontFile = FindFontFile();
    return true;
}

TTF_Font* OverlayPass::font(int px) {
    // One face for every size: a size change only resizes it (a face per size cost a CJK font's
    // tables each time, and an animated size opened one per frame).
    if (!_font && !_fontFailed) {
        _font = TTF_OpenFont(_fontFile.c_str(), px);
        if (!_font && _fontFile != kFallbackFont) _font = TTF_OpenFont(kFallbackFont, px);
        if (!_font) {
            _fontFailed = true;
            Log::Error(_fontFile + ": cannot open the font: " + TTF_GetError());
            return nullptr;
        }
        _fontPx = px;
    }
    if (_font && _fontPx != px && TTF_SetFontSize(_font, px) == 0) _fontPx = px;
    return _font && _fontPx == px ? _font : nullptr;
}

const OverlayPass::TextEntry* OverlayPass::text(const std::string& s, int px, TextAlign align, int wrap) {
    std::string key = std::to_string(px) + "|" + std::to_string(static_cast<int>(align)) + "|" +
                      std::to_string(wrap) + "|" + s;
    auto it = _texts.find(key);
    if (it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    TTF_Font* f = font(px);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(std::max(0, wrap)));
    if (!surf) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return nullptr;
    TextEntry e;
    e.tex.width = rgba->w;
    e.tex.height = rgba->h;
    // Rows go bottom-up in GL: flip while copying.
    std::vector<unsigned char> px4(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(px4.data() + static_cast<size_t>(rgba->h - 1 - y) * rgba->w * 4,
                    static_cast<unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    glGenTextures(1, &e.tex.id);
    glBindTexture(GL_TEXTURE_2D, e.tex.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.tex.width, e.tex.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, px4.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.lastUsed = _frame;
    return &(_texts[key] = e);
}

void OverlayPass::Draw() {
    ++_frame;
    _sizes.Begin(_frame);
    // Texts unused for a while go, so changing labels (counters, timers) and text whose size is
    // animated (a banner that pops in) do not pile up over a level.
    if (_frame % 120 == 0) {
        for (auto it = _texts.begin(); it != _texts.end();) {
            if (_frame - it->second.lastUsed > 120) {
                glDeleteTextures(1, &it->second.tex.id);
                it = _texts.erase(it);
            } else {
                ++it;
            }
        }
        _sizes.Forget(120);
    }
    auto* overlay = _rs._world.system<Overlay2D>();
    if (!overlay || overlay->commands().empty()) return;
    Screen& screen = Screen::Of(_rs._world);
    const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    const float scale = static_cast<float>(_rs._w) / W;
    Matrix4 proj = Matrix4::Ortho(0, W, 0, H, -1, 1);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);

    std::vector<RenderSystem::SpriteVertex> verts;
    auto quad = [&](const Rect& r, float rotation, Vector2 pivotPoint, float u0, float v0, float u1, float v1,
                    Color c) {
        float cs = std::cos(rotation * kDeg2Rad), sn = std::sin(rotation * kDeg2Rad);
        Vector2 pts[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        float sh[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        verts.clear();
        for (int i : {0, 1, 2, 0, 2, 3}) {
            Vector2 d = pts[i] - pivotPoint;
            Vector2 p{pivotPoint.x + d.x * cs - d.y * sn, pivotPoint.y + d.x * sn + d.y * cs};
            verts.push_back({p.x, p.y, 0, uv[i][0], uv[i][1], sh[i][0], sh[i][1], c.r, c.g, c.b, c.a});
        }
    };

    // Quads in a row that share their texture, shape and stencil test go out as one draw (the
    // order, and so the blending, stays as listed): a draw call costs the software rasteriser
    // far more than its few vertices.
    std::vector<RenderSystem::SpriteVertex> batch;
    GLuint batchTexture = 0;
    int batchShape = -1;
    auto flush = [&] {
        if (batch.empty()) return;
        _rs.flushSprites(batch, GL_TRIANGLES, batchTexture, batchShape, proj);
        batch.clear();
    };
    auto add = [&](GLuint texture, int shape) {
        if (!batch.empty() && (texture != batchTexture || shape != batchShape)) flush();
        batchTexture = texture;
        batchShape = shape;
        batch.insert(batch.end(), verts.begin(), verts.end());
    };
    bool stencilSet = false;
    StencilMode lastStencil = StencilMode::None;
    int lastDepth = 0;

    // Stencil: masks count up where they cover; content tests the count it lies in.
    auto applyStencil = [](const DrawCommand& cmd) {
        switch (cmd.stencil) {
            case StencilMode::None:
                glDisable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case StencilMode::WriteMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, cmd.stencilDepth, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case StencilMode::PopMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, cmd.stencilDepth + 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                break;
            case StencilMode::Inside:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, cmd.stencilDepth, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case StencilMode::Outside:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, std::max(0, cmd.stencilDepth - 1), 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
        }
    };

    for (const DrawCommand& cmd : overlay->commands()) {
        const bool isMask = cmd.stencil == StencilMode::WriteMask || cmd.stencil == StencilMode::PopMask;
        // A clear quad that marks nothing would only run the shader over its pixels to discard
        // them all (a faded-out full-screen frame is a whole screen of that); so would clear text.
        if (cmd.kind == DrawCommand::Quad ? !isMask && cmd.color.a <= kClear : cmd.text.empty() || cmd.color.a <= kClear)
            continue;
        // A mask is drawn on its own (it may need its colour writes off, and what follows tests it).
        if (isMask || !stencilSet || cmd.stencil != lastStencil || cmd.stencilDepth != lastDepth) {
            flush();
            applyStencil(cmd);
            stencilSet = true;
            lastStencil = cmd.stencil;
            lastDepth = cmd.stencilDepth;
        }
        Vector2 pivotPoint{cmd.rect.x + cmd.pivot.x * cmd.rect.width, cmd.rect.y + cmd.pivot.y * cmd.rect.height};
        if (cmd.kind == DrawCommand::Quad) {
            // A mask with a clear colour still has to mark the stencil: draw it with alpha kept
            // and its colour writes off.
            Color c = cmd.color;
            if (isMask && c.a <= kClear) {
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                c.a = 1;
            }
            quad(cmd.rect, cmd.rotation, pivotPoint, cmd.uvOffset.x, cmd.uvOffset.y, cmd.uvOffset.x + cmd.uvScale.x,
                 cmd.uvOffset.y + cmd.uvScale.y, c);
            GLuint tex = cmd.texture.empty() ? _rs._textures->White().id : _rs._textures->Get(cmd.texture).id;
            add(tex, cmd.ellipse ? 1 : 0);
            if (isMask) flush();
        } else {
            int px = std::max(4, static_cast<int>(std::lround(cmd.fontSize * scale)));
            // A text whose size is animated is drawn from a few cached sizes, scaled to fit.
            const TextSizes::Choice size = _sizes.Choose(std::to_string(static_cast<int>(cmd.align)) + "|" + cmd.text, px);
            const int drawnPx = size.px;
            const float fit = static_cast<float>(px) / static_cast<float>(drawnPx);
            // Text wraps to its rectangle's width, as interface labels expect.
            int wrap = static_cast<int>(std::floor(std::fabs(cmd.rect.width) * scale / fit));
            // ... and its rectangle, which often grows with it, in steps too.
            if (size.animated) wrap = (wrap + kWrapStep - 1) / kWrapStep * kWrapStep;
            const TextEntry* e = text(cmd.text, drawnPx, cmd.align, wrap);
            if (!e) continue;
            float tw = static_cast<float>(e->tex.width) * fit / scale, th = static_cast<float>(e->tex.height) * fit / scale;
            float x = cmd.align == TextAlign::Left    ? cmd.rect.x
                      : cmd.align == TextAlign::Right ? cmd.rect.x + cmd.rect.width - tw
                                                      : cmd.rect.x + (cmd.rect.width - tw) * 0.5f;
            float y = cmd.valign == TextVAlign::Bottom ? cmd.rect.y
                      : cmd.valign == TextVAlign::Top  ? cmd.rect.y + cmd.rect.height - th
                                                       : cmd.rect.y + (cmd.rect.height - th) * 0.5f;
            quad({x, y, tw, th}, cmd.rotation, pivotPoint, 0, 0, 1, 1, cmd.color);
            add(e->tex.id, 3);
        }
    }
    flush();
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
