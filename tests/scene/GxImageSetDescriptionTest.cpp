// The image-set description: cuts, options and the author-facing faults.
#include <gtest/gtest.h>

#include "base/GxString.h"
#include "scene/GxNcImageSetDescription.h"

// Feeds GxNcParseImageSetDescription one text that uses every cut kind and option and checks the
// records it yields. It then runs a table of faulty texts, each of which must fail with an error
// that names the offending line. Success fills the images vector; failure returns false and puts
// the message in error.
TEST(GxImageSetDescriptionTest, ReadsEveryKindOfCut)
{
    std::vector<GxNcSourceImage> images;
    std::string error;
    // The text opens with a UTF-8 byte order mark, a comment line ending in CRLF, a blank line and
    // a trailing comment after numbers. The parser must skip all of them.
    ASSERT_TRUE(GxNcParseImageSetDescription("\xEF\xBB\xBF# buttons\r\n"
                                             "BG.png\n"
                                             "\n"
                                             "btn_Start.png grid 3 2   # on, off, hover\n"
                                             "face.png rect 0 0 16 8 rect 4 8 2 2 notrim\n"
                                             "chara.png whole pivot 10.5 -3\n",
                                             images, error))
        << error;
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0].fileName, u"BG.png");
    EXPECT_EQ(images[0].cut, GxNcCutKind::Whole);
    EXPECT_EQ(images[0].line, 2);
    EXPECT_EQ(images[1].cut, GxNcCutKind::Grid);
    EXPECT_EQ(images[1].columns, 3);
    EXPECT_EQ(images[1].rows, 2);
    // Trim stays on unless notrim is given, as it is for face.png.
    EXPECT_TRUE(images[1].trim);
    EXPECT_EQ(images[2].cut, GxNcCutKind::Rects);
    // Two rect words on one line gather into one Rects record, kept in order.
    ASSERT_EQ(images[2].rects.size(), 2u);
    EXPECT_EQ(images[2].rects[1].left, 4);
    EXPECT_EQ(images[2].rects[1].height, 2);
    EXPECT_FALSE(images[2].trim);
    EXPECT_TRUE(images[3].hasPivot);
    EXPECT_FLOAT_EQ(images[3].pivotX, 10.5f);
    EXPECT_FLOAT_EQ(images[3].pivotY, -3.0f);
}

TEST(GxImageSetDescriptionTest, FaultsNameTheLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"a.png grid 3\n", "line 1: grid needs 2 numbers"},
        {"a.png\nb.png grid 0 2\n", "line 2: grid needs positive columns and rows"},
        {"a.png rect 0 0 -4 4\n", "line 1: rect needs a positive width and height"},
        {"a.png rect 0 0 x 4\n", "line 1: rect needs 4 numbers"},
        {"a.png grid 2 2 rect 0 0 1 1\n", "line 1: rect cannot be combined with grid"},
        {"a.png rect 0 0 1 1 grid 2 2\n", "line 1: grid cannot be combined with rect or another grid"},
        {"a.png shrink\n", "line 1: unknown word \"shrink\""},
        {"a.png\n\nA.PNG grid 1 1\n", "line 3: picture \"A.PNG\" is listed twice"},
        {"# nothing\n", "no pictures listed"},
    };
    // The duplicate case matches names regardless of case and still counts the blank line. A text
    // that lists no pictures gives an error without a line number.
    for (const auto& c : cases) {
        std::vector<GxNcSourceImage> images;
        std::string error;
        EXPECT_FALSE(GxNcParseImageSetDescription(c.text, images, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
