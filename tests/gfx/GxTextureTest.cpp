// Textures on the device: storage sizes and texture coordinates, formats as
// drawn, pixel operations, copies, render targets and their stacks, files.
#include <cstring>

#include "GxGfxTestSupport.h"
#include "base/GxString.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGraphicsSetting.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxSurface.h"
#include "gfx/GxTexture.h"

// Fixture for the texture tests; besides the helpers below, the tests use m_Graphics, m_Log,
// ClearTo, Read, ReadPixel and WriteFile from the graphics test base.
class GxTextureTest : public GxGraphicsTest {
protected:
    // Draws the whole storage of `texture` 1:1 at (x, y) without blending.
    void Blit(const GxTexture& texture, float x, float y, int mode = 1)
    {
        GxSpriteTransform at;
        at.x = x;
        at.y = y;
        // The source rectangle is the storage size from GetWidth and GetHeight, not the image
        // size, so padding columns of a non-power-of-two image would be drawn too. The tests
        // compare drawn pixels exactly with texels, so the white colour argument must leave them
        // unchanged.
        DrawSprite(&texture, at, {0, 0, texture.GetWidth(), texture.GetHeight()}, 0, 0, 0xFFFFFFFF, 0, mode);
    }

    // A managed texture whose pixel (x, y) is Pattern(x, y).
    static uint32_t Pattern(int x, int y) { return Argb(255, x * 30, y * 30, (x + y) * 10); }
    // An ASSERT_TRUE inside this void helper only returns from the helper. The failure is still
    // recorded, but the calling test keeps running.
    void MakePattern(GxTexture& texture, int size)
    {
        // 32-bit ARGB storage, so each pixel takes the 4 bytes the copy loop steps by. The only
        // size passed is 8, a power of two, so storage and image match.
        ASSERT_TRUE(texture.CreateTexture(u"pattern", size, size, kGxFmtA8R8G8B8, 1));
        GxTexture::LockedRect locked;
        ASSERT_TRUE(texture.LockRect(nullptr, locked, false));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                std::memcpy(locked.bits + y * locked.pitch + x * 4, &(const uint32_t&)Pattern(x, y), 4);
        // The texture stays locked until this call; a second LockRect on a locked texture fails,
        // as ScrollFillRectAndLocking shows.
        ASSERT_TRUE(texture.UnlockRect());
    }

    // Writes under the bare name, which CreateFromFile later opens by that same name.
    void WritePng(const std::string& name, const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height)
    {
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(pixels.data(), width, height, png));
        WriteFile(name, std::string(png.begin(), png.end()));
    }
};

TEST_F(GxTextureTest, StorageIsPowerOfTwoAndCoordinatesDivideByIt)
{
    GxTexture texture;
    // Each side is raised to the next power of two: 300 to 512 and 200 to 256. Format 0 counts 4
    // bytes per pixel, as the memory size below shows.
    ASSERT_TRUE(texture.CreateTexture(u"T", 300, 200, 0, 1));
    EXPECT_EQ(texture.GetWidth(), 512);
    EXPECT_EQ(texture.GetHeight(), 256);
    EXPECT_EQ(texture.GetImageWidth(), 300);
    // Coordinates divide by the storage size: 300 / 512 = 0.5859375 and 200 / 256 = 0.78125.
    EXPECT_FLOAT_EQ(texture.GetU(300), 0.5859375f);
    EXPECT_FLOAT_EQ(texture.GetV(200), 0.78125f);
    // The stored name is lower-cased.
    EXPECT_EQ(texture.GetName(), u"t");
    EXPECT_EQ(texture.GetMemorySize(), 512u * 256u * 4u);

    // With square storage forced, both sides take the larger power of two, so the height of 256
    // becomes 512.
    m_Graphics.GetSetting().ForceSquareTexture = true;
    ASSERT_TRUE(texture.CreateTexture(u"T", 300, 200, 0, 1));
    EXPECT_EQ(texture.GetHeight(), 512);
    m_Graphics.GetSetting().ForceSquareTexture = false;
    // A 1 x 1 image is already a power of two. After three CreateTexture calls on the same object
    // the count is still 1, so recreating adds no references.
    ASSERT_TRUE(texture.CreateTexture(u"one", 1, 1, 0, 1));
    EXPECT_EQ(texture.GetWidth(), 1);
    EXPECT_EQ(texture.GetHeight(), 1);
    EXPECT_EQ(texture.GetRefCount(), 1u);
}

