// Image sets without a device: both file forms, name rules, sharing and
// release through the factory, and what bad sets leave behind.
#include "GxImageSetFiles.h"
#include "support/GxTestSupport.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcNames.h"
#include "base/GxString.h"

namespace {

// Writes small image set files into the test's game folder and reads them back through a
// GxNcCrammedImageSetFactory, with no graphics device. Requests are matched regardless of case and
// share one reference-counted set. Each release lowers the count, and at zero the factory forgets
// the set, so the next request reads the file again. The tests cover both content forms with and
// without per-pattern coordinate rectangles, patterns that fail checks, unreadable files that are
// never cached, and releases of objects the factory does not hold. TearDown releases whatever a
// test left held.
GxTestImageSet OneAtlasSet()
{
    GxTestImageSet set;
    set.atlases = {{u"atlas0.png", 8, 8}};
    GxTestPattern second;
    // The second pattern is packed 4 pixels from the left with a left offset of 1. At the default
    // width of 4 it ends exactly at the edge of the 8-pixel atlas.
    second.crammedLeft = 4;
    second.offsetLeft = 1;
    set.origins = {{u"button_on.png", {GxTestPattern{}, second}}, {u"Frame.png", {GxTestPattern{}}}};
    return set;
}

}  // namespace

class GxImageSetFactoryTest : public GxGameFolderTest {
protected:
    // Sets still held when a test ends are released here, before the base fixture's own teardown
    // runs.
    void TearDown() override
    {
        m_Factory.ReleaseAllObjects();
        GxGameFolderTest::TearDown();
    }

    GxNcCrammedImageSetFactory m_Factory;
};

TEST_F(GxImageSetFactoryTest, ExtensionAndFolderRules)
{
    struct Case {
        const char16_t* name;
        const char16_t* withGis;
        const char16_t* folder;
    };
    // Only the extension of the last path part is replaced, and it comes out lower-case. A name
    // without an extension stays as it is, and a dot in a folder name does not count as one. The
    // folder part keeps its trailing slash, backslash or colon.
    const Case cases[] = {
        {u"ui_main", u"ui_main", u""},
        {u"ui_main.png", u"ui_main.gis", u""},
        {u"ui.v2/ui_main", u"ui.v2/ui_main", u"ui.v2/"},
        {u"sys\\Face.GIS", u"sys\\Face.gis", u"sys\\"},
        {u"c:name", u"c:name", u"c:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GxNcReplaceExtension(c.name, u"gis"), c.withGis);
        EXPECT_EQ(GxNcDirectoryPart(c.name), c.folder);
    }
}

TEST_F(GxImageSetFactoryTest, RequestsOfAnyCaseShareOneSet)
{
    ASSERT_TRUE(GxWriteTestImageSet("ui_main.gis", OneAtlasSet()));
    GxNcCrammedImageSet* first = m_Factory.GetCrammedImageSet(u"UI_Main.GIS", false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_Factory.GetCrammedImageSet(u"ui_main.gis", false), first);
    EXPECT_EQ(first->GetRefCount(), 2);
    // The stored path keeps the case of the first request but takes the lower-case gis extension.
    EXPECT_EQ(first->GetFilePath(), u"UI_Main.gis");
    EXPECT_TRUE(m_Factory.IsPending(first));
    EXPECT_EQ(m_Factory.Find(u"UI_MAIN.gis"), first);

    // Releasing by name also matches regardless of case and takes the count from 2 to 1. The
    // release at 1 then removes the set from the table.
    m_Factory.ReleaseByName(u"Ui_Main.gis");
    EXPECT_EQ(first->GetRefCount(), 1);
    m_Factory.ReleaseObject(first);
    EXPECT_EQ(m_Factory.Find(u"ui_main.gis"), nullptr);
    EXPECT_FALSE(m_Factory.IsPending(first));

    // Forgotten at zero: the next request reads the file again.
    GxNcCrammedImageSet* again = m_Factory.GetCrammedImageSet(u"ui_main.gis", false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRefCount(), 1);
}

TEST_F(GxImageSetFactoryTest, NamesWithoutExtensionAreReadAsGiven)
{
    ASSERT_TRUE(GxWriteTestImageSet("ui_main", OneAtlasSet()));
    EXPECT_NE(m_Factory.GetCrammedImageSet(u"ui_main", false), nullptr);
    // ui_main.png is turned into ui_main.gis, which was never written, so the load fails and the
    // log names the changed name.
    EXPECT_EQ(m_Factory.GetCrammedImageSet(u"ui_main.png", false), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"GetCrammedImageSet:Load Failed:ui_main.gis\n"));
}

