// gisbuild end to end: a folder of PNG pictures becomes a set that the
// engine's loader reads in either form and draws pixel for pixel like the
// source; faults leave the previous set in place.
#include <sstream>

#include "GxGisBuildCommands.h"
#include "GxImageSetPictures.h"
#include "GxSceneGraphicsTest.h"
#include "base/GxString.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxTextureFactory.h"
#include "scene/GxNcPatternDraw.h"

namespace {

// The opaque colour cleared before each draw. Every pixel a pattern does not cover with a fully
// opaque texel must keep it.
constexpr uint32_t kBackground = 0xFF203040;
// The blend mode passed to DrawPattern for every pattern draw.
constexpr int kBlendAlpha = 2;

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool in-process with both output streams captured, then returns the exit status and the
// text written to each stream.
ToolResult RunTool(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = GxGisBuildRun(args, out, err);
    return {status, out.str(), err.str()};
}

// Sets only the translation row. The other entries are those of a default-constructed GxMatrix.
GxMatrix Translation(float x, float y)
{
    GxMatrix m;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

struct SourcePicture {
    const char* file;
    GxImage picture;
};

}  // namespace

class GxImageSetBuildToolTest : public GxSceneGraphicsTest {
protected:
    // The pictures under "src/" with mixed-case names, cut by `description`.
    void WriteSources(const std::string& description)
    {
        for (const SourcePicture& source : m_Sources) {
            std::vector<uint8_t> png;
            ASSERT_TRUE(EncodePng(source.picture.pixels.data(), source.picture.width, source.picture.height, png));
            WriteFile(std::string("src/") + source.file, std::string(png.begin(), png.end()));
        }
        WriteFile("src/imageset.txt", description);
    }

    // Draws every pattern of `file` alone at (3, 2) and compares the whole
    // pattern rectangle and a ring around it with the source picture.
    void ExpectPatternsDrawLikeSource(GxNcCrammedImageSet* set, const std::u16string& name, const GxImage& source)
    {
        // Origin images are looked up by their lower-cased names.
        const GxNcOriginImage* origin = FindOriginImage(set, name);
        ASSERT_NE(origin, nullptr) << GxUtf16ToUtf8(name);
        for (size_t i = 0; i < origin->patterns.size(); ++i) {
            const GxNcPattern& p = origin->patterns[i];
            ClearTo(kBackground);
            ASSERT_TRUE(GxGraphics::BeginScene());
            DrawPattern(Translation(3, 2), origin, static_cast<int>(i), 1.0f, GxFColor{1, 1, 1, 1},
                        GxFColor{0, 0, 0, 0}, kBlendAlpha);
            ASSERT_TRUE(GxGraphics::EndScene());
            const std::vector<uint32_t> pixels = Read(GxRect{0, 0, kWidth, kHeight});
            // Scans from one pixel left and above to one pixel right and below the pattern drawn
            // at (3, 2). A pattern that bleeds its padding or lands one pixel off therefore shows
            // up in the ring.
            for (int y = 1; y < 2 + p.m_Height + 1; ++y) {
                for (int x = 2; x < 3 + p.m_Width + 1; ++x) {
                    const int px = x - 3;
                    const int py = y - 2;
                    const bool inside = px >= 0 && py >= 0 && px < p.m_Width && py < p.m_Height;
                    // Ring positions count as a transparent texel.
                    const uint32_t texel = inside ? source.At(p.m_Left + px, p.m_Top + py) : 0;
                    // Only fully opaque texels are expected on screen unchanged. Every other
                    // position must still show the background.
                    const uint32_t expected = (texel >> 24) == 0xFF ? texel : kBackground;
                    ASSERT_EQ(pixels[static_cast<size_t>(y) * kWidth + x], expected)
                        << GxUtf16ToUtf8(name) << " pattern " << i << " at " << px << "," << py;
                }
            }
        }
    }

