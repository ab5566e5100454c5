// Loading the atlas textures of an image set through the shared texture
// factory, so two sets naming one atlas hold one texture.
#include "base/GxLog.h"
#include "gfx/GxGraphicsTypes.h"
#include "gfx/GxTextureFactory.h"
#include "scene/GxNcCrammedImageSet.h"

void LoadAttachedTexture(GxNcCrammedImageSet& set, std::u16string_view folder)
{
    const uint32_t format = set.IsEconomyMode() ? kGxFmtA4R4G4B4 : kGxFmtA8R8G8B8;
    GxTextureFactory* textures = GxGetTextureFactory();
    for (GxNcCrammedImage& image : set.GetCrammedImages()) {
        std::u16string path(folder);
        path += image.m_FileName;
        image.texture = textures ? textures->Create(path, kGxTextureFromFile, 0, 0, 1, format, false) : nullptr;
        if (!image.texture) ErrorLog(u"LoadAttachedTexture:Load Failed:%s\n", path);
    }
}
