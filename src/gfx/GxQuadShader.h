// The one shader program that stands in for the fixed-function texture stage:
// texture x diffuse (or x2), the second colour's RGB added after, alpha test.
#pragma once

#include <cstdint>

struct GxQuadShaderState {
    uint32_t colorOp = 4;  // texture-stage operation numbers (modulate)
    uint32_t alphaOp = 4;
    bool specular = true;
    bool alphaTest = false;
    float alphaRef = 128.0f / 255.0f;
    bool textured = false;
    float targetWidth = 1.0f;
    float targetHeight = 1.0f;
};

class GxQuadShader {
public:
    bool Create();
    void Destroy();
    void Use() const;
    void Apply(const GxQuadShaderState& state) const;

private:
    unsigned m_Program = 0;
    int m_LocColorOp = -1;
    int m_LocAlphaOp = -1;
    int m_LocSpecular = -1;
    int m_LocAlphaTest = -1;
    int m_LocAlphaRef = -1;
    int m_LocTextured = -1;
    int m_LocTarget = -1;
    int m_LocTexture = -1;
};