    std::vector<SourcePicture> m_Sources = {
        {"BG_Small.png", GxTestPicture(40, 40, 0, 1)},
        {"bg_second.png", GxTestPicture(40, 40, 4, 5)},
        {"btn_start.png", GxTestPicture(36, 20, 2, 2)},
        {"face.png", GxTestPicture(20, 16, 3, 3)},
    };
};

TEST_F(GxImageSetBuildToolTest, BuiltPatternsDrawLikeTheirSource)
{
    // Four pictures, two of them 40 x 40 backgrounds. The description lists them in a different
    // order from m_Sources.
    WriteSources("BG_Small.png\nbtn_start.png grid 3 2\nface.png rect 0 0 10 10 rect 6 4 14 12\nbg_second.png\n");
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text form" : "binary form");
        std::vector<std::string> args = {"--max-size", "64", "src", "sets/UI_Test.gis"};
        // --text must come first. The first byte of the written set, T or B, shows which form was
        // built.
        if (text) args.insert(args.begin(), "--text");
        const ToolResult built = RunTool(args);
        ASSERT_EQ(built.status, 0) << built.err;
        EXPECT_EQ(ReadFile("sets/UI_Test.gis")[0], text ? 'T' : 'B');
        GxNcCrammedImageSet* set = Scene().ImageSets().GetCrammedImageSet(u"sets/UI_Test.gis", true);
        ASSERT_NE(set, nullptr);
        // A 40 x 40 background padded by 1 on each side takes 42 x 42. Two of them cannot share a
        // 64 x 64 atlas in either direction.
        ASSERT_GE(set->GetCrammedImages().size(), 2u);  // one 64 x 64 atlas cannot hold both backgrounds
        for (const GxNcCrammedImage& atlas : set->GetCrammedImages()) ASSERT_NE(atlas.texture, nullptr);
        ExpectPatternsDrawLikeSource(set, u"bg_small.png", m_Sources[0].picture);
        ExpectPatternsDrawLikeSource(set, u"btn_start.png", m_Sources[2].picture);
        ExpectPatternsDrawLikeSource(set, u"face.png", m_Sources[3].picture);
        ExpectPatternsDrawLikeSource(set, u"bg_second.png", m_Sources[1].picture);
        // The set is released after each form, so that no textures remain at the end.
        Scene().ImageSets().ReleaseObject(set);
    }
    EXPECT_EQ(GxGetTextureFactory()->GetCount(), 0);
}

