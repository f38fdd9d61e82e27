/*
 * GLSL ES 3.00 sources for three vertex and fragment pairs: lit surfaces, shadow-map depth, and
 * unlit effects. The depth pair renders the scene from the light, and the lit fragment shader
 * later compares against that map, so both programs need the same uLightViewProjection. Attribute
 * locations are fixed in the text, which lets the lit and depth programs read one vertex layout.
 * Outputs of a vertex shader must match the inputs of its fragment shader by name and type.
 */
#pragma once

namespace bw::glsl {

// Lit surfaces. Per instance: the model matrix (locations 3-6), colour (7) and emission (8), so one draw
// covers every object that shares a mesh and texture.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vLight;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without the inverse: divide by the squared scales.
    mat3 m3 = mat3(model);
    vec3 invScale2 = 1.0 / vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vNormal = m3 * (aNormal * invScale2);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Shadow() maps the light-space position to 0..1 and treats anything outside the map as lit. The
// depth bias grows from 0.0008 facing the light to 0.004 at grazing angles, where a surface would
// otherwise shadow itself. Four comparisons half a texel apart are averaged to soften the edge;
// with all four blocked and a strength of 0.75, the result is 0.25. Ambient blends from ground to
// sky by the normal's y, and emission is added last, so shadow never dims it.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vLight;
out vec4 fragColor;
float Shadow(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.004, 0.0008, ndl);
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
    return mix(1.0, lit * 0.25, uShadowStrength);
}
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDirection);
    float ndl = max(dot(n, toLight), 0.0);
    float shadow = (uShadows == 1 && ndl > 0.0) ? Shadow(ndl) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 view = normalize(uCameraPosition - vWorld);
    float spec = pow(max(dot(n, normalize(toLight + view)), 0.0), 32.0) * 0.12 * shadow;
    vec3 color = base.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * spec + vEmission;
    fragColor = vec4(color, base.a);
}
)";

// Uses location 0 and the matrix at 3-6, exactly as the lit shader does; moving one of them here
// alone would break the shared layout.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The empty body is enough because depth is written without a colour output, yet an ES 3.0 program
// still needs a fragment stage to link.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Particles, trails and lines: unlit vertex colours; round particles fade out towards their rim.
inline constexpr const char* kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvShape;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec3 vUvShape;
void main() {
    vColor = aColor;
    vUvShape = aUvShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A z above 0.5 marks a round shape. Its uv is remapped to -1..1, so d is 0 at the centre and 1 at
// the rim: alpha stays full up to d = 2/3, is scaled by 0.6 at d = 0.8, and reaches zero at the
// rim.
inline constexpr const char* kEffectFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec3 vUvShape;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (vUvShape.z > 0.5) {
        float d = length(vUvShape.xy * 2.0 - 1.0);
        alpha *= clamp((1.0 - d) * 3.0, 0.0, 1.0);
        if (alpha <= 0.003) discard;
    }
    fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace bw::glsl
