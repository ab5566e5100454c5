// Rule transition composition; see the header.
#include "gfx/GxRuleTransition.h"

#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxPixelFormat.h"

namespace {

// The current screen mode's width and height set the area that is checked and composed.
GxPresentParameters BackBuffer()
{
    return GxGraphics::GetPresentParameters(GxGraphics::GetScreenMode());
}

// Compares the loaded image's size, not the texture's allocated size.
bool Covers(const GxTexture& texture, int width, int height)
{
    return texture.GetGLTexture() && texture.GetImageWidth() >= width && texture.GetImageHeight() >= height;
}

}  // namespace

bool GxRuleTransition::LoadRule(std::u16string_view name)
{
    if (!name.empty()) return m_Rule.CreateFromFile(name, kGxFmtA8R8G8B8, 1, 0, false);
    const GxPresentParameters pp = BackBuffer();
    // The blank rule gets the back-buffer size at load time; after a switch to a larger mode,
    // Compose fails its size check until the rule is loaded again.
    return m_Rule.CreateTexture(u"", pp.width, pp.height, kGxFmtA8R8G8B8, 1);
}

void GxRuleTransition::Release()
{
    m_Rule.ReleaseAll();
    m_Shader.ReleaseAll();
}

bool GxRuleTransition::Compose(GxTexture& target, float progress)
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    if (!graphics) return false;
    const GxPresentParameters pp = BackBuffer();
    const GxTexture* scene = graphics->GetGlobalRenderTargets().GetRenderTexture(0);
    if (!scene || !Covers(*scene, pp.width, pp.height) || !Covers(m_Rule, pp.width, pp.height) ||
        !target.GetGLTexture() || target.GetWidth() < pp.width || target.GetHeight() < pp.height)
        return false;
    // The shader is compiled lazily on the first compose.
    if (!m_Shader.IsCreated() && !m_Shader.Create()) return false;
    // k = progress x 510. Progress 0 gives red + 255, clamped to 255, so everything is opaque.
    // Progress 0.5 gives alpha = red. Progress 1 gives red - 255, which is 0 for every pixel.
    return m_Shader.Draw(target.GetGLTexture(), scene->GetGLTexture(), m_Rule.GetGLTexture(),
                         {0, 0, pp.width, pp.height}, progress * 510.0f);
}

GxRuleTransition* LoadRuleSurface(std::u16string_view name)
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    if (!graphics) return nullptr;
    // LoadRule's result is ignored; the pointer is returned even when loading fails.
    graphics->GetRuleTransition().LoadRule(name);
    return &graphics->GetRuleTransition();
}

void ReleaseRuleSurface()
{
    if (GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent()) graphics->GetRuleTransition().Release();
}

bool ComposeRuleTransition(GxTexture& target, float progress)
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    // Returns false when there is no graphics system.
    return graphics && graphics->GetRuleTransition().Compose(target, progress);
}
