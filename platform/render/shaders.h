// The renderer's GLSL sources (internal to the renderer). The mesh and impostor sources start
// after a "#version" line and the program's defines (see RenderSystem::Init); the lighting
// source goes before each lit fragment shader's body.
#pragma once

namespace engine::shaders {

extern const char* const kMeshVS;
extern const char* const kLightGLSL;
extern const char* const kMeshFS;
extern const char* const kImpostorVS;
extern const char* const kImpostorFS;
extern const char* const kSpriteVS;
extern const char* const kSpriteFS;

}  // namespace engine::shaders
