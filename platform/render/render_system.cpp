// Drawing the 3D world: lit meshes, outlines, lines and particles through the main camera.
#include "platform/render/render_system.h"

#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/camera.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/render/gl_device.h"
#include "platform/render/mesh_data.h"
#include "platform/render/overlay_pass.h"
#include "platform/render/shaders.h"
#include "platform/screen.h"

namespace engine {

namespace {

// Draws one frame: the main camera's world from a DrawList3D, then the 2D overlay, either straight
// into the window or into an offscreen frame that ReadPixels copies out. Init builds the shader
// programs, meshes, texture cache and overlay, and until it succeeds Draw and PreparePicture do
// nothing. Draw readies the target, clears it, lets drawWorld build the list and drawList issue
// it, runs the overlay and resolves the samples. Instances and sprite vertices travel through one
// _stream, which Draw begins anew before anything is pushed. Changes of size or sample count reach
// the target at the next Draw.
constexpr int kMeshPrograms = 8;
// After the mesh programs: the sphere's impostor, then the capsule's.
constexpr int kImpostorPrograms = kMeshPrograms;
constexpr int kPrograms = kMeshPrograms + 2;

// Fills U by position, so its fields must stay in this order. A name that a program variant does
// not use gives -1, and GL ignores uniforms set at -1; drawList can therefore set the same ones on
// every program.
template <class U>
U meshUniforms(GLuint p) {
    return {glGetUniformLocation(p, "uViewProj"), glGetUniformLocation(p, "uViewport"),
            glGetUniformLocation(p, "uTex"),      glGetUniformLocation(p, "uUVOffset"),
            glGetUniformLocation(p, "uUVScale"),  glGetUniformLocation(p, "uHalfway"),
            glGetUniformLocation(p, "uKey"),      glGetUniformLocation(p, "uCoverage")};
}

// The quad an impostor is drawn on: corners at x, y = -1 and 1.
MeshData ImpostorQuad() {
    MeshData q;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) q.vertices.push_back({{c[0], c[1], 0}, {0, 0, -1}, {0, 0}, {0, 0, -1}});
    q.indices = {0, 1, 2, 0, 2, 3};
    return q;
}

}  // namespace

RenderSystem::RenderSystem(World& world, std::shared_ptr<GlDevice> device)
    : _world(world), _device(std::move(device)) {}

