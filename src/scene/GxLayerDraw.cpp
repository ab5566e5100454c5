// Drawing a layer: during a cross-fade the old content first at its fading
// strength, then the new one over it; each content type through its own
// drawing operation, in the actor's colours and blend mode.
#include <cmath>

#include "gfx/GxDraw.h"
#include "gfx/GxFonts.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxTextDraw.h"
#include "scene/GxLayerScreen.h"
#include "scene/GxNcPatternDraw.h"
#include "scene/GxTaskLayer.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The texture a motion content is drawn into before it reaches the screen.
// The first global render texture is the scene capture's target, so motions
// use the second and a capture that contains one stays whole.
constexpr int kMotionRenderTexture = 1;

bool HasNoAlpha(uint32_t argb)
{
    // Example: 0x00FFFFFF counts as having no alpha, while 0x01000000 does not.
    return (argb >> 24) == 0;
}

}  // namespace

// At t = 0 every mode gives old 1 and new 0, and at t = 1 old 0 and new 1.
GxLayerFade GxLayerFadeAt(int localTransitMode, float t)
{
    constexpr float kPi = 3.1415927f;
    // sin(πt)/π is 0 at both ends and 1/π ≈ 0.318 at t = 0.5.
    const float bump = std::sin(kPi * t) / kPi;
    switch (localTransitMode) {
    // Both contents are lifted in the middle: at t = 0.5 each factor is 0.5 + 0.318 ≈ 0.818.
    case 1: return {1.0f - t + bump, t + bump};
    // Three quarters of mode 1 plus a quarter of the plain cross-fade, so at t = 0.5 each factor
    // is ≈ 0.739.
    case 2: return {0.75f * (1.0f - t + bump) + 0.25f * (1.0f - t), 0.75f * (t + bump) + 0.25f * t};
    // The old content fades out over the first half and the new one fades in over the second: t =
    // 0.25 gives 0.5 and 0, and t = 0.75 gives 0 and 0.5.
    case 3: return t < 0.5f ? GxLayerFade{1.0f - 2.0f * t, 0.0f} : GxLayerFade{0.0f, 2.0f * (t - 0.5f)};
    default: return {1.0f - t, t};
    }
}

int GxTaskLayer::Draw(int, int)
{
    // An invisible layer also hides the substitute name.
    if (!m_Visual.m_Visible) {
        return 0;
    }
    if (m_Transit.m_Transit) {
        const GxLayerFade fade = GxLayerFadeAt(m_LocalTransitMode, m_Transit.GetProgress());
        // The old content is drawn first, so the new content is drawn over it.
        DrawContent(OldContent(), fade.oldFactor);
        DrawContent(GetCurrentContent(), fade.newFactor);
    } else {
        DrawContent(GetCurrentContent(), 1.0f);
    }
    if (m_SubstituteShown) {
        DrawSubstituteName();
    }
    return 0;
}

void GxTaskLayer::DrawContent(GxLayerContent& content, float factor)
{
    GxFColor diffuse = m_Visual.m_Color0;
    // Example: colour alpha 1, factor 0.5 and m_Alpha 255 give 0.5, while m_Alpha 0 gives 0 and
    // nothing is drawn.
    diffuse.a = diffuse.a * factor * static_cast<float>(m_Visual.m_Alpha) / 255.0f;
    const uint32_t packed = GxNcPackColor(diffuse);
    if (HasNoAlpha(packed)) {
        return;
    }
    // m_Color1 is packed as it stands; the fade and m_Alpha change only the first colour.
    const uint32_t second = GxNcPackColor(m_Visual.m_Color1);
    switch (content.m_ContentType) {
    case kGxContentProject: DrawMotionContent(content, packed, second); break;
    case kGxContentPattern:
        // Patterns get the unpacked colours and the content's own world matrix.
        DrawPattern(content.m_MatWorld, content.originImage, content.m_PatternIndex, 1.0f, diffuse, m_Visual.m_Color1,
                    m_Visual.m_BlendMode);
        break;
    case kGxContentPicture: DrawPicture(content, packed, second); break;
    case kGxContentColor: {
        const GxLayerScreen screen = GxGetLayerScreen();
        const GxFColor& solid = content.m_SolidColor;
        // The solid colour tints the RGB only; its alpha is ignored and the diffuse alpha is used.
        const uint32_t fill = GxNcPackColor({diffuse.r * solid.r, diffuse.g * solid.g, diffuse.b * solid.b, diffuse.a});
        const GxColor fills[5] = {fill, fill, fill, fill, fill};
        const GxColor seconds[5] = {second, second, second, second, second};
        DrawRect({0, 0, screen.width, screen.height}, fills, seconds, m_Visual.m_BlendMode);
        break;
    }
    case kGxContentMovie:
    case kGxContentBlank:
    case kGxContentTexture: DrawTexture(content, packed, second); break;
    default: break;
    }
}