TEST_F(GxTextureTest, SpriteSamplesTexelCentresAndFollowsPivotAndScale)
{
    GxTexture texture;
    MakePattern(texture, 8);
    ClearTo(Argb(255, 0, 0, 0));
    Blit(texture, 3, 2);
    // The rectangle is left, top, right, bottom with right and bottom exclusive, giving 8 x 8
    // pixels in row order, so sprite pixel (x, y) is at index y * 8 + x.
    const std::vector<uint32_t> pixels = Read({3, 2, 11, 10});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixels[static_cast<size_t>(y * 8 + x)], Pattern(x, y)) << x << "," << y;

    // Pivot (0.5, 0.5) and scale 2: the 4 x 2 source at (20, 20) covers (16, 18)-(24, 22).
    ClearTo(Argb(255, 0, 0, 0));
    GxSpriteTransform t;
    t.x = 20;
    t.y = 20;
    t.scaleX = t.scaleY = 2;
    t.pivotX = t.pivotY = 0.5f;
    // The source rectangle {2, 3, 6, 5} is 4 x 2 texels, and each texel becomes a 2 x 2 block.
    DrawSprite(&texture, t, {2, 3, 6, 5}, 0, 0, 0xFFFFFFFF, 0, 1);
    EXPECT_EQ(ReadPixel(16, 18), Pattern(2, 3));
    EXPECT_EQ(ReadPixel(17, 19), Pattern(2, 3));
    // (23, 21) is offset (7, 3) from (16, 18). Halved, that is texel offset (3, 1), so the source
    // texel is (5, 4).
    EXPECT_EQ(ReadPixel(23, 21), Pattern(5, 4));
    // These probes sit just outside the left, right and bottom edges, showing that the right and
    // bottom edges are exclusive.
    EXPECT_EQ(ReadPixel(15, 18), Argb(255, 0, 0, 0));
    EXPECT_EQ(ReadPixel(24, 21), Argb(255, 0, 0, 0));
    EXPECT_EQ(ReadPixel(23, 22), Argb(255, 0, 0, 0));
}

TEST_F(GxTextureTest, RotationTurnsAboutThePivot)
{
    GxTexture texture;
    MakePattern(texture, 8);
    ClearTo(Argb(255, 0, 0, 0));
    GxSpriteTransform t;
    t.x = 20;
    t.y = 20;
    t.pivotX = t.pivotY = 0.5f;
    t.rotZ = 3.14159265f / 2;  // a quarter turn: source (x, y) lands at (-y, x) about the pivot
    // Unrotated, the 8 x 8 sprite centred on (20, 20) would cover 16..24 in both axes.
    DrawSprite(&texture, t, {0, 0, 8, 8}, 0, 0, 0xFFFFFFFF, 0, 1);
    // Source texel (0, 0) spans (-4..-3, -4..-3) from the pivot; rotated it spans x 3..4, y -4..-3.
    EXPECT_EQ(ReadPixel(23, 16), Pattern(0, 0));
    // Texel (0, 7) spans x -4..-3, y 3..4 about the pivot. The turn to (-y, x) sends it to x
    // -4..-3, y -4..-3, which is pixel (16, 16).
    EXPECT_EQ(ReadPixel(16, 16), Pattern(0, 7));
    // Texel (7, 7) spans 3..4 in both axes. Rotated, it spans x -4..-3, y 3..4, which is pixel
    // (16, 23).
    EXPECT_EQ(ReadPixel(16, 23), Pattern(7, 7));
}

