// The render system: in a window, draws the world through the main camera and then the 2D overlay
// into an offscreen frame (the screen's aspect), which the window shows and screenshots read.
// Runs in World::Frame's Draw step (8); internal to the platform (game code never sees it).
#pragma once

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl_util.h"
#include "platform/render/stream_buffer.h"
#include "platform/world.h"

namespace engine {

class Camera;
struct GlDevice;
class OverlayPass;
class Renderer;
struct Matrix4;

class RenderSystem final : public System {
public:
    RenderSystem(World& world, std::shared_ptr<GlDevice> device);
    ~RenderSystem() override;
    // Builds programs and buffers; false with a reason.
    bool Init(std::string& error);

    void Draw() override;

    // Size of the drawn frame in pixels.
    void setTargetSize(int w, int h);
    // Drawing straight into the window at (x, y) of its drawable, with no offscreen frame to
    // read back (screenshots need the offscreen frame: leave this off for them).
    void setDirect(bool on) { _direct = on; }
    bool direct() const { return _direct; }
    void setTargetRect(int x, int y, int w, int h);
    // Multisample anti-aliasing of the offscreen frame (1: none); clamped to what the driver has.
    void setSamples(int samples);
    int samples() const { return _samples; }
    // Draw calls of the last frame, of every kind: meshes (an instanced run counts once), lines,
    // particles, overlay quads and text.
    int lastDrawCalls() const { return _drawCalls; }
    // GL buffer objects made for streamed data since start-up (flat once a level is under way).
    int streamBuffersCreated() const { return _stream.created(); }
    int targetWidth() const { return _w; }
    int targetHeight() const { return _h; }
    GLuint framebuffer() const { return _fbo; }
    bool hasFrame() const { return _drawnFrames > 0; }
    bool ReadPixels(std::vector<unsigned char>& rgb, int& w, int& h);
    double lastDrawMilliseconds() const { return _lastDrawMs; }
    // Spheres and capsules as impostors where they can be (the default), or all as meshes.
    void setImpostors(bool on) { _list.impostors = on; }
    void setWaitForGpu(bool on) { _waitForGpu = on; }
    // Loads a picture now, as its first draw would (a missing one logs its error then too).
    void PreparePicture(const std::string& path);

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    struct MeshUniforms {
        GLint viewProj, viewport, tex, uvOffset, uvScale, halfway, key, coverage;
    };

    struct SpriteUniforms {
        GLint mvp, tex, mode;
    };
    using SpriteVertex = DrawVertex;
    void ensureTarget();
    void releaseTargets();
    void drawWorld(Camera& cam);
    // The GL backend of the 3D draw list.
    void drawList(const DrawList3D& list);
    void drawInstances(int mesh, StreamBuffer::Range data, size_t count);
    void drawSprites(StreamBuffer::Range data, size_t count, GLenum mode, GLuint texture, int shapeMode,
                     const Matrix4& mvp);
    void flushSprites(const std::vector<SpriteVertex>& verts, GLenum mode, GLuint texture, int shapeMode,
                      const Matrix4& mvp);

    World& _world;
    std::shared_ptr<GlDevice> _device;
    int _w = 0, _h = 0;
    int _builtW = 0, _builtH = 0;
    int _x = 0, _y = 0;
    bool _direct = false;
    int _samples = 1;
    GLuint _fbo = 0, _colorTex = 0, _depthRb = 0;
    GLuint _msFbo = 0, _msColorRb = 0, _msDepthRb = 0;
    StreamBuffer _stream;
    DrawList3D _list;  // this frame's, its room kept
    int _drawCalls = 0;
    // The mesh program as it stands, and the one for boxes (their edges shade as rounded).
    // By the way a surface shades (rounded 1, textured 2, unlit 4), then the sphere's and the
    // capsule's impostor.
    GLuint _meshPrograms[10] = {};
    GLuint _spriteProgram = 0;
    MeshUniforms _mu[10]{};
    SpriteUniforms _su{};
    GLuint _spriteVao = 0;
    static constexpr int kImpostorMesh = DrawList3D::kImpostorSphere;
    static constexpr int kMeshes = kImpostorMesh + 1;
    // Each primitive at full detail, then its two coarser builds, then the impostors' quad.
    Mesh _meshes[kMeshes];
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<OverlayPass> _overlay;
    bool _ready = false;
    bool _waitForGpu = false;
    int64_t _drawnFrames = 0;
    double _lastDrawMs = 0;

    friend class OverlayPass;
};

}  // namespace engine
