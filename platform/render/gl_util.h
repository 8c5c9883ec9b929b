// Small OpenGL helpers of the renderer: programs, textures from content, text textures.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>

namespace engine {

// Compiles and links; 0 with the log in error on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

struct GlTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// PNG textures from content, loaded once; a missing file logs one error and draws plain white.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path root) : _root(std::move(root)) {}
    ~TextureCache();
    const GlTexture& Get(const std::string& path);
    const GlTexture& White();

private:
    std::filesystem::path _root;
    std::unordered_map<std::string, GlTexture> _textures;
    GlTexture _white;
};

}  // namespace engine