// Without a context there is nothing to delete through. Otherwise the overlay and the textures are
// let go here, while the context is current, since the overlay holds GL textures of its own.
// Handles that are 0 are ignored by the glDelete calls.
RenderSystem::~RenderSystem() {
    if (!_device->context) return;
    _device->makeCurrent();
    _overlay.reset();
    _textures.reset();
    for (Mesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteVertexArrays(1, &_spriteVao);
    _stream.Release();
    releaseTargets();
    for (GLuint p : _meshPrograms)
        if (p) glDeleteProgram(p);
    if (_spriteProgram) glDeleteProgram(_spriteProgram);
}

bool RenderSystem::Init(std::string& error) {
    _device->makeCurrent();
    std::string log;
    // One program for each way a surface shades, so that the software rasteriser runs no code
    // a surface does not need: rounded box edges (1), a texture (2), no lighting (4).
    // Then the impostors of spheres and capsules (see DrawList3D::kImpostorSphere).
    for (int k = 0; k < kPrograms; ++k) {
        // #version has to come first in a shader, so the defines follow it and the source follows
        // them. k = 3 gives rounded edges and a texture; 8 is the sphere, 9 the capsule with
        // CAPSULE.
        std::string head = "#version 330 core\n";
        const bool impostor = k >= kImpostorPrograms;
        if (impostor && k > kImpostorPrograms) head += "#define CAPSULE 1\n";
        if (!impostor && (k & 1)) head += "#define ROUNDED_EDGES 1\n";
        if (!impostor && (k & 2)) head += "#define TEXTURED 1\n";
        if (!impostor && (k & 4)) head += "#define UNLIT 1\n";
        const std::string vs = head + (impostor ? shaders::kImpostorVS : shaders::kMeshVS);
        const std::string fs = head + shaders::kLightGLSL + (impostor ? shaders::kImpostorFS : shaders::kMeshFS);
        _meshPrograms[k] = BuildProgram(vs.c_str(), fs.c_str(), log);
        if (!_meshPrograms[k]) {
            error = (impostor ? "impostor shader: " : "mesh shader: ") + log;
            return false;
        }
        _mu[k] = meshUniforms<MeshUniforms>(_meshPrograms[k]);
    }
    _spriteProgram = BuildProgram(shaders::kSpriteVS, shaders::kSpriteFS, log);
    if (!_spriteProgram) {
        error = "sprite shader: " + log;
        return false;
    }
    _su = {glGetUniformLocation(_spriteProgram, "uMVP"), glGetUniformLocation(_spriteProgram, "uTex"),
           glGetUniformLocation(_spriteProgram, "uMode")};
    for (int i = 0; i < kMeshes; ++i) {
        // i runs through five primitive types for each value of BuildPrimitive's second argument:
        // i = 7 builds type 2 with 1. drawInstances picks meshes by the same number.
        MeshData d = i == kImpostorMesh ? ImpostorQuad() : BuildPrimitive(static_cast<PrimitiveType>(i % 5), i / 5);
        Mesh& m = _meshes[i];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
                     d.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        // The vertex array records the index buffer bound to it, so m.vao must be bound at this
        // point; drawInstances then binds the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)),
                     d.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, smoothNormal)));
        // Locations 4 to 12 hold per-instance data and step once per instance. Their pointers are
        // left to drawInstances, because they lead into the stream buffer, at a place that differs
        // from batch to batch.
        for (GLuint a = 4; a <= 12; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        m.count = static_cast<GLsizei>(d.indices.size());
    }
    glGenVertexArrays(1, &_spriteVao);
    glBindVertexArray(_spriteVao);
    for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
    glBindVertexArray(0);
    _textures = std::make_unique<TextureCache>(_world.content().root());
    _overlay = std::make_unique<OverlayPass>(*this);
    if (!_overlay->Init(error)) return false;
    _ready = true;
    return true;
}

void RenderSystem::setTargetSize(int w, int h) {
    _w = std::max(1, w);
    _h = std::max(1, h);
}

// The offset counts from the window's lower left corner, as in glViewport, and matters only when
// drawing directly; the offscreen frame starts at 0, 0.
void RenderSystem::setTargetRect(int x, int y, int w, int h) {
    setTargetSize(w, h);
    _x = x;
    _y = y;
}

