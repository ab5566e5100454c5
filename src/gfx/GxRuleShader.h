// The GPU pass of the rule transition: one full-target draw that takes each
// pixel's colour from the captured scene and its alpha from the rule
// picture's red channel, so a 1024 x 768 frame costs the processor a few GL
// calls instead of a loop over every pixel. It is a registered resource,
// because a device rebuild takes its program with the old context.
#pragma once

#include "gfx/GxD3DResourceBase.h"
#include "gfx/GxGraphicsTypes.h"

class GxRuleShader : public GxD3DResourceBase {
public:
    GxRuleShader() = default;
    ~GxRuleShader() override { ReleaseAll(); }

    // Compiles the program; false (and logged) without a device or when the
    // driver rejects it.
    bool Create();
    bool IsCreated() const { return m_Program != 0; }

    void OnLostDevice() override;
    void OnResetDevice() override;

    // Writes `area` of the GL texture `target` (top-down like every target):
    // colour = scene's, alpha = clamp(rule red - k + 255, 0, 255) truncated.
    // Every piece of GL state it touches is put back as it was.
    bool Draw(unsigned target, unsigned scene, unsigned rule, const GxRect& area, float k) const;

protected:
    void ClearResource() override;

private:
    bool CreateObjects();
    void DeleteObjects();

    unsigned m_Program = 0;
    unsigned m_VertexArray = 0;
    unsigned m_Framebuffer = 0;
    int m_LocK = -1;
};
