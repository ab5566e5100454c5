// Rule transition composition; see the header.
#include "gfx/GxRuleTransition.h"

#include <algorithm>

#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxPixelFormat.h"

GxSurface* LoadRuleSurface(std::u16string_view name)
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    if (!graphics) return nullptr;
    GxSurface& rule = graphics->GetRuleSurface();
    if (!name.empty()) {
        rule.CreateScratchFromFile(name, kGxFmtA8R8G8B8, kGxFilterNone);
    } else {
        const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
        rule.CreateScratch(u"", pp.width, pp.height, kGxFmtA8R8G8B8);
    }
    return &rule;
}

void ReleaseRuleSurface()
{
    if (GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent()) graphics->GetRuleSurface().ReleaseAll();
}

void ComposeRuleTransition(GxTexture& target, float progress)
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    if (!graphics) return;
    const GxPresentParameters pp = GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
    const int w = pp.width;
    const int h = pp.height;
    const GxSurface& rule = graphics->GetRuleSurface();
    GxTexture* source = graphics->GetGlobalRenderTargets().GetRenderTexture(0);
    // The capture was copied to the source's memory when it ended.
    if (!source || !source->GetMemoryBits() || source->GetWidth() < w || source->GetHeight() < h || !rule.GetBits() ||
        rule.GetWidth() < w || rule.GetHeight() < h)
        return;
    const GxRect area{0, 0, w, h};
    GxTexture::LockedRect out;
    if (!target.LockRect(&area, out, false)) return;
    const float k = progress * 510.0f;
    const uint32_t inFormat = source->GetFormat();
    const uint32_t inBytes = GxBytesPerPixel(inFormat);
    const uint32_t outBytes = GxBytesPerPixel(out.format);
    for (int y = 0; y < h; ++y) {
        const uint8_t* ruleRow = rule.GetBits() + static_cast<size_t>(y) * rule.GetPitch();
        const uint8_t* src = source->GetMemoryBits() + static_cast<size_t>(y) * source->GetMemoryPitch();
        uint8_t* dst = out.bits + static_cast<size_t>(y) * out.pitch;
        for (int x = 0; x < w; ++x) {
            const float red = static_cast<float>(ruleRow[x * 4 + 2]);
            const int alpha = std::clamp(static_cast<int>(red - k + 255.0f), 0, 255);
            const uint32_t colour = GxReadPixelArgb(inFormat, src + x * inBytes) & 0x00FFFFFFu;
            GxWritePixelArgb(out.format, dst + x * outBytes, static_cast<uint32_t>(alpha) << 24 | colour);
        }
    }
    target.UnlockRect();
    target.UpdateTexture();
}