void RenderSystem::releaseTargets() {
    GLuint fbos[2] = {_fbo, _msFbo};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    GLuint rbs[3] = {_depthRb, _msColorRb, _msDepthRb};
    for (GLuint r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    if (_colorTex) glDeleteTextures(1, &_colorTex);
    _fbo = _msFbo = _depthRb = _msColorRb = _msDepthRb = _colorTex = 0;
    _builtW = _builtH = 0;
}

void RenderSystem::ensureTarget() {
    if (_direct) return;
    if (_fbo && _builtW == _w && _builtH == _h) return;
    releaseTargets();
    // The single-sample frame that screenshots read and the window shows.
    glGenFramebuffers(1, &_fbo);
    glGenTextures(1, &_colorTex);
    glBindTexture(GL_TEXTURE_2D, _colorTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _w, _h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTex, 0);
    // Only the frame that is drawn into needs depth and stencil; with multisampling this one just
    // receives the resolved colour.
    if (_samples <= 1) {
        glGenRenderbuffers(1, &_depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _w, _h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("renderer: the offscreen frame is incomplete");
    if (_samples > 1) {
        // Drawn multisampled, then resolved into the frame above at the end of Draw.
        glGenFramebuffers(1, &_msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _msFbo);
        glGenRenderbuffers(1, &_msColorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _msColorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, _w, _h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColorRb);
        glGenRenderbuffers(1, &_msDepthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _msDepthRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, _w, _h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _msDepthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("renderer: no multisampled frame here; drawing without anti-aliasing");
            // Set before the call, so the second round takes the single-sample path and the
            // recursion ends there. That round finds the built size still 0, releases the
            // half-built frames and starts afresh.
            _samples = 1;
            ensureTarget();
            return;
        }
    }
    _builtW = _w;
    _builtH = _h;
}

// Needs a current context, as it asks GL for the limit at once. With a limit of 8, 16 becomes 8
// and 0 becomes 1.
void RenderSystem::setSamples(int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    _samples = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    _builtW = _builtH = 0;  // rebuilt at the next Draw
}

void RenderSystem::PreparePicture(const std::string& path) {
    if (!_ready) return;
    _device->makeCurrent();
    _textures->Get(path);
}

void RenderSystem::Draw() {
    if (!_ready) return;
    auto t0 = std::chrono::steady_clock::now();
    _device->makeCurrent();
    // A size set through setTargetSize is at least 1, so the Screen's size is taken only if none
    // was set, and it then stays until another is set.
    if (_w <= 0 || _h <= 0) {
        Screen& s = Screen::Of(_world);
        setTargetSize(s.width, s.height);
    }
    ensureTarget();
    _stream.Begin();
    _drawCalls = 0;
    Camera* cam = Camera::main(_world);
    Color bg = cam ? cam->backgroundColor : Color(0.1f, 0.1f, 0.12f, 1);
    // glClear obeys the write masks, so all must be open first, or part of the old frame would
    // stay.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearStencil(0);
    glClearDepth(1);
    if (_direct) {
        // Straight into the window: black bars around the screen's rectangle, then the frame.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        if (_x > 0 || _y > 0) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // glClear ignores the viewport but obeys the scissor, so this box keeps the background
        // colour off the bars.
        glViewport(_x, _y, _w, _h);
        glScissor(_x, _y, _w, _h);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _msFbo ? _msFbo : _fbo);
        glViewport(0, 0, _w, _h);
    }
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (cam) drawWorld(*cam);
    _overlay->Draw();
    if (_direct) {
        glDisable(GL_SCISSOR_TEST);
    } else if (_msFbo) {
        // Resolves the samples. Both rectangles must have the same size, as GL refuses to scale a
        // multisampled blit; depth and stencil are not copied.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
        glBlitFramebuffer(0, 0, _w, _h, 0, 0, _w, _h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // With the wait, _lastDrawMs includes the GPU's work; without it, the time covers issuing the
    // calls, and some of their work may still be pending.
    if (_waitForGpu) glFinish();
    ++_drawnFrames;
    _lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void RenderSystem::drawInstances(int mesh, StreamBuffer::Range data, size_t count) {
    if (count == 0) return;
    // An impostor numbered above kImpostorMesh is clamped to it and so drawn on the same quad.
    const Mesh& m = _meshes[std::min(mesh, kImpostorMesh)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, data.buffer);
    // The batch's place in the buffer goes into the pointers, since this draw call starts at
    // instance 0.
    const size_t offset = data.offset;
    const GLsizei is = sizeof(DrawInstance);
    auto at = [&](GLuint loc, GLint n, size_t field) {
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offset + field));
    };
    // An attribute holds at most four floats, so a matrix takes one location per column: the model
    // 4 to 7, the normal matrix 8 to 10.
    for (GLuint c = 0; c < 4; ++c) at(4 + c, 4, offsetof(DrawInstance, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c) at(8 + c, 3, offsetof(DrawInstance, normal) + c * 3 * sizeof(float));
    at(11, 4, offsetof(DrawInstance, color));
    at(12, 1, offsetof(DrawInstance, outlinePx));
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++_drawCalls;
}

void RenderSystem::flushSprites(const std::vector<SpriteVertex>& verts, GLenum mode, GLuint texture, int shapeMode,
                                const Matrix4& mvp) {
    if (verts.empty()) return;
    drawSprites(_stream.Push(verts.data(), verts.size() * sizeof(SpriteVertex)), verts.size(), mode, texture, shapeMode,
                mvp);
}

// Leaves its own program, texture and vertex array bound, so a caller that keeps track of the
// bound program has to forget it afterwards, as drawList does.
void RenderSystem::drawSprites(StreamBuffer::Range data, size_t count, GLenum mode, GLuint texture, int shapeMode,
                               const Matrix4& mvp) {
    glUseProgram(_spriteProgram);
    glUniformMatrix4fv(_su.mvp, 1, GL_FALSE, mvp.m);
    glUniform1i(_su.tex, 0);
    glUniform1i(_su.mode, shapeMode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, data.buffer);
    const GLsizei stride = sizeof(SpriteVertex);
    auto at = [&](GLuint loc, GLint n, size_t offset) {
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(data.offset + offset));
    };
    // A vertex is read as 3, 2, 2 and 4 floats, starting at float 0, 3, 5 and 7. drawList passes
    // DrawVertex data through here, so that type must have the same layout as SpriteVertex.
    at(0, 3, 0);
    at(1, 2, 3 * sizeof(float));
    at(2, 2, 5 * sizeof(float));
    at(3, 4, 7 * sizeof(float));
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    ++_drawCalls;
}

void RenderSystem::drawWorld(Camera& cam) {
    _list.Build(_world, cam, _w, _h);
    drawList(_list);
}

void RenderSystem::drawList(const DrawList3D& list) {
    // Everything the list streams, uploaded once.
    const StreamBuffer::Range instances =
        list.instances.empty() ? StreamBuffer::Range{}
                               : _stream.Push(list.instances.data(), list.instances.size() * sizeof(DrawInstance));
    const StreamBuffer::Range vertices =
        list.vertices.empty() ? StreamBuffer::Range{}
                              : _stream.Push(list.vertices.data(), list.vertices.size() * sizeof(DrawVertex));
    auto at = [](StreamBuffer::Range r, size_t bytes) { return StreamBuffer::Range{r.buffer, r.offset + bytes}; };
    auto textureOf = [&](const std::string& path) { return path.empty() ? _textures->White().id : _textures->Get(path).id; };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    GLint sampleBuffers = 0;
    // Asks about the framebuffer now bound, so the answer holds for the window as well as for the
    // offscreen frame.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const bool multisampled = sampleBuffers > 0;
    // Uniforms belong to their program and outlast switches, so those that hold for the whole list
    // are set once here.
    for (int k = 0; k < kPrograms; ++k) {
        glUseProgram(_meshPrograms[k]);
        glUniform1i(_mu[k].coverage, multisampled ? 1 : 0);
        glUniformMatrix4fv(_mu[k].viewProj, 1, GL_FALSE, list.viewProj.m);
        glUniform2f(_mu[k].viewport, static_cast<float>(_w), static_cast<float>(_h));
        glUniform1i(_mu[k].tex, 0);
        glUniform3f(_mu[k].halfway, list.halfway.x, list.halfway.y, list.halfway.z);
        glUniform3f(_mu[k].key, kKeyLight.x, kKeyLight.y, kKeyLight.z);
    }
    glActiveTexture(GL_TEXTURE0);
    // Binds the mesh program for the way a surface shades (see Init); gives its uniforms.
    int bound = kMeshPrograms - 1;
    // bound starts at 7 although the loop above leaves program 9 in use. 7 would mean rounded
    // edges and unlit together, which setMaterial never asks for, so the first call really binds.
    auto useProgram = [&](int k) -> const MeshUniforms& {
        if (k != bound) glUseProgram(_meshPrograms[k]);
        bound = k;
        return _mu[k];
    };
    // The program and state of a material: boxes shade their edges as rounded when lit.
    auto setMaterial = [&](const Material& m, bool box) {
        const bool tex = !m.texture.empty();
        // A lit box with a texture gives 1 | 2 = 3, an unlit one 2 | 4 = 6.
        const MeshUniforms& u = useProgram((box && !m.unlit ? 1 : 0) | (tex ? 2 : 0) | (m.unlit ? 4 : 0));
        glBindTexture(GL_TEXTURE_2D, textureOf(m.texture));
        glUniform2f(u.uvOffset, m.textureOffset.x, m.textureOffset.y);
        glUniform2f(u.uvScale, m.textureScale.x, m.textureScale.y);
    };
    // Rims are flat colour: the unlit program without a texture draws them (impostors draw
    // their own).
    auto drawBatch = [&](const MeshBatch& b, bool rim = false) {
        const StreamBuffer::Range data = at(instances, b.first * sizeof(DrawInstance));
        if (DrawList3D::IsImpostor(b.mesh)) {
            useProgram(kImpostorPrograms + (b.mesh - DrawList3D::kImpostorSphere));
            // With culling off, the winding set by an earlier batch does not matter to the quad.
            // Alpha to coverage turns a fragment's alpha into a sample mask, and has to be off
            // again for the batches that follow.
            glDisable(GL_CULL_FACE);
            if (multisampled) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
            drawInstances(b.mesh, data, b.count);
            if (multisampled) glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
            glEnable(GL_CULL_FACE);
            return;
        }
        if (rim) {
            useProgram(4);
            glBindTexture(GL_TEXTURE_2D, _textures->White().id);
        } else if (b.material) {
            setMaterial(*b.material, b.box);
        }
        // Mirroring reverses the winding of triangles; without this switch culling would remove
        // the front faces and keep the back ones.
        glFrontFace(b.mirrored ? GL_CW : GL_CCW);
        drawInstances(b.mesh, data, b.count);
    };
    // Outlined figures first (they are usually in front), marking the stencil where they are
    // drawn; their rims go only outside those marks, after the rest of the opaque world.
    const bool rims = !list.rimsVisible.empty() || !list.rimsThrough.empty();
    if (!list.figures.empty()) {
        glEnable(GL_STENCIL_TEST);
        // Pixels where a figure passes the depth test get stencil 1. As the figures come before
        // the other opaque batches, those cannot hold a mark back.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (const MeshBatch& b : list.figures) drawBatch(b);
        glDisable(GL_STENCIL_TEST);
    }
    // The stencil test is off here, so the marks stay even where these batches then cover a
    // figure.
    for (const MeshBatch& b : list.opaque) drawBatch(b);
    if (rims) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // Rims are tested against depth but do not write it, so they hide neither each other nor
        // the blended things drawn later.
        glDepthMask(GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        for (const MeshBatch& b : list.rimsVisible) drawBatch(b, true);
        // These show through whatever stands in front of them, yet the stencil still keeps them
        // off marked pixels.
        glDisable(GL_DEPTH_TEST);
        for (const MeshBatch& b : list.rimsThrough) drawBatch(b, true);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_STENCIL_TEST);
    }

    // Blended things, far to near: transparent meshes, lines, particles.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque surfaces hide blended ones behind them. It is not written,
    // so one blended thing does not cut away another.
    glDepthMask(GL_FALSE);
    for (const BlendedStep& step : list.blended) {
        if (step.mesh) {
            drawBatch(list.blendedMeshes[step.index]);
            continue;
        }
        const SpriteBatch& s = list.sprites[step.index];
        if (s.count == 0) continue;
        glDisable(GL_CULL_FACE);
        drawSprites(at(vertices, s.first * sizeof(DrawVertex)), s.count, s.strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES,
                    textureOf(s.texture), static_cast<int>(s.shade), list.viewProj);
        // drawSprites has put the sprite program in use; -1 matches none, so the next mesh batch
        // binds its own again.
        bound = -1;
        glEnable(GL_CULL_FACE);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

// Gives false before the first Draw and while there is no offscreen frame. Otherwise w and h are
// the size the frame was built at, not one set since.
bool RenderSystem::ReadPixels(std::vector<unsigned char>& rgb, int& w, int& h) {
    if (!_drawnFrames || !_fbo) return false;
    _device->makeCurrent();
    w = _builtW;
    h = _builtH;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    rgb.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // GL's first row is the bottom one, so rows are turned over: with h = 3, row 0 comes from
        // row 2. The alpha byte is dropped.
        const unsigned char* src = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;
        unsigned char* dst = rgb.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

}  // namespace engine
