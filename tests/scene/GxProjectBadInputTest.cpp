// Damaged projects: each bad element is dropped with one error line and the
// rest of the project stays usable; truncated files never read past the end.
#include <functional>
#include <memory>

#include "GxProjectFiles.h"
#include "base/GxString.h"
#include "data/GxContentBinaryWriter.h"
#include "scene/GxNcSceneContent.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

// Group "g" with motions "a" and "b"; motion "a" has one layer "l".
std::unique_ptr<GxNcProject> SmallProject()
{
    // The expected error lines name exactly these: group g, motions a and b, and layer l.
    auto project = std::make_unique<GxNcProject>();
    project->motionGroups.push_back(std::make_unique<GxNcMotionGroup>());
    GxNcMotionGroup& group = *project->motionGroups[0];
    group.m_MotionGroupName = u"g";
    for (const char16_t* name : {u"a", u"b"}) {
        group.motions.push_back(std::make_unique<GxNcMotion>());
        group.motions.back()->m_MotionName = name;
        group.motions.back()->m_EndTime = 30;
        group.motions.back()->layers.resize(1);
        group.motions.back()->layers[0].m_LayerName = u"l";
    }
    return project;
}

// Assumes the shape built by SmallProject: the first group, the given motion index and that
// motion's only layer.
GxNcLayerTrack& LayerOf(GxNcProject& project, size_t motion)
{
    return project.motionGroups[0]->motions[motion]->layers[0];
}

// Names its target only by group and motion name; after loading, the check lambdas expect the
// key's motion pointer to be filled in for a valid target and left null for a cut one.
GxNcImageKey NestKey(int32_t time, const char16_t* motion)
{
    GxNcImageKey key;
    key.m_Time = time;
    key.m_MotionGroupName = u"g";
    key.m_MotionName = motion;
    return key;
}

// damage edits the project before it is written, message must appear in the log after loading, and
// check inspects the loaded project.
struct BadCase {
    const char* what;
    std::function<void(GxNcProject&)> damage;
    const char16_t* message;
    std::function<void(GxNcProject&)> check;
};

}  // namespace

class GxProjectBadInputTest : public GxGameFolderTest {
protected:
    // The test loads through this scene content of its own.
    GxNcSceneContent m_Scene;
};

TEST_F(GxProjectBadInputTest, BadElementsAreDroppedWithOneLine)
{
    const BadCase cases[] = {
        {"keys out of order",
         [](GxNcProject& p) {
             // Time 5 after 10 breaks the order; only that key is dropped, leaving 0, 10 and 20.
             LayerOf(p, 0).positionKeys = {GxTestVectorKey(0, {}), GxTestVectorKey(10, {}), GxTestVectorKey(5, {}),
                                           GxTestVectorKey(20, {})};
         },
         u"GxNcProject/KeyFrame Out Of Order MotionGroup:g Motion:a Layer:l Time:5\n",
         [](GxNcProject& p) {
             const auto& keys = LayerOf(p, 0).positionKeys;
             ASSERT_EQ(keys.size(), 3u);
             EXPECT_EQ(keys[2].m_Time, 20);
         }},
        {"negative size",
         [](GxNcProject& p) {
             LayerOf(p, 0).imageKeys = {NestKey(0, u"b"), NestKey(4, u"b")};
             // Only the second key carries the negative height, so the first survives and the
             // motion still shows b.
             LayerOf(p, 0).imageKeys[1].m_Height = -3;
         },
         u"GxNcProject/Negative Size MotionGroup:g Motion:a Layer:l Time:4\n",
         [](GxNcProject& p) { EXPECT_EQ(LayerOf(p, 0).imageKeys.size(), 1u); }},
        {"motion nesting itself",
         [](GxNcProject& p) { LayerOf(p, 0).imageKeys = {NestKey(0, u"b"), NestKey(3, u"a")}; },
         u"GxNcProject/Nested Motion Loop MotionGroup:g Motion:a Layer:l Time:3 -> MotionGroup:g Motion:a\n",
         [](GxNcProject& p) {
             EXPECT_NE(LayerOf(p, 0).imageKeys[0].motion, nullptr);
             EXPECT_EQ(LayerOf(p, 0).imageKeys[1].motion, nullptr);
         }},
        {"motions nesting each other",
         [](GxNcProject& p) {
             // a shows b and b shows a. The error names the link from a, the first one met.
             LayerOf(p, 0).imageKeys = {NestKey(0, u"b")};
             LayerOf(p, 1).imageKeys = {NestKey(0, u"a")};
         },
         u"GxNcProject/Nested Motion Loop MotionGroup:g Motion:a Layer:l Time:0 -> MotionGroup:g Motion:b\n",
         [](GxNcProject& p) {
             // Cutting the first link is enough: b may still show a.
             EXPECT_EQ(LayerOf(p, 0).imageKeys[0].motion, nullptr);
             EXPECT_NE(LayerOf(p, 1).imageKeys[0].motion, nullptr);
         }},
        {"tree node without a layer",
         [](GxNcProject& p) { GxAddTestNode(*p.motionGroups[0]->motions[0], u"ghost"); },
         u"LayerNotFound:ghost\n",
         [](GxNcProject& p) { EXPECT_EQ(p.motionGroups[0]->motions[0]->GetTreeRoot()->m_LayerIndex, -1); }},
        {"tree too deep",
         [](GxNcProject& p) {
             // Each node is made a child of the one before, giving a chain 100 levels deep.
             GxNcLayerNode* node = nullptr;
             for (int i = 0; i < 100; ++i) node = GxAddTestNode(*p.motionGroups[0]->motions[0], u"l", node);
         },
         u"GxNcProject/LayerTree Too Deep\n",
         [](GxNcProject& p) {
             // The reading stops there; the records after it stay empty.
             ASSERT_EQ(p.motionGroups[0]->motions.size(), 2u);
             // Motion b stays a default record with an empty name.
             EXPECT_TRUE(p.motionGroups[0]->motions[1]->m_MotionName.empty());
         }},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log per case makes each Contains check see only that case's message.
        m_Log.Clear();
        auto written = SmallProject();
        c.damage(*written);
        // The third argument selects text output, so these cases are written in binary form.
        ASSERT_TRUE(GxWriteTestProject(Path("bad.gnc"), *written, false));
        GxNcProjectEx* project = m_Scene.Projects().GetProject(u"bad.gnc", u"", false);
        EXPECT_TRUE(m_Log.Contains(c.message));
        c.check(*project);
        // Each case's project is released before the next case rewrites bad.gnc.
        m_Scene.Projects().ReleaseObject(project);
    }
}

