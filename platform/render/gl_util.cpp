/*
 * Builds shader programs and loads PNG pictures into mipmapped GL textures. TextureCache::Get asks
 * LoadPicture for the pixels, which resolves, reads, decodes and flips the file, and passes them
 * to upload. Failures come back as text in an error string; the cache logs it and serves a white
 * texel instead. The functions that touch GL, the cache's destructor included, need the context to
 * be current.
 */
#include "platform/render/gl_util.h"

#include <algorithm>
#include <limits>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "platform/content.h"
#include "platform/json_text.h"
#include "platform/render.h"
#include "platform/log.h"

namespace engine {

namespace {

// Gives 0 on failure, with the shader already deleted and the driver's log in error, cut to the
// buffer's size. On success error is left as it was.
GLuint compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The next level of a mip chain: each texel the mean of the (up to) four below it.
std::vector<unsigned char> halved(const unsigned char* rgba, int w, int h, int& nw, int& nh) {
    // A side never falls below 1, so 5x1 becomes 2x1 and then 1x1. With an odd side the last
    // column or row is not sampled.
    nw = std::max(1, w / 2);
    nh = std::max(1, h / 2);
    std::vector<unsigned char> out(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            // When a side is 1 both samples fall on the same texel, which is then counted twice,
            // so dividing by four still gives the mean.
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) { return rgba[(static_cast<size_t>(py) * w + px) * 4 + c]; };
                const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to the nearest value: 255, 255, 255 and 254 sum to 1019 and give
                // 255, where plain division would give 254.
                out[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    return out;
}

GlTexture upload(const unsigned char* rgba, int w, int h) {
    GlTexture t;
    t.width = w;
    t.height = h;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The mip chain is made here, not by glGenerateMipmap: on Mesa's software rasteriser a
    // chain the driver drew itself made the first draw of every frame that sampled a smaller
    // level wait for the rasteriser (several milliseconds of the game's thread).
    std::vector<unsigned char> level;
    // Runs down to 1x1 because the mipmap filter set below needs a complete chain. An 8x2 picture
    // gets levels of 4x1, 2x1 and 1x1.
    for (int lw = w, lh = h, k = 1; lw > 1 || lh > 1; ++k) {
        int nw = 0, nh = 0;
        // The first pass reads the caller's pixels, later ones the previous level. The new level
        // is a separate vector, so the old one stays intact while it is read.
        level = halved(k == 1 ? rgba : level.data(), lw, lh, nw, nh);
        glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        lw = nw;
        lh = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

}  // namespace

GLuint BuildProgram(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so the program keeps both until it is deleted
    // itself.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

TextureCache::~TextureCache() {
    // Entries with id 0 are failed loads and own no GL texture.
    for (auto& [k, t] : _textures)
        if (t.id) glDeleteTextures(1, &t.id);
    if (_white.id) glDeleteTextures(1, &_white.id);
}

const GlTexture& TextureCache::White() {
    // Made on first use, so constructing the cache itself makes no GL call here.
    if (!_white.id) {
        unsigned char px[4] = {255, 255, 255, 255};
        _white = upload(px, 1, 1);
    }
    return _white;
}

bool LoadPicture(const std::filesystem::path& contentRoot, const std::string& path, Picture& out, std::string& error) {
    std::string pathError;
    auto file = ResolveResource(contentRoot, path, pathError);
    if (!file) {
        error = "texture " + pathError;
        return false;
    }
    // Read as any content file is (a regular file, within the cap), then decoded from memory.
    std::string bytes, why;
    if (!jsontext::ReadFile(*file, bytes, why)) {
        error = file->string() + ": cannot load texture (" + why + ")";
        return false;
    }
    int w = 0, h = 0, n = 0;
    // The decoder takes its length as an int, so larger input is refused before the cast. The
    // final 4 asks for RGBA whatever channels the file has, which the row sizes below count on.
    unsigned char* data = bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())
                              ? nullptr
                              : stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        error = file->string() + ": cannot load texture (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
        return false;
    }
    // PNG rows run top-down; uv (0, 0) is the image's bottom-left.
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // Copies the rows in reverse: with h = 3, output row 0 comes from source row 2.
    for (int y = 0; y < h; ++y)
        std::copy(data + static_cast<size_t>(h - 1 - y) * w * 4, data + static_cast<size_t>(h - y) * w * 4,
                  out.rgba.begin() + static_cast<ptrdiff_t>(y) * w * 4);
    stbi_image_free(data);
    return true;
}

const GlTexture& TextureCache::Get(const std::string& path) {
    auto it = _textures.find(path);
    // A path that failed before is found here with id 0 and gets white at once, without reading
    // the file or logging again.
    if (it != _textures.end()) return it->second.id ? it->second : White();
    Picture picture;
    std::string error;
    GlTexture t;
    if (!LoadPicture(_root, path, picture, error))
        Log::Error(error);
    else
        t = upload(picture.rgba.data(), picture.width, picture.height);
    // Stored even when loading failed, which is what limits each bad path to one attempt.
    auto& slot = _textures[path] = t;
    return slot.id ? slot : White();
}

}  // namespace engine
