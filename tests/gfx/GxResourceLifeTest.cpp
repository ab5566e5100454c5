// Resource lifetimes: the registry's rebuild after a context re-creation,
// the leak report at shutdown, the factories' sharing by name.
#include "GxGfxTestSupport.h"
#include "gfx/GxD3DResourceManage.h"
#include "gfx/GxDraw.h"
#include "gfx/GxSurface.h"
#include "gfx/GxTexture.h"
#include "gfx/GxTextureFactory.h"

// GxGraphicsTest provides the device, m_Graphics, m_Window, m_Log and the pixel helpers; this
// fixture adds nothing to them.
class GxResourceLifeTest : public GxGraphicsTest {};

// A managed texture with known contents, plus a render target and a depth surface bound and
// cleared to white, all go through one device reset.
TEST_F(GxResourceLifeTest, ContextRecreationRebuildsEveryResource)
{
    GxTexture managed;
    GxTexture target;
    GxSurface depth;
    ASSERT_TRUE(managed.CreateTexture(u"managed", 4, 4, kGxFmtA4R4G4B4, 1));
    managed.Fill(Argb(255, 0x22, 0x44, 0x66));
    ASSERT_TRUE(target.CreateRenderTarget(u"target", 8, 8, 0));
    ASSERT_TRUE(depth.CreateDepthStencil(u"depth", 8, 8, 0));
    // Bound together with the depth surface, so the rebuild has to restore both the binding and
    // the depth buffer.
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &target, &depth, nullptr));
    ClearTo(Argb(255, 255, 255, 255));
    const unsigned before = managed.GetGLTexture();

    ASSERT_TRUE(GxGraphics::ResetDevice(true, 0, 0));
    EXPECT_NE(managed.GetGLTexture(), 0u);
    EXPECT_NE(depth.GetDepthBuffer(), 0u);
    (void)before;
    // Still bound after the rebuild, and empty as a fresh target is.
    EXPECT_EQ(GxGraphics::GetRenderTargetDepth(0), 1u);
    // The white clear is gone after the rebuild: the target comes back with zeroed contents.
    EXPECT_EQ(ReadPixel(1, 1), 0u);
    GxGraphics::PopRenderTarget(0);

    ClearTo(Argb(255, 0, 0, 0));
    GxSpriteTransform at;
    // The managed texture still draws the colour it was filled with before the reset, so its
    // contents were restored.
    DrawSprite(&managed, at, {0, 0, 4, 4}, 0, 0, 0xFFFFFFFF, 0, 1);
    EXPECT_EQ(ReadPixel(2, 2), Argb(255, 0x22, 0x44, 0x66));
    EXPECT_EQ(GxGraphics::GetResourceManage()->GetCount(), 4u);  // three here and the swap chain
}

// "Kept.PNG" shows up lower-cased and tagged with its type in one single warning. The released
// texture drops to OBJTYPE_NONE and is not reported.
TEST_F(GxResourceLifeTest, UnreleasedResourceIsReportedOnceAtShutdown)
{
    GxTexture kept;
    GxTexture released;
    ASSERT_TRUE(kept.CreateTexture(u"Kept.PNG", 4, 4, 0, 1));
    ASSERT_TRUE(released.CreateTexture(u"gone", 4, 4, 0, 1));
    released.Release();
    EXPECT_EQ(released.GetType(), OBJTYPE_NONE);
    GxGraphics::Shutdown();
    size_t reports = 0;
    for (const auto& entry : m_Log.m_Texts)
        if (entry.text.find(u"Warning/未解放のまま終了したリソースがあります") != std::u16string::npos) {
            ++reports;
            EXPECT_NE(entry.text.find(u"[OBJTYPE_TEXTURE:kept.png]"), std::u16string::npos);
        }
    EXPECT_EQ(reports, 1u);
    kept.Release();  // after shutdown: no registry, no failure
    EXPECT_EQ(kept.GetRefCount(), 0u);
    // Shutdown above took the device down; it is brought back up for the fixture's remaining
    // steps.
    ASSERT_TRUE(GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr));
}

// "NAME" finds the texture already made as "Name": the same pointer comes back with a reference
// count of 2, and the 16 x 16 size is ignored. One release by name and one by pointer empty the
// factory. A third release fails and logs a warning. A file that fails to load adds no entry.
TEST_F(GxResourceLifeTest, FactorySharesByNameIgnoringCase)
{
    GxTextureFactory& factory = m_Graphics.GetTextureFactory();
    GxTexture* first = factory.Create(u"Name", kGxTextureEmpty, 8, 8, 1, 0, true);
    GxTexture* second = factory.Create(u"NAME", kGxTextureEmpty, 16, 16, 1, 0, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 2u);
    EXPECT_EQ(factory.Find(u"name"), first);
    EXPECT_EQ(factory.GetCount(), 1);
    EXPECT_TRUE(factory.Release(u"name"));
    EXPECT_TRUE(factory.Release(first));
    EXPECT_EQ(factory.GetCount(), 0);
    EXPECT_FALSE(factory.Release(u"name"));
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxTextureFactory You tried to release the texture does not exist(name)"));
    EXPECT_EQ(factory.Create(u"missing.png", kGxTextureFromFile, 0, 0, 1, 0, true), nullptr);
    EXPECT_EQ(factory.GetCount(), 0);
}

// The factory reports its own leftover with a count and empties itself. The registry's leak
// warning does not appear, so the factory released the texture before the registry checked.
TEST_F(GxResourceLifeTest, ShutdownWarnsAboutFactoryLeftovers)
{
    ASSERT_NE(m_Graphics.GetTextureFactory().Create(u"left", kGxTextureRenderTarget, 8, 8, 1, 0, true), nullptr);
    GxGraphics::Shutdown();
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxTextureFactory is not Released(count=1)"));
    EXPECT_FALSE(m_Log.Contains(u"未解放のまま終了したリソースがあります"));
    EXPECT_EQ(m_Graphics.GetTextureFactory().GetCount(), 0);
    ASSERT_TRUE(GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr));
}