TEST_F(GxImageSetFactoryTest, BothFormsReadTheSameRecords)
{
    // Writes four files, one for each form and rawUV choice. For example, settuv.gis is text with
    // coordinates and setb.gis is binary without them.
    for (bool text : {false, true}) {
        for (bool rawUV : {true, false}) {
            GxTestImageSet written = OneAtlasSet();
            written.text = text;
            written.rawUV = rawUV;
            written.economy = true;
            const std::string name = std::string("set") + (text ? "t" : "b") + (rawUV ? "uv" : "") + ".gis";
            ASSERT_TRUE(GxWriteTestImageSet(name, written));
            GxNcCrammedImageSet* set = m_Factory.GetCrammedImageSet(GxUtf8ToUtf16(name), false);
            ASSERT_NE(set, nullptr) << "text " << text << " rawUV " << rawUV;
            EXPECT_TRUE(set->IsEconomyMode());
            ASSERT_EQ(set->GetCrammedImages().size(), 1u);
            EXPECT_EQ(set->GetCrammedImages()[0].m_FileName, u"atlas0.png");
            EXPECT_EQ(set->GetCrammedImages()[0].m_Count, 3);
            ASSERT_EQ(set->GetOriginImages().size(), 2u);
            const GxNcOriginImage* button = FindOriginImage(set, u"button_on.png");
            ASSERT_NE(button, nullptr);
            ASSERT_EQ(button->patterns.size(), 2u);
            const GxNcPattern& p = button->patterns[1];
            EXPECT_EQ(p.m_CrammedLeft, 4);
            EXPECT_EQ(p.m_CrammedOffsetLeft, 1);
            // 2.5 and 7 are the values the test writer puts into every pattern.
            EXPECT_EQ(p.m_CenterPosY, 2.5f);
            EXPECT_EQ(p.m_NoCutoffFlag, 7u);
            // A file written without coordinate rectangles reads back as an all-zero rectangle.
            EXPECT_EQ(p.m_CrammedRawUV, rawUV ? (GxFRect{0.25f, 0.5f, 0.75f, 1.0f}) : GxFRect{});
            // Each pattern points at the atlas record inside this set that its index names.
            EXPECT_EQ(p.atlas, &set->GetCrammedImages()[0]);
            // Origin images are looked up case-sensitively, unlike set names.
            EXPECT_EQ(FindOriginImage(set, u"frame.png"), nullptr);
            EXPECT_EQ(FindOriginImage(set, u"Frame.png"), &set->GetOriginImages()[1]);
            m_Factory.ReleaseObject(set);
        }
    }
    EXPECT_FALSE(m_Log.Contains(u"VALTYPE"));
}

TEST_F(GxImageSetFactoryTest, BadPatternsStayWithoutAtlas)
{
    GxTestImageSet written = OneAtlasSet();
    GxTestPattern noAtlas;
    noAtlas.crammedIndex = -1;
    GxTestPattern pastIndex;
    pastIndex.crammedIndex = 1;
    GxTestPattern outside;
    outside.crammedLeft = 6;
    GxTestPattern negative;
    negative.crammedHeight = -2;
    // Pattern 0 has index -1. Pattern 1 has index 1 although there is only one atlas. Pattern 2
    // ends at 6 + 4 = 10, past the 8-pixel atlas, and pattern 3 has height -2. The fifth pattern
    // keeps the defaults.
    written.origins.push_back({u"bad.png", {noAtlas, pastIndex, outside, negative, GxTestPattern{}}});
    ASSERT_TRUE(GxWriteTestImageSet("bad.gis", written));
    GxNcCrammedImageSet* set = m_Factory.GetCrammedImageSet(u"bad.gis", false);
    ASSERT_NE(set, nullptr);
    const GxNcOriginImage* bad = FindOriginImage(set, u"bad.png");
    ASSERT_NE(bad, nullptr);
    // The set still loads, and only the faulty patterns lose their atlas. Index faults and
    // rectangle faults are logged with different messages.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bad->patterns[i].atlas, nullptr) << i;
    EXPECT_NE(bad->patterns[4].atlas, nullptr);
    EXPECT_TRUE(m_Log.Contains(u"画像が存在しません Pattern:0 Image:bad.png CrammedImageIndex:-1\n"));
    EXPECT_TRUE(m_Log.Contains(u"画像が存在しません Pattern:1 Image:bad.png CrammedImageIndex:1\n"));
    EXPECT_TRUE(m_Log.Contains(u"GetCrammedImageSet:Bad Pattern Rect Pattern:2 Image:bad.png\n"));
    EXPECT_TRUE(m_Log.Contains(u"GetCrammedImageSet:Bad Pattern Rect Pattern:3 Image:bad.png\n"));
}

