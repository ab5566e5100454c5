// The texture factories of the graphics system: pictures and textures
// shared by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/GxResourceFactory.h"
#include "gfx/GxTexture.h"
#include "gfx/GxTextureFlex.h"

enum GxTextureFactoryType : int {
    kGxTextureFromFile = 1,
    kGxTextureEmpty = 2,
    kGxTextureRenderTarget = 3,
};

class GxTextureFactory : public GxResourceFactory<GxTexture> {
public:
    GxTextureFactory() : GxResourceFactory(u"GxTextureFactory") {}
    // Type 1 loads the file `name`; 2 and 3 make empty textures and render
    // targets of the given size. Other types make nothing here.
    GxTexture* Create(std::u16string_view name, int type, int width, int height, uint32_t mipLevels, uint32_t format,
                      bool stretch);
    GxTexture* Create(std::string_view name, int type, int width, int height, uint32_t mipLevels, uint32_t format,
                      bool stretch);
};

class GxTextureFlexFactory : public GxResourceFactory<GxTextureFlex> {
public:
    GxTextureFlexFactory() : GxResourceFactory(u"GxTextureFlexFactory") {}
    // Type 1: a flex texture from the picture file `path`.
    GxTextureFlex* Create(std::u16string_view path, int type, uint32_t format);
};

// The current graphics system's factories, or null without one.
GxTextureFactory* GxGetTextureFactory();
GxTextureFlexFactory* GxGetTextureFlexFactory();
// At device shutdown: warns about what the factories still hold and destroys it.
void GxDestroyResourceFactories();
