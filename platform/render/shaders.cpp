#include "platform/render/shaders.h"

namespace engine::shaders {

// One draw call per run of identical meshes: each instance brings its placement, colour and
// outline push (0 for the body itself). Built twice: as it stands, and with ROUNDED_EDGES for
// boxes, whose faces then carry the box's place and size so that their edges shade as rounded.
const char* const kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec3 aSmooth;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMat;
layout(location = 11) in vec4 iColor;
layout(location = 12) in float iOutlinePx;
uniform mat4 uViewProj;
uniform vec2 uViewport;
out vec3 vNormal;
out vec2 vUV;
flat out vec4 vColor;
#ifdef ROUNDED_EDGES
out vec3 vEdge;      // from the box's centre along its own axes, in world units
flat out vec3 vHalf;  // half the box's size along its axes, in world units
flat out vec3 vFace;  // the axis this face looks along (1 there, 0 on the others)
flat out mat3 vAxes;  // the box's axes in the world, of unit length
#endif
void main() {
    gl_Position = uViewProj * (iModel * vec4(aPos, 1.0));
    vNormal = normalize(iNormalMat * aNormal);
    vUV = aUV;
    vColor = iColor;
#ifdef ROUNDED_EDGES
    vec3 size = max(vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz)), vec3(1e-6));
    vEdge = aPos * size;
    vHalf = 0.5 * size;
    vFace = abs(aNormal);
    vAxes = mat3(iModel[0].xyz / size.x, iModel[1].xyz / size.y, iModel[2].xyz / size.z);
#endif
    if (iOutlinePx > 0.0) {
        vec4 cn = uViewProj * vec4(normalize(iNormalMat * aSmooth), 0.0);
        float len = length(cn.xy);
        if (len > 1e-5) gl_Position.xy += cn.xy / len * iOutlinePx * 2.0 / uViewport * gl_Position.w;
    }
}
)";

// The lighting every lit surface shares: a soft fill from the right keeps shadow sides
// readable; the ambient is lighter from the sky than from below, so tops read lighter than
// undersides; a soft highlight of the key shows how a rounded part curves.
const char* const kLightGLSL = R"(
uniform vec3 uKey;      // toward the key light (kKeyLight)
uniform vec3 uHalfway;  // between the key light and the view, for the highlight
const vec3 kFill = vec3(0.911, 0.130, -0.391);
vec3 lit(vec3 c, vec3 n) {
    float key = max(dot(n, uKey), 0.0);
    float fill = max(dot(n, kFill), 0.0);
    float ambient = mix(0.26, 0.5, 0.5 + 0.5 * n.y);
    float shine = max(dot(n, uHalfway), 0.0);
    shine *= shine;
    shine *= shine;
    shine *= shine;
    shine *= shine;  // to the 16th: products are cheaper than pow for the software rasteriser
    return c * (ambient + 0.55 * key + 0.18 * fill) + vec3(0.2 * shine);
}
)";

const char* const kMeshFS = R"(
in vec3 vNormal;
in vec2 vUV;
flat in vec4 vColor;
#ifdef ROUNDED_EDGES
in vec3 vEdge;
flat in vec3 vHalf;
flat in vec3 vFace;
flat in mat3 vAxes;
#endif
uniform sampler2D uTex;
uniform vec2 uUVOffset;
uniform vec2 uUVScale;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTex, vUV * uUVScale + uUVOffset);
#endif
#ifndef UNLIT
    {
        vec3 n = normalize(vNormal);
#ifdef ROUNDED_EDGES
        // Within a band along each edge the face turns toward its neighbour on a quarter circle,
        // as a rounded edge would; the band narrows on small boxes so that they stay round.
        vec3 band = min(vec3(0.08), 0.6 * vHalf);
        vec3 w = (1.0 - vFace) * clamp(1.0 - (vHalf - abs(vEdge)) / band, 0.0, 1.0);
        n = normalize(n * sqrt(max(1.0 - dot(w, w), 0.0)) + vAxes * (sign(vEdge) * w));
#endif
        c.rgb = lit(c.rgb, n);
    }