void GxTaskLayer::DrawMotionContent(GxLayerContent& content, uint32_t diffuse, uint32_t second)
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    GxTexture* target = graphics ? graphics->GetGlobalRenderTargets().GetRenderTexture(kMotionRenderTexture) : nullptr;
    // Nothing is drawn without a render texture of a real type or without a motion in the
    // snapshot.
    if (!target || target->GetType() == OBJTYPE_NONE || !content.snapshot.motion) {
        return;
    }
    GxGraphics::PushRenderTarget(0, target, nullptr, nullptr);
    // Cleared to transparent so the previous frame's motion does not show through.
    GxGraphics::Clear(kGxClearTarget, 0x00000000, 1.0f, 0, nullptr, 0);
    // The motion is drawn untransformed and untinted; the layer's colours and blend apply only
    // when the texture reaches the screen.
    DrawMotion(content.snapshot, GxMatrix(), 1.0f, {1, 1, 1, 1}, {0, 0, 0, 0}, 0, 0, nullptr);
    GxGraphics::PopRenderTarget(0);
    const GxLayerScreen screen = GxGetLayerScreen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    const GxVector2 corners[4] = {{0, 0}, {0, height}, {width, height}, {width, 0}};
    const GxColor diffuses[4] = {diffuse, diffuse, diffuse, diffuse};
    const GxColor seconds[4] = {second, second, second, second};
    // Only the screen-sized corner of the render texture is sampled, through GetU and GetV of the
    // screen size.
    DrawQuad(target, corners, {0, 0, target->GetU(width), target->GetV(height)}, diffuses, seconds, m_Visual.m_BlendMode);
}

namespace {

// The actor's placement for a picture of `width` x `height` at (x, y).
GxSpriteTransform SpriteAt(const GxActorVisualParam& visual, float x, float y, int width, int height)
{
    GxSpriteTransform transform;
    transform.x = x;
    transform.y = y;
    transform.scaleX = visual.m_Scale.x;
    transform.scaleY = visual.m_Scale.y;
    transform.rotX = visual.m_Rot.x * kDegreesToRadians;
    transform.rotY = visual.m_Rot.y * kDegreesToRadians;
    transform.rotZ = visual.m_Rot.z * kDegreesToRadians;
    // The centre becomes a fraction of the size: 160 on a 320-wide picture gives 0.5, and a zero
    // size gives 0.
    transform.pivotX = width > 0 ? visual.m_CenterPos.x / static_cast<float>(width) : 0.0f;
    transform.pivotY = height > 0 ? visual.m_CenterPos.y / static_cast<float>(height) : 0.0f;
    return transform;
}

}  // namespace

void GxTaskLayer::DrawPicture(const GxLayerContent& content, uint32_t diffuse, uint32_t second) const
{
    if (!content.picture) {
        return;
    }
    const GxVec4 world = GetWorldPos();
    // Truncated toward zero: 10.7 becomes 10 and -3.4 becomes -3.
    const float x = std::trunc(world.x);
    const float y = std::trunc(world.y);
    DrawFlexSprite(content.picture.get(),
                   SpriteAt(m_Visual, x, y, content.picture->GetImageWidth(), content.picture->GetImageHeight()),
                   diffuse, second, m_Visual.m_BlendMode);
    // Sub-layers go over the base picture, offset from the truncated position. Each pivot uses the
    // sub-layer's own size, so the same m_CenterPos is a different fraction for each.
    for (const GxSubLayerContent& subLayer : content.subLayers) {
        if (subLayer.picture) {
            DrawFlexSprite(subLayer.picture.get(),
                           SpriteAt(m_Visual, x + subLayer.m_OffsetPos.x, y + subLayer.m_OffsetPos.y,
                                    subLayer.picture->GetImageWidth(), subLayer.picture->GetImageHeight()),
                           diffuse, second, m_Visual.m_BlendMode);
        }
    }
}

void GxTaskLayer::DrawTexture(const GxLayerContent& content, uint32_t diffuse, uint32_t second) const
{
    const GxTextureBase* texture = content.GetSpriteTexture();
    if (!texture) {
        return;
    }
    const GxVec4 world = GetWorldPos();
    // Movies always start at their frame's corner.
    const bool shifted = content.m_ContentType != kGxContentMovie;
    // The stored size, not the texture's, sets both the placement and the source rectangle; the
    // position is not truncated here.
    DrawSprite(texture, SpriteAt(m_Visual, world.x, world.y, content.m_Width, content.m_Height),
               {0, 0, content.m_Width, content.m_Height}, shifted ? m_Visual.m_UVOffset.x : 0.0f,
               shifted ? m_Visual.m_UVOffset.y : 0.0f, diffuse, second, m_Visual.m_BlendMode);
}

// A missing picture is visible on screen by its name.
void GxTaskLayer::DrawSubstituteName()
{
    // Without font 0 the name is not drawn.
    GxGDIFontMap* font = GxGetGDIFontMap(0);
    if (!font) {
        return;
    }
    const GxVec4 world = GetWorldPos();
    // The name sits 32 to the right of and 64 below the layer's position, in opaque white.
    DrawGlyphText(*font, GetCurrentContent().m_ContentFileName, world.x + 32.0f, world.y + 64.0f, 1.0f, 1.0f,
                  0xFFFFFFFF, 0, m_Visual.m_BlendMode);
}