TEST_F(GxTextureTest, EveryFormatDrawsItsQuantisedColour)
{
    // Four-bit channels keep the high nibble and repeat it, so 0x12 becomes 0x11. Five-bit
    // channels keep the top five bits and append their top three, so blue 0x80 (16) becomes 0x84.
    // X formats give alpha 255 whatever the fill's alpha.
    struct Case {
        uint32_t format;
        uint32_t fill;
        uint32_t drawn;
    } cases[] = {
        {kGxFmtA8R8G8B8, Argb(255, 18, 52, 86), Argb(255, 18, 52, 86)},
        {kGxFmtX8R8G8B8, Argb(0, 18, 52, 86), Argb(255, 18, 52, 86)},
        {kGxFmtA4R4G4B4, Argb(0xFF, 0x12, 0x34, 0x56), Argb(0xFF, 0x11, 0x33, 0x55)},
        {kGxFmtX4R4G4B4, Argb(0x00, 0x9A, 0xBC, 0xDE), Argb(0xFF, 0x99, 0xBB, 0xDD)},
        {kGxFmtA1R5G5B5, Argb(0xFF, 0xFF, 0x08, 0x80), Argb(0xFF, 0xFF, 0x08, 0x84)},
    };
    for (const Case& c : cases) {
        GxTexture texture;
        ASSERT_TRUE(texture.CreateTexture(u"f", 4, 4, c.format, 1)) << c.format;
        texture.Fill(c.fill);
        ClearTo(Argb(255, 0, 0, 0));
        Blit(texture, 0, 0);
        // With tolerance 0 the screen must hold exactly the quantised colour.
        EXPECT_TRUE(ColorNear(ReadPixel(1, 1), c.drawn, 0)) << "format " << c.format;
        // GetPixel reads back the stored, already quantised value rather than the fill.
        EXPECT_EQ(texture.GetPixel(2, 2), c.drawn | (c.format == kGxFmtX8R8G8B8 || c.format == kGxFmtX4R4G4B4 ? 0xFF000000u : 0));
    }
}

TEST_F(GxTextureTest, CompressedFormatsComeFromPictures)
{
    std::vector<uint32_t> pixels(8 * 8);
    // The first 32 pixels are rows 0..3, so red covers the top half and blue the bottom. The split
    // lies on a 4 x 4 DXT block boundary, so each block holds one colour.
    for (int i = 0; i < 64; ++i) pixels[static_cast<size_t>(i)] = i < 32 ? Argb(255, 255, 0, 0) : Argb(255, 0, 0, 255);
    WritePng("two.png", pixels, 8, 8);
    for (uint32_t format : {kGxFmtDXT1, kGxFmtDXT3, kGxFmtDXT5}) {
        GxTexture texture;
        ASSERT_TRUE(texture.CreateFromFile(u"two.png", format, 1, 0, true)) << format;
        EXPECT_EQ(texture.GetFormat(), format);
        // GetMemorySize reports 0 for these compressed textures.
        EXPECT_EQ(texture.GetMemorySize(), 0u);
        ClearTo(Argb(255, 0, 0, 0));
        Blit(texture, 0, 0);
        // (2, 1) is in the red half and (5, 6) in the blue half; tolerance 4 allows for the
        // compression's rounding.
        EXPECT_TRUE(ColorNear(ReadPixel(2, 1), Argb(255, 255, 0, 0), 4)) << format;
        EXPECT_TRUE(ColorNear(ReadPixel(5, 6), Argb(255, 0, 0, 255), 4)) << format;
    }
}

