// Creation by type for the texture factories; see the header.
#include "gfx/GxTextureFactory.h"

#include "base/GxString.h"
#include "gfx/GxGraphicsSystem.h"

// Returns the current graphics system's texture factory. When no system is current it returns
// null, so every caller has to check before creating anything.
GxTextureFactory* GxGetTextureFactory()
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    return graphics ? &graphics->GetTextureFactory() : nullptr;
}

GxTextureFlexFactory* GxGetTextureFlexFactory()
{
    GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent();
    return graphics ? &graphics->GetTextureFlexFactory() : nullptr;
}

// Each factory clears whatever it still holds, the texture factory first and then the flex
// factory. When no graphics system is current, nothing happens.
void GxDestroyResourceFactories()
{
    if (GxGraphicsSystem* graphics = GxGraphicsSystem::GetCurrent()) {
        graphics->GetTextureFactory().DestroyLeftovers();
        graphics->GetTextureFlexFactory().DestroyLeftovers();
    }
}

GxTexture* GxTextureFactory::Create(std::u16string_view name, int type, int width, int height, uint32_t mipLevels,
                                    uint32_t format, bool stretch)
{
    // The lambda builds a fresh texture and hands back null, rather than a half-made texture, when
    // creation fails or the type is unknown. Width and height are ignored for type 1, the mip
    // count is ignored for type 3, and `stretch` matters only for type 1, which is always loaded
    // with colour key 0.
    return CreateWith(name, [&]() -> std::unique_ptr<GxTexture> {
        auto texture = std::make_unique<GxTexture>();
        bool ok = false;
        switch (type) {
        case kGxTextureFromFile: ok = texture->CreateFromFile(name, format, mipLevels, 0, stretch); break;
        case kGxTextureEmpty: ok = texture->CreateTexture(name, width, height, format, mipLevels); break;
        case kGxTextureRenderTarget: ok = texture->CreateRenderTarget(name, width, height, format); break;
        default: break;
        }
        return ok ? std::move(texture) : nullptr;
    });
}

GxTexture* GxTextureFactory::Create(std::string_view name, int type, int width, int height, uint32_t mipLevels,
                                    uint32_t format, bool stretch)
{
    // The UTF-16 temporary lives until the end of this full expression, so it outlives the
    // forwarded call.
    return Create(GxAnsiToUtf16(name), type, width, height, mipLevels, format, stretch);
}

GxTextureFlex* GxTextureFlexFactory::Create(std::u16string_view path, int type, uint32_t format)
{
    return CreateWith(path, [&]() -> std::unique_ptr<GxTextureFlex> {
        auto texture = std::make_unique<GxTextureFlex>();
        // Only type 1 builds anything, and it loads with no filter. Any other type, or a failed
        // load, returns null.
        if (type != kGxTextureFromFile || !texture->CreateFromFile(path, format, kGxFilterNone)) return nullptr;
        return texture;
    });
}
