// Projects without a device: both file forms, sharing through the factory,
// name resolution, the effect table's pool and what damaged files leave.
#include <memory>

#include "GxImageSetFiles.h"
#include "GxProjectFiles.h"
#include "base/GxString.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxDatabases.h"
#include "scene/GxNcSceneContent.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

// A layer with only its name set and every other field at its default.
GxNcLayerTrack Layer(const char16_t* name)
{
    GxNcLayerTrack layer;
    layer.m_LayerName = name;
    return layer;
}

// An image key that refers to a motion by group and name instead of to an image. Width 40 and
// height 30 differ from the defaults, so a round trip has to carry them.
GxNcImageKey MotionKey(int32_t time, const char16_t* group, const char16_t* motion)
{
    GxNcImageKey key;
    key.m_Time = time;
    key.m_MotionGroupName = group;
    key.m_MotionName = motion;
    key.m_Width = 40;
    key.m_Height = 30;
    return key;
}

// Every kind of record with values that differ from the defaults.
std::unique_ptr<GxNcProject> RichProject()
{
    auto project = std::make_unique<GxNcProject>();
    project->m_ProjectName = u"タイトル";
    project->m_IssuableLayerID = 100000123;
    project->stageCount = 2;
    project->imageSetFileNames = {u"C:\\work\\Title.gis"};
    // "title" holds logo and is created first; "fx" holds sparkle and comes second. The child
    // layer's motion key therefore refers forward to a group written after it.
    GxNcMotion& logo = GxAddTestMotion(*project, u"title", u"logo");
    logo.m_TotalDuration = 90;
    logo.m_StartTime = 5;
    logo.m_PlayTime = 80;
    GxNcLayerTrack base = Layer(u"base");
    base.m_LoopMode = 2;
    base.m_LastTime = 30;
    base.m_BlendMode = 3;
    base.m_FilterMode = 2;
    base.m_AttachIndex = 4;
    base.imageKeys = {GxTestPatternKey(0, u"title.gis", u"logo.png"), GxTestPatternKey(20, u"title.gis", u"logo_on.png")};
    // Pattern 1 exists only for logo_on.png in TitleSet, which gives that file two patterns.
    base.imageKeys[1].m_PatternIndex = 1;
    base.positionKeys = {GxTestVectorKey(0, {1, 2, 3, 4}), GxTestVectorKey(10, {5, 6, 7, 8}, 2, 0.5f)};
    base.scaleKeys = {GxTestVectorKey(0, {2, 2, 1, 1})};
    base.rotationKeys = {GxTestVectorKey(3, {0, 0, 90, 0}, 3, -1.0f)};
    base.pivotKeys = {GxTestVectorKey(0, {8, 8, 0, 0})};
    base.scaleFactorKeys = {{0, {0.5f, 2.0f}}};
    base.opacityKeys = {{0, 0.25f, 4, 1.5f, 0.5f, 1}};
    GxNcIntKey hidden;
    hidden.m_Time = 7;
    hidden.m_Value = 0;
    base.visibilityKeys = {hidden};
    GxNcVertexKey offsets;
    offsets.m_Time = 2;
    // Only element 4 of the vertex array is set, so the written values differ from the defaults in
    // the middle of the array.
    offsets.m_Value.v[4] = {1, -1, 0, 0};
    offsets.m_SelectedLocalFlags = 9;
    base.vertexOffsetKeys = {offsets};
    base.vertexColorKeys = {offsets};
    base.secondVector2Keys = {{1, {3, 4}}};
    logo.layers = {base, Layer(u"child")};
    logo.layers[1].imageKeys = {MotionKey(0, u"fx", u"sparkle")};
    logo.soundKeys = {{12, u"se/chime.ogg", 0, 1}};
    // Only event track 2 holds a key, so empty event lists are written on both sides of it.
    logo.eventKeys[2] = {{30, 7, 1, u"param", 0, 0.5f, 0.25f, 0}};
    // The indices are what loading sets them to.
    GxNcLayerNode* root = GxAddTestNode(logo, u"base");
    root->m_LayerIndex = 0;
    GxAddTestNode(logo, u"child", root)->m_LayerIndex = 1;
    // "orphan" names no layer. Loading logs LayerNotFound:orphan and leaves its index at -1, which
    // the first test checks through Next().
    GxAddTestNode(logo, u"orphan");
    GxAddTestMotion(*project, u"fx", u"sparkle").layers = {Layer(u"star")};
    return project;
}