TEST_F(GxTextureTest, ScrollFillRectAndLocking)
{
    GxTexture texture;
    ASSERT_TRUE(texture.CreateTexture(u"s", 4, 16, kGxFmtA8R8G8B8, 1));
    // Row y gets red level y, so a pixel's red value names the row it came from.
    for (int y = 0; y < 16; ++y) texture.FillRect({0, y, 4, y + 1}, Argb(255, y, 0, 0));
    // A positive scroll moves content down: row 3 now holds old row 0 and row 15 holds old row 12.
    // The three uncovered top rows take the fill colour.
    texture.Scroll(3, Argb(255, 0, 0, 99));
    EXPECT_EQ(texture.GetPixel(0, 2), Argb(255, 0, 0, 99));
    EXPECT_EQ(texture.GetPixel(0, 3), Argb(255, 0, 0, 0));
    EXPECT_EQ(texture.GetPixel(0, 15), Argb(255, 12, 0, 0));
    // Scrolling up by 3 brings old row 3 (red 0) to row 0 and old row 15 (red 12) to row 12. Rows
    // 13..15 become blue 77.
    texture.Scroll(-3, Argb(255, 0, 0, 77));
    EXPECT_EQ(texture.GetPixel(0, 0), Argb(255, 0, 0, 0));
    EXPECT_EQ(texture.GetPixel(0, 12), Argb(255, 12, 0, 0));
    EXPECT_EQ(texture.GetPixel(0, 13), Argb(255, 0, 0, 77));
    // A zero scroll moves nothing and leaves the fill colour unused.
    texture.Scroll(0, Argb(255, 1, 1, 1));
    EXPECT_EQ(texture.GetPixel(0, 12), Argb(255, 12, 0, 0));

    // The rectangle is clipped to the 4 x 16 texture, so only columns 2..3 of rows 14..15 change.
    texture.FillRect({2, 14, 100, 100}, Argb(255, 5, 5, 5));
    EXPECT_EQ(texture.GetPixel(3, 15), Argb(255, 5, 5, 5));
    EXPECT_EQ(texture.GetPixel(1, 15), Argb(255, 0, 0, 77));

    GxTexture::LockedRect locked;
    ASSERT_TRUE(texture.LockRect(nullptr, locked, false));
    // The second lock fails and logs, and the first lock stays held.
    EXPECT_FALSE(texture.LockRect(nullptr, locked, false));
    EXPECT_TRUE(m_Log.Contains(u"Texture Already Locked"));
    EXPECT_TRUE(texture.UnlockRect());
    // Unlocking a texture that is not locked fails.
    EXPECT_FALSE(texture.UnlockRect());
}

TEST_F(GxTextureTest, CopyBetweenSixteenAndThirtyTwoBits)
{
    GxTexture small;
    GxTexture wide;
    ASSERT_TRUE(small.CreateTexture(u"16", 4, 4, kGxFmtA4R4G4B4, 1));
    ASSERT_TRUE(wide.CreateTexture(u"32", 8, 8, kGxFmtA8R8G8B8, 1));
    // A4R4G4B4 keeps high nibbles, so the stored channels are F, 8, 0, F.
    small.Fill(Argb(0xF0, 0x80, 0x00, 0xF0));
    wide.Fill(0);
    const GxRect part{0, 0, 2, 2};
    // The 2 x 2 part placed at (6, 7) in the 8 x 8 target keeps only columns 6..7 of row 7.
    ASSERT_TRUE(wide.CopyFrom(small, &part, 6, 7));  // clipped to one row
    // Widening repeats each nibble: 0x8 becomes 0x88 and 0xF becomes 0xFF.
    EXPECT_EQ(wide.GetPixel(6, 7), Argb(0xFF, 0x88, 0x00, 0xFF));
    EXPECT_EQ(wide.GetPixel(7, 7), Argb(0xFF, 0x88, 0x00, 0xFF));
    EXPECT_EQ(wide.GetPixel(5, 7), 0u);

    wide.Fill(Argb(0x12, 0x34, 0x56, 0x78));
    // A null rectangle takes the whole 8 x 8 source, which is larger than this 4 x 4 target, and
    // the copy still succeeds.
    ASSERT_TRUE(small.CopyFrom(wide, nullptr, 0, 0));
    // Narrowing keeps the high nibble, which then reads back repeated: 0x12 becomes 0x11.
    EXPECT_EQ(small.GetPixel(0, 0), Argb(0x11, 0x33, 0x55, 0x77));
}