#endif
    fragColor = c;
}
)";

// A sphere (diameter 1) or, with CAPSULE, a capsule (radius 0.5 around the segment from y -0.5
// to 0.5) drawn as one quad facing the orthographic camera: the quad covers the part's outline
// on screen (pushed out by the rim's width for an outline), and each fragment follows its view
// ray in the part's own space, where the shape is that simple whatever the part's placement,
// scale or shear. iOutlinePx 0 draws the body: the surface where the ray meets it, lit, at its
// depth. Otherwise the rim: every pixel within iOutlinePx of the outline (inside it too; the
// stencil keeps the body), flat, at the depth of the outline.
const char* const kImpostorVS = R"(
layout(location = 0) in vec3 aPos;  // the quad's corner: x and y are -1 or 1
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMat;
layout(location = 11) in vec4 iColor;
layout(location = 12) in float iOutlinePx;
uniform mat4 uViewProj;
uniform vec2 uViewport;
out vec3 vStart;          // where this pixel's view ray crosses the part's centre plane, in its space
flat out vec3 vDir;       // the view ray's direction in the part's space (one unit of clip depth)
flat out vec4 vDepthRow;  // a point of the part's space to clip depth
flat out mat3 vNormalMat;
flat out vec4 vColor;
flat out float vOutlinePx;
void main() {
    mat4 toClip = uViewProj * iModel;  // orthographic: w stays 1
    if (abs(determinant(mat3(iModel))) < 1e-12) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // squashed flat: no inverse, nothing to draw
        return;
    }
    vec2 toPx = 0.5 * uViewport;
    vec2 ax = toClip[0].xy * toPx, ay = toClip[1].xy * toPx, az = toClip[2].xy * toPx;
#ifdef CAPSULE
    vec2 axis = 0.5 * ay;  // from the centre to a cap's centre, in pixels
#else
    vec2 axis = vec2(0.0);
#endif
    float len = length(axis);
    vec2 u = len > 1e-3 ? axis / len : vec2(1.0, 0.0);
    vec2 v = vec2(-u.y, u.x);
    // Half the part's extent along a screen direction: its core's, plus the ball of radius 0.5
    // as the placement stretches it; a pixel more for the edge.
    float margin = iOutlinePx + 1.0;
    float hu = abs(dot(axis, u)) + 0.5 * length(vec3(dot(ax, u), dot(ay, u), dot(az, u))) + margin;
    float hv = abs(dot(axis, v)) + 0.5 * length(vec3(dot(ax, v), dot(ay, v), dot(az, v))) + margin;
    vec4 corner = vec4(toClip[3].xy + (aPos.x * hu * u + aPos.y * hv * v) / toPx, toClip[3].z, 1.0);
    gl_Position = corner;
    mat4 toLocal = inverse(toClip);
    vStart = (toLocal * corner).xyz;
    vDir = (toLocal * vec4(0.0, 0.0, 1.0, 0.0)).xyz;
    vDepthRow = vec4(toClip[0].z, toClip[1].z, toClip[2].z, toClip[3].z);
    vNormalMat = iNormalMat;
    vColor = iColor;
    vOutlinePx = iOutlinePx;
}
)";