TEST_F(GxImageSetFactoryTest, UnreadableFilesAreNotCached)
{
    // tag.gis carries an unknown tag, other.gis is only eight bytes of another tag, and cut.gis is
    // a valid set cut to half its length.
    WriteFile("tag.gis", "BWRONGTAG_______\x00\x00\x00\x01");
    WriteFile("other.gis", std::string("XGIMGSET", 8));
    std::string damaged;
    {
        GxTestImageSet written = OneAtlasSet();
        ASSERT_TRUE(GxWriteTestImageSet("whole.gis", written));
        damaged = ReadFile("whole.gis");
        damaged.resize(damaged.size() / 2);
        WriteFile("cut.gis", damaged);
    }
    EXPECT_EQ(m_Factory.GetCrammedImageSet(u"absent.gis", true), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"GetCrammedImageSet:Load Failed:absent.gis\n"));
    EXPECT_EQ(m_Factory.GetCrammedImageSet(u"tag.gis", true), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"GetCrammedImageSet:Load Failed:tag.gis\n"));
    EXPECT_EQ(m_Factory.GetCrammedImageSet(u"cut.gis", false), nullptr);
    EXPECT_TRUE(m_Log.Contains(u"GetCrammedImageSet:Load Failed:cut.gis\n"));
    m_Log.Clear();
    // other.gis is refused without any log line that names it.
    EXPECT_EQ(m_Factory.GetCrammedImageSet(u"other.gis", true), nullptr);
    EXPECT_FALSE(m_Log.Contains(u"other.gis"));
    // Failed reads leave nothing behind in the table.
    EXPECT_EQ(m_Factory.Find(u"tag.gis"), nullptr);
    EXPECT_EQ(m_Factory.Find(u"cut.gis"), nullptr);
}

TEST_F(GxImageSetFactoryTest, ReleasingWhatIsNotHeldOnlyWarns)
{
    ASSERT_TRUE(GxWriteTestImageSet("held.gis", OneAtlasSet()));
    GxNcCrammedImageSet* held = m_Factory.GetCrammedImageSet(u"held.gis", false);
    ASSERT_NE(held, nullptr);
    // This set is made outside the factory, so releasing it only warns and leaves its count at 1.
    GxNcCrammedImageSet stray(u"stray.gis", u"stray.gis");
    m_Factory.ReleaseObject(&stray);
    m_Factory.ReleaseByName(u"nothing.gis");
    EXPECT_TRUE(m_Log.Contains(
        u"Warning/GxNcCrammedImageSetFactory You tried to release the object does not exist(stray.gis)\n"));
    EXPECT_TRUE(m_Log.Contains(
        u"Warning/GxNcCrammedImageSetFactory You tried to release the object does not exist(nothing.gis)\n"));
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(stray.GetRefCount(), 1);

    // ReportUnreleased logs one warning for each set still held, and ReleaseAllObjects then
    // empties the table.
    m_Factory.ReportUnreleased();
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxNcCrammedImageSetFactory Object Not Released(held.gis)\n"));
    m_Factory.ReleaseAllObjects();
    EXPECT_EQ(m_Factory.Find(u"held.gis"), nullptr);
}

TEST_F(GxImageSetFactoryTest, ReleaseAtZeroEmptiesTheRecords)
{
    WriteFile("sub/keep", "");
    ASSERT_TRUE(GxWriteTestImageSet("sub/Set.gis", OneAtlasSet()));
    GxNcCrammedImageSet* set = m_Factory.GetCrammedImageSet(u"SUB/Set.gis", false);
    ASSERT_NE(set, nullptr);
    // The folder comes back as sub/ although the request spelt it SUB/.
    EXPECT_EQ(set->GetFolder(), u"sub/");
    set->AddRef();
    // With the count at 2, ReleaseAll drops it to 0 in one call and clears the atlas list, the
    // origin list and the path.
    set->ReleaseAll();
    EXPECT_EQ(set->GetRefCount(), 0);
    EXPECT_TRUE(set->GetOriginImages().empty());
    EXPECT_TRUE(set->GetCrammedImages().empty());
    EXPECT_TRUE(set->GetFilePath().empty());
}