TEST_F(GxProjectBadInputTest, EveryTruncationLoadsSafely)
{
    // A nested key, two position keys and a tree node ensure that cuts fall inside each kind of
    // element.
    auto written = SmallProject();
    LayerOf(*written, 0).imageKeys = {NestKey(0, u"b")};
    LayerOf(*written, 0).positionKeys = {GxTestVectorKey(0, {}), GxTestVectorKey(10, {1, 2, 3, 4})};
    GxAddTestNode(*written->motionGroups[0]->motions[0], u"l");
    for (bool text : {false, true}) {
        ASSERT_TRUE(GxWriteTestProject(Path("whole.gnc"), *written, text));
        const std::string bytes = ReadFile("whole.gnc");
        // Every prefix from 1 byte up to one short of the whole file is tried, every 3rd byte for
        // binary and every 7th for text. Each load must still return a project.
        for (size_t size = 1; size < bytes.size(); size += text ? 7 : 3) {
            WriteFile("cut.gnc", bytes.substr(0, size));
            GxNcProjectEx* project = m_Scene.Projects().GetProject(u"cut.gnc", u"", false);
            ASSERT_NE(project, nullptr);
            m_Scene.Projects().ReleaseObject(project);
        }
        // The intact file still loads both keys, so the truncation checks do not reject good data.
        GxNcProjectEx* whole = m_Scene.Projects().GetProject(u"whole.gnc", u"", false);
        EXPECT_EQ(LayerOf(*whole, 0).positionKeys.size(), 2u);
        m_Scene.Projects().ReleaseObject(whole);
    }
    // A count larger than the file can hold is refused before anything is sized.
    std::string huge = ReadFile("whole.gnc");
    // The last loop pass wrote whole.gnc as text, so the group-list label can be found. Everything
    // after it is replaced by a count of 4000000000, far beyond what the few remaining bytes hold.
    WriteFile("huge.gnc", huge.substr(0, huge.find("m_MotionGroupList")) + "m_MotionGroupList\t\t4000000000\t{\n");
    GxNcProjectEx* project = m_Scene.Projects().GetProject(u"huge.gnc", u"", false);
    // The refusal leaves the project loaded but with no groups.
    EXPECT_TRUE(project->motionGroups.empty());
    EXPECT_TRUE(m_Log.Contains(u"GxContentReader/Count Exceeds Data (4000000000)\n"));
}