// uCoverage: a multisampled frame, where the edge's coverage goes out as alpha (alpha to
// coverage smooths it as the samples would a mesh's edge); otherwise a pixel is in when its
// centre is, as for a mesh. Comparisons are written so that a part squashed flat (no inverse:
// NaN) draws nothing.
const char* const kImpostorFS = R"(
in vec3 vStart;
flat in vec3 vDir;
flat in vec4 vDepthRow;
flat in mat3 vNormalMat;
flat in vec4 vColor;
flat in float vOutlinePx;
uniform bool uCoverage;
out vec4 fragColor;
// Where a ray first meets a ball of radius 0.5 at c, or 1e30.
float ballHit(vec3 o, vec3 d, float a, vec3 c) {
    vec3 oc = o - c;
    float b = dot(oc, d);
    float h = b * b - a * (dot(oc, oc) - 0.25);
    return h >= 0.0 ? (-b - sqrt(h)) / a : 1e30;
}
void main() {
    vec3 o = vStart, d = vDir;
    float a = dot(d, d);
    // The point of the part's core (its centre; the capsule's segment) nearest the ray, and how
    // far the ray passes from it: within 0.5 it meets the surface.
#ifdef CAPSULE
    float across = a - d.y * d.y;
    float s = across > 1e-6 * a ? (o.y * a - d.y * dot(o, d)) / across : 0.0;
    vec3 core = vec3(0.0, clamp(s, -0.5, 0.5), 0.0);
#else
    vec3 core = vec3(0.0);
#endif
    float tNear = -dot(o - core, d) / a;
    vec3 fromCore = o + tNear * d - core;
    float f = length(fromCore) - 0.5;
    float px = f / max(length(vec2(dFdx(f), dFdy(f))), 1e-6);  // signed distance to the outline in pixels
    float reach = vOutlinePx;
    float coverage = uCoverage ? clamp(reach + 0.5 - px, 0.0, 1.0) : (px <= reach ? 1.0 : 0.0);
    if (!(coverage > 0.0)) discard;
    float t = tNear;
    vec3 n = fromCore;
    if (vOutlinePx <= 0.0 && f < 0.0) {
        // The body: the first point of the surface along the ray.
#ifdef CAPSULE
        float side = 1e30;
        float ar = d.x * d.x + d.z * d.z;
        if (ar > 1e-8 * a) {
            float br = o.x * d.x + o.z * d.z;
            float h = br * br - ar * (o.x * o.x + o.z * o.z - 0.25);
            float ts = h >= 0.0 ? (-br - sqrt(h)) / ar : 1e30;
            if (abs(o.y + ts * d.y) <= 0.5) side = ts;
        }
        float lo = ballHit(o, d, a, vec3(0.0, -0.5, 0.0)), hi = ballHit(o, d, a, vec3(0.0, 0.5, 0.0));
        float first = min(side, min(lo, hi));
        if (first < 1e29) {
            t = first;
            vec3 p = o + t * d;
            n = first == side ? vec3(p.x, 0.0, p.z) : p - vec3(0.0, first == lo ? -0.5 : 0.5, 0.0);
        }
#else
        float first = ballHit(o, d, a, vec3(0.0));
        if (first < 1e29) {
            t = first;
            n = o + t * d;
        }
#endif
    }
    vec3 p = o + t * d;
    gl_FragDepth = 0.5 * dot(vDepthRow, vec4(p, 1.0)) + 0.5;
    vec3 c = vOutlinePx > 0.0 ? vColor.rgb : lit(vColor.rgb, normalize(vNormalMat * n));
    fragColor = vec4(c, uCoverage ? coverage : 1.0);
}
)";

const char* const kSpriteVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec2 aShape;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUV;
out vec2 vShape;
out vec4 vColor;
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vUV = aUV;
    vShape = aShape;
    vColor = aColor;
}
)";

// Modes: 0 texture times colour; 1 the same inside the ellipse of the shape only; 2 a soft round
// dot (particles without a texture); 3 text (the texture's alpha in the colour).
const char* const kSpriteFS = R"(#version 330 core
in vec2 vUV;
in vec2 vShape;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV);
    vec4 c = vColor;
    if (uMode == 3) {
        c.a *= t.a;
    } else {
        c *= t;
    }
    if (uMode == 1 || uMode == 2) {
        vec2 d = vShape * 2.0 - 1.0;
        float r = length(d);
        float edge = max(fwidth(r), 1e-4);
        if (uMode == 1) {
            float inside = 1.0 - smoothstep(1.0 - edge, 1.0, r);
            if (inside <= 0.0) discard;
            c.a *= inside;
        } else {
            c.a *= clamp(1.0 - r, 0.0, 1.0) * 1.6;
            if (c.a <= 0.0) discard;
        }
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

}  // namespace engine::shaders