TEST_F(GxTextureTest, RenderTargetsNestTwoDeepAndRestoreViewports)
{
    GxTexture a;
    GxTexture b;
    ASSERT_TRUE(a.CreateRenderTarget(u"A", 32, 32, 0));
    ASSERT_TRUE(b.CreateRenderTarget(u"B", 16, 16, 0));
    // Render targets are created in the default pool.
    EXPECT_EQ(a.GetPool(), static_cast<uint32_t>(kGxPoolDefault));
    const GxRect viewA{0, 0, 20, 20};
    ClearTo(Argb(255, 0, 0, 0));
    // A's viewport is 20 x 20. The following ClearTo reaches only that area, as pixel (25, 25)
    // staying 0 shows.
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &a, nullptr, &viewA));
    ClearTo(Argb(255, 255, 0, 0));
    // A null viewport spans the whole 16 x 16 target.
    ASSERT_TRUE(GxGraphics::PushRenderTarget(0, &b, nullptr, nullptr));
    EXPECT_EQ(GxGraphics::GetViewport().right, 16);
    ClearTo(Argb(255, 0, 255, 0));
    // Popping restores A together with its 20 x 20 viewport, not A's full size.
    ASSERT_TRUE(GxGraphics::PopRenderTarget(0));
    EXPECT_EQ(GxGraphics::GetViewport().right, 20);
    // B's 16 x 16 green square at (2, 2) covers 2..17 of A, inside the viewport, so rows and
    // columns 18..19 stay red.
    Blit(b, 2, 2);
    ASSERT_TRUE(GxGraphics::PopRenderTarget(0));
    // The last pop returns to the back buffer and its full-width viewport.
    EXPECT_EQ(GxGraphics::GetViewport().right, kWidth);
    EXPECT_EQ(GxGraphics::GetRenderTargetDepth(0), 0u);

    EXPECT_EQ(b.GetPixel(3, 3), Argb(255, 0, 255, 0));
    // A holds red inside its viewport, B's green at (2, 2), and nothing outside the viewport.
    EXPECT_EQ(a.GetPixel(0, 0), Argb(255, 255, 0, 0));
    EXPECT_EQ(a.GetPixel(5, 5), Argb(255, 0, 255, 0));
    EXPECT_EQ(a.GetPixel(17, 17), Argb(255, 0, 255, 0));
    EXPECT_EQ(a.GetPixel(19, 19), Argb(255, 255, 0, 0));
    EXPECT_EQ(a.GetPixel(25, 25), 0u);
    // Drawn onto the back buffer the target is the right way up.
    Blit(a, 10, 10);
    // Back-buffer (10, 10) shows A's (0, 0) and (12, 12) shows A's (2, 2), where B's green begins.
    EXPECT_EQ(ReadPixel(10, 10), Argb(255, 255, 0, 0));
    EXPECT_EQ(ReadPixel(12, 12), Argb(255, 0, 255, 0));
    EXPECT_TRUE(GxGraphics::Present(nullptr, nullptr, nullptr));
    EXPECT_FALSE(m_Log.Contains(u"RenderTarget Stack is't empty"));
}

TEST_F(GxTextureTest, ManagedTextureCannotBeATarget)
{
    GxTexture managed;
    ASSERT_TRUE(managed.CreateTexture(u"m", 8, 8, 0, 1));
    // A texture from CreateTexture cannot be pushed; the push fails and logs the line below.
    EXPECT_FALSE(GxGraphics::PushRenderTarget(0, &managed, nullptr, nullptr));
    EXPECT_TRUE(m_Log.Contains(u"SetRenderTarget/Can't set RenderTarget 0"));
    GxGraphics::PopRenderTarget(0);
}

TEST_F(GxTextureTest, SaveAndLoadRoundTrip)
{
    GxTexture texture;
    MakePattern(texture, 8);
    // SaveToFile takes the full path converted to UTF-16, while CreateFromFile below finds the
    // file by its bare name.
    ASSERT_TRUE(texture.SaveToFile(GxUtf8ToUtf16(Path("saved.png"))));
    GxTexture loaded;
    // An 8 x 8 picture already fills its power-of-two storage, so every pixel must survive the
    // round trip exactly.
    ASSERT_TRUE(loaded.CreateFromFile(u"saved.png", kGxFmtA8R8G8B8, 1, 0, true));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(loaded.GetPixel(x, y), Pattern(x, y));
    EXPECT_EQ(loaded.GetName(), u"saved.png");
}

