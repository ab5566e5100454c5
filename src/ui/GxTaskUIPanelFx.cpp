// Panels: their picture from the flex texture factory, sized by it, drawn
// whole with the widget's transform.
#include "ui/GxTaskUIPanelFx.h"

#include "data/GxDBTables.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxTextureFactory.h"
#include "scene/GxNcPatternDraw.h"

namespace {

// Converts the degree angles in m_Visual.m_Rot into radians for the sprite transform.
constexpr float kDegreesToRadians = 0.017453292f;

// Turns a pivot in pixels into a fraction of the size, e.g. 32 on 128 gives 0.25; a size of 0
// gives 0 instead of dividing by zero.
float PivotFraction(float pivot, int size)
{
    return size > 0 ? pivot / static_cast<float>(size) : 0.0f;
}

}  // namespace

GxTaskUIPanelFx::GxTaskUIPanelFx(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                 int localIndex, int uiType)
    : GxTaskUIBase(parent, name, localName, localIndex, uiType)
{
}

GxTaskUIPanelFx::~GxTaskUIPanelFx()
{
    // The texture goes back to the factory when the panel is destroyed.
    ReleaseImages();
}

void GxTaskUIPanelFx::ApplyModule(const DBUIModuleRow& row)
{
    GxTaskUIBase::ApplyModule(row);
    // An empty image name clears the path, so LoadImages then loads nothing and returns false.
    m_ImagePath = row.ImageName.empty() ? std::u16string() : row.ImageSetName + row.ImageName + u".png";
}

bool GxTaskUIPanelFx::SetImagePath(std::u16string_view path)
{
    m_ImagePath = path;
    return true;
}

bool GxTaskUIPanelFx::LoadImages()
{
    GxTextureFlexFactory* factory = GxGetTextureFlexFactory();
    // The new texture is made before the old one is released; no factory or an empty path gives
    // null.
    GxTextureFlex* texture =
        factory && !m_ImagePath.empty() ? factory->Create(m_ImagePath, kGxTextureFromFile, 0) : nullptr;
    ReleaseImages();
    m_Texture = texture;
    // Without a texture the size becomes 0.
    m_Width = m_Texture ? m_Texture->GetImageWidth() : 0;
    m_Height = m_Texture ? m_Texture->GetImageHeight() : 0;
    // A width of 200 with a left margin of 10 gives a client width of 180; once nonzero, it is not
    // derived again on later loads.
    if (m_ClientWidth == 0) {
        m_ClientWidth = m_Width - 2 * m_ClientLeft;
    }
    if (m_ClientHeight == 0) {
        m_ClientHeight = m_Height - 2 * m_ClientTop;
    }
    // On false the previous texture has already been released.
    return m_Texture != nullptr;
}

void GxTaskUIPanelFx::ReleaseImages()
{
    GxTextureFlexFactory* factory = GxGetTextureFlexFactory();
    if (m_Texture && factory) {
        factory->Release(m_Texture);
    }
    // Cleared even without a factory, so the texture is never released twice.
    m_Texture = nullptr;
}

int GxTaskUIPanelFx::Draw(int, int)
{
    if (IsShownByScreen()) {
        DrawPicture();
    }
    return 0;
}

void GxTaskUIPanelFx::DrawPicture()
{
    if (!m_Texture) {
        return;
    }
    const GxVec4 world = GetWorldPos();
    const GxSpriteTransform transform{
        .x = world.x,
        .y = world.y,
        .scaleX = m_Visual.m_Scale.x,
        .scaleY = m_Visual.m_Scale.y,
        .rotX = m_Visual.m_Rot.x * kDegreesToRadians,
        .rotY = m_Visual.m_Rot.y * kDegreesToRadians,
        .rotZ = m_Visual.m_Rot.z * kDegreesToRadians,
        .pivotX = PivotFraction(m_Visual.m_CenterPos.x, m_Texture->GetImageWidth()),
        .pivotY = PivotFraction(m_Visual.m_CenterPos.y, m_Texture->GetImageHeight()),
    };
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    // The widget alpha, 0 to 255, becomes 0 to 1 and is packed into the second colour; the image
    // alpha goes to the actor colour.
    const float alpha = static_cast<float>(m_Visual.m_Alpha) / 255.0f;
    DrawFlexSprite(m_Texture, transform, ActorColorARGB(static_cast<float>(m_ImageAlpha)),
                   GxNcPackColor(m_Visual.m_Color1, alpha), m_Visual.m_BlendMode);
}