TEST_F(GxImageSetBuildToolTest, BothFormsLoadTheSame)
{
    // BG_Small gets an explicit pivot, so that the pivot is carried through both forms.
    WriteSources("BG_Small.png pivot 0.25 7\nbtn_start.png grid 3 2\nface.png rect 0 0 10 10 rect 6 4 14 12\n");
    // The same sources are built in economy mode once in each form. The atlas PNGs must come out
    // byte for byte equal.
    ASSERT_EQ(RunTool({"--economy", "src", "bin/ui.gis"}).status, 0);
    ASSERT_EQ(RunTool({"--economy", "--text", "src", "text/ui.gis"}).status, 0);
    EXPECT_EQ(ReadFile("bin/ui_00.png"), ReadFile("text/ui_00.png"));
    GxNcCrammedImageSetFactory& factory = Scene().ImageSets();
    const GxNcCrammedImageSet* bin = factory.GetCrammedImageSet(u"bin/ui.gis", false);
    const GxNcCrammedImageSet* text = factory.GetCrammedImageSet(u"text/ui.gis", false);
    ASSERT_TRUE(bin && text);
    EXPECT_TRUE(bin->IsEconomyMode() && text->IsEconomyMode());
    ASSERT_EQ(bin->GetCrammedImages().size(), text->GetCrammedImages().size());
    for (size_t i = 0; i < bin->GetCrammedImages().size(); ++i) {
        const GxNcCrammedImage& a = bin->GetCrammedImages()[i];
        const GxNcCrammedImage& b = text->GetCrammedImages()[i];
        EXPECT_EQ(a.m_FileName, b.m_FileName);
        EXPECT_EQ(std::tie(a.m_ImageWidth, a.m_ImageHeight, a.m_Count),
                  std::tie(b.m_ImageWidth, b.m_ImageHeight, b.m_Count));
    }
    ASSERT_EQ(bin->GetOriginImages().size(), 3u);
    ASSERT_EQ(text->GetOriginImages().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const GxNcOriginImage& a = bin->GetOriginImages()[i];
        const GxNcOriginImage& b = text->GetOriginImages()[i];
        EXPECT_EQ(a.m_FileName, b.m_FileName);
        EXPECT_EQ(a.m_ImageWidth, b.m_ImageWidth);
        ASSERT_EQ(a.patterns.size(), b.patterns.size());
        for (size_t j = 0; j < a.patterns.size(); ++j) {
            const GxNcPattern& p = a.patterns[j];
            const GxNcPattern& q = b.patterns[j];
            EXPECT_EQ(std::tie(p.m_Left, p.m_Top, p.m_Width, p.m_Height, p.m_CrammedImageIndex, p.m_CrammedOffsetLeft,
                               p.m_CrammedOffsetTop, p.m_CrammedLeft, p.m_CrammedTop, p.m_CrammedWidth,
                               p.m_CrammedHeight, p.m_CenterPosX, p.m_CenterPosY, p.m_NoCutoffFlag),
                      std::tie(q.m_Left, q.m_Top, q.m_Width, q.m_Height, q.m_CrammedImageIndex, q.m_CrammedOffsetLeft,
                               q.m_CrammedOffsetTop, q.m_CrammedLeft, q.m_CrammedTop, q.m_CrammedWidth,
                               q.m_CrammedHeight, q.m_CenterPosX, q.m_CenterPosY, q.m_NoCutoffFlag));
            // The text form keeps six decimals.
            EXPECT_NEAR(p.m_CrammedRawUV.left, q.m_CrammedRawUV.left, 1e-6);
            // Both the left and the bottom UV edges are compared within that tolerance.
            EXPECT_NEAR(p.m_CrammedRawUV.bottom, q.m_CrammedRawUV.bottom, 1e-6);
            EXPECT_NE(p.atlas, nullptr);
        }
    }
    // The pivot x given in the description reaches the first pattern of BG_Small.
    EXPECT_EQ(bin->GetOriginImages()[0].patterns[0].m_CenterPosX, 0.25f);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(GxImageSetBuildToolTest, ListShowsImagesAndPatterns)
{
    // Two small pictures replace the defaults to keep the listing short.
    m_Sources = {{"Tiny.png", GxTestPicture(6, 4, 0, 0)}, {"duo.png", GxTestPicture(8, 4, 1, 0)}};
    WriteSources("Tiny.png\nduo.png grid 2 1\n");
    ASSERT_EQ(RunTool({"src", "list.gis"}).status, 0);
    const ToolResult listed = RunTool({"--list", "list.gis"});
    EXPECT_EQ(listed.status, 0);
    // Padding 1 puts tiny.png at 1,1 and starts the next column at 1+6+1+1 = 9. Duo's cells trim
    // to 3 x 2, stacked at 9,1 and then 9,1+2+1+1 = 5. That fits a 16 x 8 atlas, and the pivot is
    // half the untrimmed cell.
    EXPECT_EQ(listed.out,
              "economy mode: off\n"
              "atlases: 1\n"
              "  atlas 0: list_00.png 16x8, 3 patterns\n"
              "images: 2\n"
              "  tiny.png 6x4, 1 patterns\n"
              "    pattern 0: 0,0 6x4 atlas 0 at 1,1 6x4 offset 0,0 pivot 3,2\n"
              "  duo.png 8x4, 2 patterns\n"
              "    pattern 0: 0,0 4x4 atlas 0 at 9,1 3x2 offset 1,1 pivot 2,2\n"
              "    pattern 1: 4,0 4x4 atlas 0 at 9,5 3x2 offset 0,1 pivot 2,2\n");
    // A missing set gives status 1 and a message naming the file.
    const ToolResult missing = RunTool({"--list", "absent.gis"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "gisbuild: absent.gis: no such file\n");
}

TEST_F(GxImageSetBuildToolTest, FaultsLeaveThePreviousSetInPlace)
{
    WriteSources("BG_Small.png\n");
    // The baseline set and atlas are saved, so every failing case can check they stay byte for
    // byte as they were.
    ASSERT_EQ(RunTool({"src", "keep.gis"}).status, 0);
    const std::string set = ReadFile("keep.gis");
    const std::string atlas = ReadFile("keep_00.png");
    // Description and picture faults give status 1, and usage faults give status 2. Each message
    // is matched only as a prefix.
    const struct {
        std::vector<std::string> args;
        const char* description;
        int status;
        const char* error;
    } cases[] = {
        {{"src", "keep.gis"}, "face.png\nlost.png grid 2 2\n", 1,
         "gisbuild: line 2: picture \"lost.png\" is missing ("},
        {{"src", "keep.gis"}, "face.png rect 10 10 11 4\n", 1,
         "gisbuild: line 1: picture \"face.png\": rect 10 10 11 4 lies outside its 20 x 16 pixels\n"},
        {{"--max-size", "32", "src", "keep.gis"}, "BG_Small.png\n", 1,
         "gisbuild: line 1: picture \"BG_Small.png\": a pattern of 40 x 40 pixels with padding 1 does not fit the "
         "largest atlas (32 x 32)\n"},
        {{"src", "keep.gis"}, "face.png grid\n", 1, "gisbuild: src/imageset.txt line 1: grid needs 2 numbers\n"},
        {{"--max-size", "100", "src", "keep.gis"}, "face.png\n", 2, "gisbuild: --max-size needs a power of two"},
        {{"src"}, "face.png\n", 2, "gisbuild: needs SOURCE_FOLDER and OUT.gis\n"},
    };
    for (const auto& c : cases) {
        WriteFile("src/imageset.txt", c.description);
        const ToolResult result = RunTool(c.args);
        EXPECT_EQ(result.status, c.status) << c.description;
        // rfind from position 0 works as a starts-with test. This lets the missing-picture case
        // leave whatever follows "(" unchecked.
        EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << result.err;
        EXPECT_EQ(ReadFile("keep.gis"), set);
        EXPECT_EQ(ReadFile("keep_00.png"), atlas);
    }
}