TEST_F(GxTextureTest, PicturesAreStretchedOrPlacedAndColourKeyed)
{
    // A 3 x 1 picture: red, key colour, blue.
    WritePng("three.png", {Argb(255, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255)}, 3, 1);
    GxTexture placed;
    // Placed (last argument false): the 3-wide picture goes into 4-wide storage unscaled. Pixels
    // equal to the key colour become 0, and so does the unused column 3.
    ASSERT_TRUE(placed.CreateFromFile(u"three.png", kGxFmtA8R8G8B8, 1, Argb(255, 0, 255, 0), false));
    EXPECT_EQ(placed.GetWidth(), 4);
    EXPECT_EQ(placed.GetPixel(0, 0), Argb(255, 255, 0, 0));
    EXPECT_EQ(placed.GetPixel(1, 0), 0u);
    EXPECT_EQ(placed.GetPixel(3, 0), 0u);
    GxTexture stretched;
    // Stretched (true): the 3 pixels are scaled across all 4 storage columns.
    ASSERT_TRUE(stretched.CreateFromFile(u"three.png", kGxFmtA8R8G8B8, 1, 0, true));
    EXPECT_EQ(stretched.GetPixel(0, 0) >> 24, 255u);
    EXPECT_EQ(stretched.GetPixel(3, 0) & 0xFF, 255u);  // blue reaches the last storage column
}

TEST_F(GxTextureTest, MultiBlendLaysPicturesOver)
{
    WritePng("base.png", {Argb(255, 10, 20, 30), Argb(255, 10, 20, 30), Argb(0, 0, 0, 0)}, 3, 1);
    WritePng("top.png", {Argb(255, 200, 100, 50), Argb(0, 1, 2, 3), Argb(0, 9, 9, 9)}, 3, 1);
    GxTexture texture;
    // The missing picture is logged, yet creation succeeds from the others.
    ASSERT_TRUE(texture.CreateFromFileMultiBlend(u"mb", {u"base.png", u"missing.png", u"top.png"}, kGxFmtA8R8G8B8, 1));
    EXPECT_TRUE(m_Log.Contains(u"Error/Texture CreateFromFileMultiBlend Failed(Name:\"missing.png\")"));
    // Pixel 0: the opaque top covers the base. Pixel 1: the top is fully transparent, so the base
    // shows. Pixel 2: both are transparent and the result is 0, not the top's 9, 9, 9.
    EXPECT_EQ(texture.GetPixel(0, 0), Argb(255, 200, 100, 50));
    EXPECT_EQ(texture.GetPixel(1, 0), Argb(255, 10, 20, 30));
    EXPECT_EQ(texture.GetPixel(2, 0), 0u);
}

TEST_F(GxTextureTest, BadPicturesFailWithTheirName)
{
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(std::vector<uint32_t>(64, 0xFF00FF00).data(), 8, 8, png));
    // Keeps only the first 60 bytes, cutting the picture data short.
    WriteFile("cut.png", std::string(png.begin(), png.begin() + 60));
    std::string huge(png.begin(), png.end());
    // PNG stores width and height big-endian in bytes 16..19 and 20..23 of the IHDR chunk; both
    // become 0x000186A0.
    huge[16] = 0, huge[17] = 1, huge[18] = static_cast<char>(0x86), huge[19] = static_cast<char>(0xA0);  // 100000 wide
    huge[20] = 0, huge[21] = 1, huge[22] = static_cast<char>(0x86), huge[23] = static_cast<char>(0xA0);
    WriteFile("huge.png", huge);
    // Begins with bytes other than the PNG signature.
    WriteFile("fake.png", "BM this is not a png at all, but long enough");
    WriteFile("noise.jpg", std::string(200, 'x'));
    for (const char16_t* name : {u"cut.png", u"huge.png", u"fake.png", u"noise.jpg", u"absent.png"}) {
        GxTexture texture;
        // Clearing the log for each file makes the name check match only this file's message.
        m_Log.Clear();
        EXPECT_FALSE(texture.CreateFromFile(name, 0, 1, 0, true)) << GxUtf16ToUtf8(name);
        EXPECT_TRUE(m_Log.Contains(name)) << GxUtf16ToUtf8(name);
        // A failed creation leaves the texture with no object type.
        EXPECT_EQ(texture.GetType(), OBJTYPE_NONE);
    }
    // Only the last file's messages remain after the loop, so this checks the exact line logged
    // for a file that does not exist.
    EXPECT_TRUE(m_Log.Contains(u"Error/GetInfoFromFile Open error(Name:\"absent.png\")"));
}
