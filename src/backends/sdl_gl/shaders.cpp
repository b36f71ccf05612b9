#include "backends/sdl_gl/shaders.h"

#include <glm/trigonometric.hpp>

#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"

namespace qv::gl {

namespace {

// Lit, flat-shaded meshes, one instance per model matrix and walk phase. Faces carry their own
// normals, so lighting per vertex is lighting per face. Vertex colours take the material colour by
// their tint weight. A copy with a walk phase is turned about its z axis and lifted in its own space
// (MeshRenderer::walkPhase; kWalkLift and kWalkSway are declared ahead of this text); phase 0 leaves
// every vertex as it is.
const char* kMeshVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTint;
layout(location = 4) in mat4 aModel;
layout(location = 8) in float aWalk;
uniform mat4 uViewProj;
uniform vec4 uMatColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 vColor;
void main() {
    vec3 pos = aPos;
    vec3 normal = aNormal;
    if (aWalk != 0.0) {
        float s = sin(aWalk);
        float a = kWalkSway * s;
        mat3 turn = mat3(cos(a), sin(a), 0.0, -sin(a), cos(a), 0.0, 0.0, 0.0, 1.0);
        pos = turn * aPos + vec3(0.0, kWalkLift * abs(s), 0.0);
        normal = turn * aNormal;
    }
    gl_Position = uViewProj * (aModel * vec4(pos, 1.0));
    vec3 n = normalize(transpose(inverse(mat3(aModel))) * normal);
    vec3 albedo = aColor.rgb * mix(vec3(1.0), uMatColor.rgb, aTint);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
    vColor = vec4(albedo * light + uEmission, aColor.a * uMatColor.a);
}
)";

const char* kColorFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Camera-facing quads for effects; without a texture, a soft round spot.
const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProj;
uniform vec3 uCenter;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uSize;
out vec2 vUV;
void main() {
    vec3 p = uCenter + uRight * (aCorner.x - 0.5) * uSize.x + uUp * (aCorner.y - 0.5) * uSize.y;
    gl_Position = uViewProj * vec4(p, 1.0);
    vUV = aCorner;
}
)";

const char* kBillboardFragment = R"(
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uHasTex;
layout(location = 0) out vec4 fragColor;
void main() {
    float spot = 1.0 - smoothstep(0.0, 1.0, length(vUV * 2.0 - 1.0));
    vec4 base = vec4(1.0, 1.0, 1.0, spot);
    if (uHasTex > 0.5) base = texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
    fragColor = base * uColor;
}
)";

// Interface quads: a parallelogram in screen pixels (origin bottom left; rotation and scale already
// applied), a part of it in its own 0..1 space (fills, nine-slices), a texture area, a colour, and an
// optional radial fill that cuts the quad like a clock hand.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uTransform;
uniform vec2 uOrigin;
uniform vec2 uAxisX;
uniform vec2 uAxisY;
uniform vec4 uFrame;
uniform vec4 uUV;
out vec2 vUV;
out vec2 vLocal;
void main() {
    vec2 f = mix(uFrame.xy, uFrame.zw, aCorner);
    gl_Position = uTransform * vec4(uOrigin + f.x * uAxisX + f.y * uAxisY, 0.0, 1.0);
    vUV = vec2(mix(uUV.x, uUV.z, aCorner.x), mix(uUV.w, uUV.y, aCorner.y));
    vLocal = f;
}
)";

const char* kUiFragment = R"(
in vec2 vUV;
in vec2 vLocal;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uHasTex;
uniform vec4 uRadial;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = uColor;
    if (uHasTex > 0.5) c *= texture(uTex, vUV);
    if (uRadial.x > 0.5) {
        vec2 d = vLocal - 0.5;
        float a = atan(d.y, d.x) - uRadial.z;
        if (uRadial.w > 0.5) a = -a;
        a = mod(a, 6.2831853);
        if (a > uRadial.y * 6.2831853) discard;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace

const std::vector<ShaderSource>& Shaders() {
    // The walk's lift and sway, as the renderer's components state them.
    static const std::string meshVertex =
        Format("const float kWalkLift = %#.9g;\nconst float kWalkSway = %#.9g;\n", static_cast<double>(MeshRenderer::kWalkLift),
               static_cast<double>(glm::radians(MeshRenderer::kWalkSwayDegrees))) +
        kMeshVertexBody;
    static const std::vector<ShaderSource> all = {
        {"mesh", meshVertex.c_str(), kColorFragment},
        {"billboard", kBillboardVertex, kBillboardFragment},
        {"ui", kUiVertex, kUiFragment},
    };
    return all;
}

std::string StageText(const char* body, bool es) {
    std::string s = es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
    return s + body;
}

}  // namespace qv::gl