// Serializes a project to binary bytes in memory. Comparing these bytes for the written records
// and for a loaded project checks every record at once, whichever form was loaded.
std::string BinaryBytes(const GxNcProject& project)
{
    GxMemoryFile memory;
    GxContentBinaryWriter writer(memory.Get());
    GxWriteTestProject(writer, project, false);
    return memory.Bytes();
}

GxTestImageSet TitleSet()
{
    GxTestImageSet set;
    set.atlases = {{u"atlas.png", 8, 8}};
    set.origins = {{u"logo.png", {GxTestPattern{}}}, {u"logo_on.png", {GxTestPattern{}, GxTestPattern{}}}};
    return set;
}

}  // namespace

class GxProjectLoadTest : public GxGameFolderTest {
protected:
    // The fixture creates the file first; GxWriteTestProject then reopens it with "wb", which
    // truncates it.
    void WriteProject(const std::string& path, const GxNcProject& project, bool text = false)
    {
        WriteFile(path, "");
        ASSERT_TRUE(GxWriteTestProject(Path(path), project, text));
    }

    GxNcProjectEx* Get(const char16_t* name, const char16_t* setFolder = u"gis")
    {
        return m_Scene.Projects().GetProject(name, setFolder, false);
    }

    GxNcSceneContent m_Scene;
};

TEST_F(GxProjectLoadTest, BothFormsReadBackEveryRecord)
{
    const std::unique_ptr<GxNcProject> written = RichProject();
    WriteProject("gnc/title.gnc", *written, false);
    WriteProject("gnc/title_text.gnc", *written, true);
    // Both loaded projects, binary and text, must serialize back to these same bytes.
    const std::string expected = BinaryBytes(*written);
    for (const char16_t* name : {u"gnc/title.gnc", u"gnc/title_text.gnc"}) {
        GxNcProjectEx* project = Get(name);
        ASSERT_FALSE(project->motionGroups.empty()) << GxUtf16ToUtf8(name);
        EXPECT_TRUE(BinaryBytes(*project) == expected) << GxUtf16ToUtf8(name);
        EXPECT_EQ(project->GetProjectFolder(), u"gnc/");
        // The set list keeps only the file name, placed in the requested folder.
        EXPECT_EQ(project->GetImageSetNames(), std::vector<std::u16string>{u"gis/Title.gis"});
        const GxNcMotion& logo = *project->motionGroups[0]->motions[0];
        // Loading set base as the tree root. Its first child is "child", with index 1 and a
        // pointer to layers[1]; the root's next sibling is "orphan", left at -1.
        const GxNcLayerNode* child = logo.GetTreeRoot()->FirstChild();
        EXPECT_EQ(child->m_LayerIndex, 1);
        EXPECT_EQ(child->layer, &logo.layers[1]);
        EXPECT_EQ(logo.GetTreeRoot()->Next()->m_LayerIndex, -1);
        // Resolving the motion key finds sparkle in fx, the second group of the same project.
        EXPECT_EQ(logo.layers[1].imageKeys[0].motion, project->motionGroups[1]->motions[0].get());
    }
    EXPECT_TRUE(m_Log.Contains(u"LayerNotFound:orphan\n"));
}

TEST_F(GxProjectLoadTest, FactorySharesByLowerCasedName)
{
    WriteProject("Title.gnc", *RichProject());
    GxNcProjectEx* first = Get(u"Title.gnc", u"gis");
    // A name differing only in case returns the same object and adds a reference. The set folder
    // stays the first caller's "gis/", even though this call asks for "other".
    GxNcProjectEx* second = Get(u"title.GNC", u"other");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(first->GetImageSetFolder(), u"gis/");
    EXPECT_EQ(m_Scene.Projects().Find(u"TITLE.gnc"), first);

    // An unreadable file still gives a cached, empty project.
    GxNcProjectEx* missing = Get(u"missing.gnc");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->motionGroups.empty());
    EXPECT_EQ(Get(u"MISSING.gnc"), missing);

    // Unreleased projects are listed under the lower-cased name, title.gnc.
    m_Scene.Projects().ReportUnreleased();
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxNcProjectFactory Object Not Released(title.gnc)\n"));
    // This project was never taken from the factory, so releasing it only logs a warning naming
    // it.
    GxNcProjectEx stranger(m_Scene.ImageSets());
    stranger.m_ProjectName = u"stranger";
    m_Scene.Projects().ReleaseObject(&stranger);
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxNcProjectFactory You tried to release the object does not exist(stranger)\n"));
    m_Scene.Projects().ReleaseByName(u"nothing.gnc");
    EXPECT_TRUE(m_Log.Contains(u"Warning/GxNcProjectFactory You tried to release the object does not exist(nothing.gnc)\n"));

    // The first release leaves one reference and the project stays cached. The second release, by
    // a name in a different case, drops it from the factory.
    m_Scene.Projects().ReleaseObject(first);
    EXPECT_EQ(m_Scene.Projects().Find(u"title.gnc"), first);
    m_Scene.Projects().ReleaseByName(u"TITLE.GNC");
    EXPECT_EQ(m_Scene.Projects().Find(u"title.gnc"), nullptr);
}

