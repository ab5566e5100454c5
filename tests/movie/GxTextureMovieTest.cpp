// The movie texture: pictures land upright in the back texture, in the
// texture's own pixel format, and become the front; a device rebuild brings
// both textures back in the clear colour.
#include <vector>

#include "GxMovieTestSupport.h"
#include "gfx/GxD3DResourceManage.h"
#include "gfx/GxPixelFormat.h"
#include "movie/GxMovie.h"

namespace {

class GxTextureMovieTest : public GxMovieTest {};

// Opaque ARGB words. The decoded pictures are compared with ColorNear and a tolerance, because
// MPEG-1 coding is lossy.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

}  // namespace

TEST_F(GxTextureMovieTest, TheFirstPictureOfAMovieIsUpright)
{
    // The top 120 rows are red and the bottom 120 are blue, so a picture written upside down would
    // swap the colours the checks below expect.
    ASSERT_TRUE(MakeMovie("updown.mpg", "color=c=red:s=320x240:r=30:d=0.5,drawbox=x=0:y=120:w=320:h=120:c=blue:t=fill",
                          "", {"-c:v", "mpeg1video", "-q:v", "1", "-f", "mpeg"}));
    // The green clear colour appears in neither half of the picture, so storage the picture never
    // touched can be told apart.
    ASSERT_TRUE(m_Texture.Create(u"movie", 320, 240, 0, 0xFF00FF00, true));
    EXPECT_EQ(FrontPixels(m_Texture)[0], 0xFF00FF00u) << "a new texture holds its clear colour";
    ASSERT_TRUE(MovieOpen(0, u"updown.mpg", &m_Texture, false));
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    Step();
    // The first picture goes into back texture 1, which then becomes the front; texture 0 is still
    // unwritten.
    EXPECT_EQ(m_Texture.GetFrontIndex(), 1);
    EXPECT_TRUE(m_Texture.IsWritten(1));
    EXPECT_FALSE(m_Texture.IsWritten(0));
    const std::vector<uint32_t> pixels = FrontPixels(m_Texture);
    const int pitch = m_Texture.GetWidth();
    // Each probe lies well inside its half, away from the edge at row 120 where the coding blurs
    // the colours.
    EXPECT_TRUE(ColorNear(pixels[10 * pitch + 160], kRed, 12));
    EXPECT_TRUE(ColorNear(pixels[110 * pitch + 5], kRed, 12));
    EXPECT_TRUE(ColorNear(pixels[130 * pitch + 315], kBlue, 12));
    EXPECT_TRUE(ColorNear(pixels[230 * pitch + 160], kBlue, 12));
    // Outside the picture the storage keeps the clear colour.
    EXPECT_EQ(pixels[250 * pitch + 400], 0xFF00FF00u);
}

TEST_F(GxTextureMovieTest, PicturesAreWrittenInTheTexturesFormatAndFlipped)
{
    // Eight words make the 4 × 2 picture, so its pitch is 4 × 4 = 16 bytes.
    const std::vector<uint32_t> picture = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080,
                                           0xFF123456, 0xFFFFFFFF, 0xFF000000, 0xFFF0E0D0};
    for (uint32_t format : {kGxFmtA8R8G8B8, kGxFmtX8R8G8B8, kGxFmtA1R5G5B5, kGxFmtA4R4G4B4, kGxFmtX4R4G4B4}) {
        SCOPED_TRACE(format);
        GxTextureMovie texture;
        ASSERT_TRUE(texture.Create(u"formats", 4, 2, format, 0, false));
        // A refused write must not swap the textures, so the three writes below still start from
        // front 0.
        EXPECT_FALSE(texture.WriteFrame(nullptr, 4, 2, 16)) << "a null picture is refused";
        for (int write = 1; write <= 3; ++write) {
            ASSERT_TRUE(texture.WriteFrame(picture.data(), 4, 2, 16));
            // Each write swaps front and back: after writes 1, 2 and 3 the front is 1, 0, 1.
            EXPECT_EQ(texture.GetFrontIndex(), write % 2);
        }
        const std::vector<uint32_t> pixels = FrontPixels(texture);
        for (int i = 0; i < 8; ++i) {
            uint8_t stored[4] = {};
            // The expected pixel takes the same round trip through the format. For 5- and 4-bit
            // formats the picture is compared with its reduced colour, not the original word.
            GxWritePixelArgb(format, stored, picture[i]);
            EXPECT_EQ(pixels[(i / 4) * texture.GetWidth() + i % 4], GxReadPixelArgb(format, stored)) << i;
        }
    }
}

TEST_F(GxTextureMovieTest, ADeviceRebuildBringsBothTexturesBackInTheClearColour)
{
    ASSERT_TRUE(m_Texture.Create(u"movie", 100, 50, kGxFmtA8R8G8B8, 0xFF112233, true));
    const std::vector<uint32_t> picture(100 * 50, 0xFFFFFFFF);
    // A pitch of 400 bytes is 100 pixels × 4 bytes.
    ASSERT_TRUE(m_Texture.WriteFrame(picture.data(), 100, 50, 400));
    GxD3DResourceManage* registry = GxD3DResourceManage::GetInstance();
    ASSERT_NE(registry, nullptr);
    // Losing the device drops the GL texture to 0. The reset builds it again in the clear colour,
    // not with the last picture written.
    registry->OnLostDevice();
    EXPECT_EQ(m_Texture.GetGLTexture(), 0u);
    registry->OnResetDevice();
    ASSERT_NE(m_Texture.GetGLTexture(), 0u);
    EXPECT_EQ(FrontPixels(m_Texture)[0], 0xFF112233u);
    // After a rebuild, writing works again and the new picture reaches the front.
    ASSERT_TRUE(m_Texture.WriteFrame(picture.data(), 100, 50, 400));
    EXPECT_EQ(FrontPixels(m_Texture)[0], 0xFFFFFFFFu);
    m_Texture.Release();
    EXPECT_EQ(m_Texture.GetType(), OBJTYPE_NONE);
    EXPECT_EQ(m_Texture.GetGLTexture(), 0u);
}
