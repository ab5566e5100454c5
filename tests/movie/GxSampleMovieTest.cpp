// The sample game's opening movie: named by its settings, found in its movie
// folder, and played through to the end with its pictures and its sound.
#include <filesystem>
#include <string>

#include "GxMovieTestSupport.h"
#include "base/GxString.h"
#include "data/GxSystemConfig.h"
#include "movie/GxMovie.h"

namespace {

class GxSampleMovieTest : public GxMovieTest {
protected:
    // Copies a file of the sample's sources to the same place in the game folder.
    void CopyFromSample(const std::string& relativePath)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(relativePath)).parent_path());
        std::filesystem::copy_file(std::string(GX_SAMPLE_SOURCE_DIR) + "/" + relativePath, Path(relativePath));
    }
};

}  // namespace

TEST_F(GxSampleMovieTest, OpeningMoviePlaysThroughWithPicturesAndSound)
{
    CopyFromSample("system/sysconf.ini");
    GxSystemConfig config;
    ASSERT_TRUE(config.LoadSystemConfig());
    ASSERT_FALSE(config.GetOpeningMovie().empty());
    const std::u16string path =
        std::u16string(GxSystemConfig::GetFolder(GxFolderRole::Movies)) + config.GetOpeningMovie();
    CopyFromSample(GxUtf16ToUtf8(path));

    // The size the opening screen shows it at.
    ASSERT_TRUE(m_Texture.Create(u"opening", 1024, 768, kGxFmtA8R8G8B8, 0xFF000000, true));
    ASSERT_TRUE(MovieOpen(0, path, &m_Texture, true));
    EXPECT_EQ(m_Movies.GetPlayer(0)->GetVideoWidth(), 1024);
    EXPECT_EQ(m_Movies.GetPlayer(0)->GetVideoHeight(), 768);
    ASSERT_TRUE(MoviePlay(0, 0, 0));
    // The chord swells from nothing, so its first notes are quiet.
    EXPECT_GT(WaitForSound(), 0);
    // A second in, the comet's night sky has faded in: blue over red and green.
    for (int i = 0; i < 60; ++i) Step();
    const uint32_t sky = FrontPixels(m_Texture)[100 * m_Texture.GetWidth() + 100];
    EXPECT_GT(sky & 0xFF, 30u);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF);
    // A few seconds long, not a loop.
    const int steps = 60 + StepUntilStopped(60 * 20);
    EXPECT_GT(steps, 60 * 3);
    EXPECT_LT(steps, 60 * 10);
}