TEST_F(GxProjectLoadTest, ImageKeysResolveThroughTheProjectsSets)
{
    WriteFile("gis/keep", "");
    ASSERT_TRUE(GxWriteTestImageSet(Path("gis/title.gis"), TitleSet()));
    auto written = RichProject();
    GxNcLayerTrack& base = written->motionGroups[0]->motions[0]->layers[0];
    // These become keys 2, 3 and 4: a file missing from the set, an empty set name, and a motion
    // that does not exist.
    base.imageKeys.push_back(GxTestPatternKey(30, u"title.gis", u"absent.png"));
    base.imageKeys.push_back(GxTestPatternKey(40, u"", u"logo.png"));
    base.imageKeys.push_back(MotionKey(50, u"fx", u"none"));
    WriteProject("title.gnc", *written);

    GxNcProjectEx* project = Get(u"title.gnc", u"GIS");
    // Asked for with folder "GIS", the set is cached under the lower-case path with one reference,
    // held by the project.
    GxNcCrammedImageSet* set = m_Scene.ImageSets().Find(u"gis/title.gis");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRefCount(), 1);
    const auto& keys = project->motionGroups[0]->motions[0]->layers[0].imageKeys;
    EXPECT_EQ(keys[0].originImage, FindOriginImage(set, u"logo.png"));
    EXPECT_EQ(keys[1].originImage, FindOriginImage(set, u"logo_on.png"));
    EXPECT_EQ(keys[2].originImage, nullptr);
    EXPECT_EQ(keys[3].originImage, nullptr);
    EXPECT_EQ(keys[4].motion, nullptr);
    EXPECT_TRUE(m_Log.Contains(
        u"画像が存在しません MotionGroup:title Motion:logo Layer:base Time:30 -> ImageSet:title.gis File:absent.png\n"));
    // The key with an empty set name is skipped without any report, unlike the missing file at
    // time 30.
    EXPECT_FALSE(m_Log.Contains(u"Time:40"));
    EXPECT_TRUE(m_Log.Contains(u"KeyFrameが存在しないモーションを参照しています MotionGroup:title Motion:logo Layer:base "
                               u"Time:50 -> MotionGroup:fx Motion:none\n"));

    // The last release of the project releases its sets.
    m_Scene.Projects().ReleaseObject(project);
    EXPECT_EQ(m_Scene.ImageSets().Find(u"gis/title.gis"), nullptr);
}

TEST_F(GxProjectLoadTest, EffectPoolHoldsTheTablesProjects)
{
    WriteProject("gnc/fx.gnc", *RichProject());
    GxDatabases databases;
    DBEffect& table = databases.effect;
    ASSERT_TRUE(table.LoadLines({u"1\tfx.gnc\tfx\tsparkle\tsparkle\t", u"2\tfx.gnc\ttitle\tnone\tbroken\t",
                                 u"3\tfx.gnc\ttitle\tlogo\tsparkle\t", u"4\t\tfx\tsparkle\tunused\t"}));
    // LoadAllEffect returns false because of the failing rows, yet it still keeps two effects.
    EXPECT_FALSE(m_Scene.EffectPool().LoadAllEffect(u"gnc/", u"gnc/gis/"));
    EXPECT_EQ(m_Scene.EffectPool().GetCount(), 2u);
    EXPECT_TRUE(m_Log.Contains(u"GxNcEffectPool::LoadAllEffect モーション読み込み失敗[title:none]\n"));
    EXPECT_TRUE(m_Log.Contains(u"GxNcEffectPool::LoadAllEffect エフェクト名が重複してます[sparkle]\n"));
    GxNcProjectEx* project = m_Scene.Projects().Find(u"gnc/fx.gnc");
    ASSERT_NE(project, nullptr);
    // After loading, the project is shared with a reference count of 2.
    EXPECT_EQ(project->GetRefCount(), 2);
    // Clearing the pool releases the project until the factory no longer holds it.
    m_Scene.EffectPool().Clear();
    EXPECT_EQ(m_Scene.Projects().Find(u"gnc/fx.gnc"), nullptr);
    // Clears the rows loaded above.
    table = DBEffect();
}
