#pragma once
// GLSL ES 3.00 sources of the renderer's programs. Internal to engine/render.
#include <string>

namespace engine::gl {

inline constexpr const char* VertexHeader = "#version 300 es\n";
inline constexpr const char* FragmentHeader = "#version 300 es\nprecision highp float;\n";

// The scene's light and fog, shared by the mesh programs: one directional light and a
// sky/ground ambient, computed in sRGB for flat toy-like shading, and distance fog to the
// horizon colour.
inline constexpr const char* LightingSource = R"(
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
// What a surface facing `n` (unit length) is lit by; 1 for an unlit material.
vec3 LightFor(vec3 n) {
    float facing = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    return mix(vec3(1.0), ambient + uLightColor * facing, uLit);
}
// How much of the fog colour covers a point at `world`: 0 near, up to 1 far away.
float FogFor(vec3 world) {
    if (uFogRange.y <= uFogRange.x) return 0.0;
    float f = clamp((distance(world, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return f * f;
}
)";

// A stage's whole source: its header, the variant's switches (#define lines), the shared
// lighting, its body.
inline std::string LitSource(const char* header, const char* defines, const char* body) {
    return std::string(header) + defines + LightingSource + body;
}

// A stage's source with the variant's switches after its header line (#version first).
inline std::string VariantSource(const char* source, const char* defines) {
    std::string s(source);
    const std::size_t line = s.find('\n');
    s.insert(line == std::string::npos ? s.size() : line + 1, defines);
    return s;
}

// The switch of the mesh programs' variant that reads the material's base map; the
// variant without it draws materials that have none (a white texture would change nothing,
// and a software rasteriser pays for every texture read).
inline constexpr const char* BaseMapDefine = "#define BASE_MAP 1\n";

// Meshes, drawn instanced: base colour times texture, lit per pixel (the fragment body
// with the shared lighting), emission on top, fogged.
inline constexpr const char* StandardVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance (InstanceData): placement, normal matrix, colour and emission.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
uniform mat4 uViewProjection;
uniform vec4 uScaleOffset;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv * uScaleOffset.xy + uScaleOffset.zw;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// Small meshes merged on the CPU (MeshBatch): already in world space, colour and
// emission per vertex. They are small on screen, so light and fog are worked out per
// vertex: the software rasteriser's pixels of a crowd then cost a texture read and a
// multiply-add.
inline constexpr const char* MergedVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec3 vMultiply; // the texture's colour times this, plus vAdd
out vec3 vAdd;
flat out float vAlpha;
void main() {
    float fog = FogFor(aPosition);
    vMultiply = aColor.rgb * LightFor(normalize(aNormal)) * (1.0 - fog);
    vAdd = aEmission * (1.0 - fog) + uFogColor * fog;
    vAlpha = aColor.a;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* MergedFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec3 vMultiply;
in vec3 vAdd;
flat in float vAlpha;
uniform sampler2D uBaseMap;
out vec4 oColor;
void main() {
#ifdef BASE_MAP
    vec4 t = texture(uBaseMap, vUv);
    oColor = vec4(min(t.rgb * vMultiply + vAdd, vec3(1.0)), vAlpha * t.a);
#else
    oColor = vec4(min(vMultiply + vAdd, vec3(1.0)), vAlpha);
#endif
}
)";

inline constexpr const char* StandardFragmentBody = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform sampler2D uBaseMap;
out vec4 oColor;
void main() {
#ifdef BASE_MAP
    vec4 base = vColor * texture(uBaseMap, vUv);
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 rgb = base.rgb * LightFor(n) + vEmission;
    rgb = mix(rgb, uFogColor, FogFor(vWorld));
    oColor = vec4(min(rgb, vec3(1.0)), base.a);
}
)";

// Geometry built on the CPU each frame in world space (and the screen overlay): pictures
// (MODE 0: colour times texture), distance-field text (MODE 1: fill and outline from the
// atlas, the edge moved out by the weight for bold letters), coverage masks (MODE 2: the
// colour with the one-channel texture as its alpha) and plain colour (MODE 3: a picture of
// the white texture, without reading it). One program per mode: a software rasteriser
// runs every branch of a shader for every pixel, so a mode chosen by a uniform would cost
// all of them.
inline constexpr const char* DynamicVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in float aOutline;
layout(location = 5) in float aWeight;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
out float vOutline;
out float vWeight;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vOutline = aOutline;
    vWeight = aWeight;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* DynamicFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
in float vOutline;
in float vWeight;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
#if MODE == 0
    oColor = vColor * texture(uTexture, vUv);
#elif MODE == 2
    oColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#elif MODE == 3
    oColor = vColor;
#else
    {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 1e-4);
        float inner = 0.5 - vWeight;
        float fill = smoothstep(inner - w, inner + w, d);
        if (vOutline <= 0.0) {
            oColor = vec4(vColor.rgb, vColor.a * fill);
        } else {
            float edge = inner - vOutline;
            float outer = smoothstep(edge - w, edge + w, d);
            oColor = vec4(mix(vOutlineColor.rgb, vColor.rgb, fill),
                          outer * mix(vOutlineColor.a * vColor.a, vColor.a, fill));
        }
    }
#endif
    if (oColor.a < 0.004) discard;
}
)";

// The sky: a full-screen quad on the far plane, coloured by how far above the horizon
// each pixel looks.
inline constexpr const char* SkyVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform mat3 uCameraRotation;
uniform vec2 uTanHalf;
out vec3 vDirection;
void main() {
    vDirection = uCameraRotation * vec3(aPosition * uTanHalf, 1.0);
    gl_Position = vec4(aPosition, 1.0, 1.0); // on the far plane
}
)";

inline constexpr const char* SkyFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 oColor;
void main() {
    float up = clamp(normalize(vDirection).y / 0.75, 0.0, 1.0);
    float t = 1.0 - (1.0 - up) * (1.0 - up);
    oColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
)";

// The scene drawn at a lower resolution, stretched over the picture (bilinear).
inline constexpr const char* UpscaleVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* UpscaleFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

} // namespace engine::gl
