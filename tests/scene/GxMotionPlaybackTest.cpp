// Motion playback without a device: curves, track evaluation with the loop
// rules, composition down the layer tree, vertices, nested motions and key
// events, all on records built in place.
#include <cmath>
#include <vector>

#include "GxProjectFiles.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMatrix.h"
#include "scene/GxNcMotionSnapShot.h"
#include "scene/GxNcTrackEval.h"
#include "support/GxTestSupport.h"

namespace {

constexpr GxFColor kWhite{1, 1, 1, 1};
constexpr GxVector4 kNoOffset{};

GxNcLayerTrack& AddLayer(GxNcMotion& motion, const char16_t* name)
{
    motion.layers.emplace_back();
    motion.layers.back().m_LayerName = name;
    return motion.layers.back();
}

// Points every tree node at its layer, as loading does.
void PrepareTree(GxNcMotion& motion, GxNcLayerNode* node)
{
    for (; node; node = node->Next()) {
        node->m_LayerIndex = FindLayerIndex(&motion, node->m_LayerName, &node->layer);
        PrepareTree(motion, node->FirstChild());
    }
}

// A key naming no picture: the layer is a W x H rectangle around its origin.
GxNcImageKey SizeKey(int32_t width, int32_t height)
{
    GxNcImageKey key;
    key.m_Width = width;
    key.m_Height = height;
    return key;
}

GxNcMotionSnapShotEx Play(const GxNcMotion& motion, int32_t time, int32_t depth = kGxNcNestDepth,
                          GxNcMotionListener* listener = nullptr)
{
    GxNcMotionSnapShotEx snapshot;
    UpdateMotion(snapshot, &motion, time, kNoOffset, nullptr, kWhite, depth, listener);
    return snapshot;
}

float PositionXAt(const GxNcMotion& motion, int32_t time)
{
    return Play(motion, time).layers[0].position.x;
}

}  // namespace

// The game folder fixture records the log.
class GxMotionPlaybackTest : public GxGameFolderTest {};

TEST_F(GxMotionPlaybackTest, CurvesOfEveryMode)
{
    struct Case {
        uint32_t mode;
        float p, s, expected;
    };
    const Case cases[] = {
        {1, 0.0f, 0.5f, 50.0f},   {1, 3.0f, 0.25f, 25.0f},
        {2, 0.5f, 0.5f, 87.5f},   {2, -0.5f, 0.5f, 12.5f},  {2, 0.0f, 0.3f, 30.0f},
        {3, 0.0f, 0.3f, 30.0f},   {3, 1.0f, 0.5f, 100.0f * (0.5f + 1.0f / 3.1415927f)},
        {4, 1.0f, 0.25f, 100.0f * (0.25f + 1.0f / 6.2831855f)}, {4, 1.0f, 0.5f, 50.0f},
        {0, 1.0f, 0.5f, 0.0f},    {9, 1.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GxNcInterpolate(0.0f, 100.0f, c.mode, c.p, c.s), c.expected, 1e-3f)
            << "mode " << c.mode << " p " << c.p << " s " << c.s;
    }
}

// A quarter turn about each axis carries one axis onto the next
// (Y onto Z, Z onto X, X onto Y), in the row-vector convention.
TEST(GxNcMatrix, QuarterTurnsCarryEachAxisOntoTheNext)
{
    const float quarter = std::acos(-1.0f) / 2;
    struct Case {
        GxMatrix turn;
        GxVector3 from;
        GxVector3 to;
    };
    const Case cases[] = {
        {GxNcRotationX(quarter), {0, 1, 0}, {0, 0, 1}},
        {GxNcRotationY(quarter), {0, 0, 1}, {1, 0, 0}},
        {GxNcRotationZ(quarter), {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const GxVector3 p = GxNcTransformPoint(c.turn, c.from.x, c.from.y, c.from.z);
        EXPECT_NEAR(p.x, c.to.x, 1e-6f);
        EXPECT_NEAR(p.y, c.to.y, 1e-6f);
        EXPECT_NEAR(p.z, c.to.z, 1e-6f);
    }
}

TEST_F(GxMotionPlaybackTest, TracksAtAndBetweenKeys)
{
    GxNcMotion motion;
    motion.m_EndTime = 30;
    GxNcLayerTrack& layer = AddLayer(motion, u"l");
    layer.positionKeys = {GxTestVectorKey(0, {0, 0, 0, 0}), GxTestVectorKey(10, {100, 20, 0, 0})};
    EXPECT_FLOAT_EQ(PositionXAt(motion, 5), 50.0f);
    EXPECT_FLOAT_EQ(PositionXAt(motion, 10), 100.0f);
    // Without looping the last key holds after the end.
    EXPECT_FLOAT_EQ(PositionXAt(motion, 25), 100.0f);
    layer.positionKeys[0].m_InterMode = 0;
    EXPECT_FLOAT_EQ(PositionXAt(motion, 9), 0.0f);
    EXPECT_FLOAT_EQ(PositionXAt(motion, 10), 100.0f);

    // Before the first key without looping: the default, for every track.
    layer.positionKeys = {GxTestVectorKey(5, {7, 7, 7, 7})};
    layer.opacityKeys = {{5, 0.25f}};
    layer.scaleKeys = {GxTestVectorKey(5, {3, 3, 3, 3})};
    GxNcLayerSnapShotEx early = Play(motion, 2).layers[0];
    EXPECT_EQ(early.position, (GxVector4{0, 0, 0, 0}));
    EXPECT_EQ(early.scale, (GxVector4{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(early.opacity, 1.0f);
    EXPECT_FLOAT_EQ(Play(motion, 5).layers[0].opacity, 0.25f);

    // Stepped tracks hold the start key's value up to the next key.
    GxNcIntKey shown, hidden;
    shown.m_Value = 1;
    hidden.m_Time = 10;
    hidden.m_Value = 0;
    layer.visibilityKeys = {shown, hidden};
    layer.scaleFactorKeys = {{0, {1, 1}}, {10, {3, 5}}};
    EXPECT_EQ(Play(motion, 9).layers[0].visibility, 1u);
    EXPECT_EQ(Play(motion, 9).layers[0].scaleFactor, (GxVector2{1, 1}));
    EXPECT_EQ(Play(motion, 10).layers[0].visibility, 0u);
    EXPECT_EQ(Play(motion, 10).layers[0].scaleFactor, (GxVector2{3, 5}));

    // Vertex tracks interpolate all five vectors.
    GxNcVertexKey from, to;
    to.m_Time = 10;
    for (GxVector4& v : to.m_Value.v) v = {10, -10, 0, 0};
    layer.vertexOffsetKeys = {from, to};
    const GxNcMotionSnapShotEx halfway = Play(motion, 5);
    for (const GxVector4& v : halfway.layers[0].vertexOffsets.v) EXPECT_EQ(v, (GxVector4{5, -5, 0, 0}));
}

TEST_F(GxMotionPlaybackTest, LoopModesAtTheMotionsEnd)
{
    GxNcMotion motion;
    motion.m_EndTime = 30;
    GxNcLayerTrack& layer = AddLayer(motion, u"l");
    layer.m_LoopMode = 1;
    layer.positionKeys = {GxTestVectorKey(10, {100, 0, 0, 0}), GxTestVectorKey(20, {200, 0, 0, 0})};
    // From the key at 20 to the key at 10 (taken as 40), wrapping through 0.
    EXPECT_FLOAT_EQ(PositionXAt(motion, 25), 200.0f - 100.0f * 0.25f);
    EXPECT_FLOAT_EQ(PositionXAt(motion, 5), 200.0f - 100.0f * 0.75f);
    EXPECT_FLOAT_EQ(PositionXAt(motion, 35), PositionXAt(motion, 5));
    EXPECT_FLOAT_EQ(PositionXAt(motion, 15), 150.0f);

    // Loop mode 2 loops over the layer's own length; 0 or less pins time 0.
    layer.m_LoopMode = 2;
    layer.positionKeys = {GxTestVectorKey(0, {0, 0, 0, 0}), GxTestVectorKey(8, {80, 0, 0, 0})};
    layer.m_LastTime = 10;
    EXPECT_FLOAT_EQ(PositionXAt(motion, 14), 40.0f);
    layer.m_LastTime = 0;
    EXPECT_FLOAT_EQ(PositionXAt(motion, 14), 0.0f);
    EXPECT_FLOAT_EQ(PositionXAt(motion, 7), 0.0f);

    // A motion of length 0 plays with length 1.
    motion.m_EndTime = 0;
    EXPECT_EQ(Play(motion, 5).loopLength, 1);
}

TEST_F(GxMotionPlaybackTest, ChildrenFollowTheirParentsTransformOnly)
{
    GxNcMotion motion;
    GxNcLayerTrack& parent = AddLayer(motion, u"parent");
    parent.m_BlendMode = 3;
    parent.imageKeys = {SizeKey(20, 10)};
    parent.positionKeys = {GxTestVectorKey(0, {100, 50, 0, 0})};
    parent.rotationKeys = {GxTestVectorKey(0, {0, 0, 90, 0})};
    parent.scaleKeys = {GxTestVectorKey(0, {2, 2, 1, 1})};
    parent.opacityKeys = {{0, 0.5f}};
    GxNcLayerTrack& child = AddLayer(motion, u"child");
    child.m_BlendMode = 0;
    child.imageKeys = {SizeKey(4, 4)};
    child.positionKeys = {GxTestVectorKey(0, {10, 0, 0, 0})};
    GxNcLayerTrack& free = AddLayer(motion, u"free");
    free.imageKeys = {SizeKey(2, 2)};
    free.pivotKeys = {GxTestVectorKey(0, {1, 1, 0, 0})};
    free.scaleKeys = {GxTestVectorKey(0, {3, 3, 1, 1})};
    GxNcLayerNode* root = GxAddTestNode(motion, u"parent");
    GxAddTestNode(motion, u"child", root);
    GxAddTestNode(motion, u"free");
    PrepareTree(motion, motion.GetTreeRoot());

    GxNcMotionSnapShotEx snapshot;
    const GxVector4 offset{1000, 2000, 0, 0};
    const GxFColor tint{1, 0.5f, 1, 0.8f};
    UpdateMotion(snapshot, &motion, 0, offset, nullptr, tint, kGxNcNestDepth, nullptr);
    // The child's origin (10, 0) is scaled by 2, turned a quarter to (0, 20)
    // and moved by the parent's (100, 50).
    const GxVector4& centre = snapshot.layers[1].positions[4];
    EXPECT_NEAR(centre.x, 1100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 2070.0f, 1e-3f);
    EXPECT_EQ(centre.w, 0.0f);
    // Corner v1 (-2, 2) of the child: scaled (-4, 4), turned (-4, -4).
    EXPECT_NEAR(snapshot.layers[1].positions[1].x, 1000.0f + 100.0f - 4.0f, 1e-3f);
    EXPECT_NEAR(snapshot.layers[1].positions[1].y, 2000.0f + 50.0f + 20.0f - 4.0f, 1e-3f);
    EXPECT_EQ(snapshot.layers[1].blendMode, 3);
    // Opacity is not inherited; the tint is.
    EXPECT_FLOAT_EQ(snapshot.layers[0].colors[2].a, 0.4f);
    EXPECT_FLOAT_EQ(snapshot.layers[1].colors[2].a, 0.8f);
    EXPECT_FLOAT_EQ(snapshot.layers[1].colors[2].g, 0.5f);
    // Scaling about the pivot (1, 1): that point stays, the corner (-1, -1) moves to (-5, -5).
    EXPECT_NEAR(snapshot.layers[2].positions[0].x, 1000.0f - 5.0f, 1e-3f);
    EXPECT_NEAR(snapshot.layers[2].positions[2].x, 1000.0f + 1.0f, 1e-3f);
    EXPECT_EQ(snapshot.layers[2].blendMode, 1);
}

TEST_F(GxMotionPlaybackTest, UnpreparedTreeNodeStopsItsLevel)
{
    GxNcMotion motion;
    AddLayer(motion, u"a").positionKeys = {GxTestVectorKey(0, {5, 0, 0, 0})};
    GxAddTestNode(motion, u"ghost");
    GxAddTestNode(motion, u"a");
    PrepareTree(motion, motion.GetTreeRoot());
    const GxNcMotionSnapShotEx snapshot = Play(motion, 0);
    EXPECT_TRUE(m_Log.Contains(u"GxNcMotionSnapShotEx::CreateCombinedParam_Sub/Layer:ghost Tree is not prepared\n"));
    // The sibling after the bad node got no transform this frame.
    EXPECT_EQ(snapshot.layers[0].worldMatrix, GxMatrix{});
}

TEST_F(GxMotionPlaybackTest, PatternQuadAroundTheCentre)
{
    GxNcOriginImage image;
    GxNcPattern pattern;
    pattern.m_CrammedOffsetLeft = 1;
    pattern.m_CrammedOffsetTop = 2;
    pattern.m_CrammedWidth = 4;
    pattern.m_CrammedHeight = 6;
    pattern.m_CenterPosX = 3;
    pattern.m_CenterPosY = 5;
    image.patterns = {pattern};
    GxNcMotion motion;
    GxNcImageKey key;
    key.m_ImageSetName = u"set.gis";
    key.originImage = &image;
    AddLayer(motion, u"l").imageKeys = {key};
    GxNcVertexKey offsets;
    offsets.m_Value.v[4] = {0.5f, 0.5f, 0, 0};
    motion.layers[0].vertexOffsetKeys = {offsets};
    const GxNcLayerSnapShotEx layer = Play(motion, 0).layers[0];
    const GxVector4 expected[5] = {{-2, -3, 0, 0}, {-2, 3, 0, 0}, {2, 3, 0, 0}, {2, -3, 0, 0}, {0.5f, 0.5f, 0, 0}};
    const GxVector2 unit[5] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layer.positions[i], expected[i]) << i;
        // No atlas texture: the unit square.
        EXPECT_EQ(layer.texCoords[i], unit[i]) << i;
    }
    // A missing picture becomes a 64 x 64 placeholder.
    motion.layers[0].imageKeys[0].m_PatternIndex = 1;
    EXPECT_EQ(Play(motion, 0).layers[0].positions[2], (GxVector4{32, 32, 0, 0}));
}

TEST_F(GxMotionPlaybackTest, NestedMotionsPlayInsideTheirLayer)
{
    GxNcMotion inner;
    inner.m_EndTime = 20;
    AddLayer(inner, u"dot").positionKeys = {GxTestVectorKey(0, {0, 0, 0, 0}), GxTestVectorKey(20, {20, 0, 0, 0})};
    GxNcMotion outer;
    GxNcLayerTrack& host = AddLayer(outer, u"host");
    GxNcImageKey nest = SizeKey(8, 8);
    nest.m_Time = 2;
    nest.m_OffsetFrame = 5;
    nest.m_MotionGroupName = u"g";
    nest.motion = &inner;
    host.imageKeys = {nest};
    host.positionKeys = {GxTestVectorKey(0, {100, 0, 0, 0})};
    host.visibilityKeys = {GxNcIntKey{}};
    GxAddTestNode(outer, u"host");
    GxAddTestNode(inner, u"dot");
    PrepareTree(outer, outer.GetTreeRoot());
    PrepareTree(inner, inner.GetTreeRoot());

    // Outer time 20: nested time 20 + 5 - 2 = 23, wrapped to 3 by the key's loop mode.
    GxNcMotionSnapShotEx snapshot = Play(outer, 20);
    ASSERT_NE(snapshot.layers[0].nested, nullptr);
    const GxNcMotionSnapShotEx& nested = *snapshot.layers[0].nested;
    EXPECT_EQ(nested.time, 3);
    // A hidden layer still updates its nested motion, which follows the layer.
    EXPECT_NEAR(nested.layers[0].positions[4].x, 103.0f, 1e-4f);
    GxNcMotionSnapShotEx copy = snapshot;
    ASSERT_NE(copy.layers[0].nested, nullptr);
    EXPECT_NE(copy.layers[0].nested.get(), snapshot.layers[0].nested.get());

    // Without looping, time runs on; before the key's start it is 0.
    outer.layers[0].imageKeys[0].m_LoopMode = 0;
    EXPECT_EQ(Play(outer, 40).layers[0].nested->time, 43);
    outer.layers[0].imageKeys[0].m_OffsetFrame = -10;
    EXPECT_EQ(Play(outer, 4).layers[0].nested->time, 0);
    // At depth 0 nothing nests, and an existing nested snapshot goes.
    UpdateMotion(snapshot, &outer, 20, kNoOffset, nullptr, kWhite, 0, nullptr);
    EXPECT_EQ(snapshot.layers[0].nested, nullptr);
}

TEST_F(GxMotionPlaybackTest, SelfNestingRecordsStopAtTheDepthLimit)
{
    GxNcMotion motion;
    GxNcImageKey self = SizeKey(4, 4);
    self.m_MotionGroupName = u"g";
    self.motion = &motion;
    AddLayer(motion, u"l").imageKeys = {self};
    GxNcMotionSnapShotEx snapshot = Play(motion, 0);
    int levels = 0;
    for (const GxNcMotionSnapShotEx* s = &snapshot; s->layers[0].nested; s = s->layers[0].nested.get()) ++levels;
    EXPECT_EQ(levels, kGxNcNestDepth);
}

TEST_F(GxMotionPlaybackTest, ListenerHearsKeysAtTheirExactFrame)
{
    struct Recorder : GxNcMotionListener {
        void OnSoundKey(const GxNcMotionSnapShotEx&, int32_t depth, int32_t track, const GxNcSoundKey& key) override
        {
            heard.push_back(u"sound " + key.m_SoundName + u" " + std::u16string(1, u'0' + track) +
                            std::u16string(1, u'0' + depth));
        }
        void OnEventKey(const GxNcMotionSnapShotEx&, int32_t depth, int32_t track, const GxNcEventKey& key) override
        {
            heard.push_back(u"event " + key.m_Param + u" " + std::u16string(1, u'0' + track) +
                            std::u16string(1, u'0' + depth));
        }
        bool DrawLayerHook(const GxNcMotionSnapShotEx&, const GxNcLayerSnapShotEx&, const GxMatrix&, float,
                           const GxFColor&, const GxFColor&, int) override
        {
            return false;
        }
        std::vector<std::u16string> heard;
    } recorder;
    GxNcMotion motion;
    motion.soundKeys = {{3, u"a.ogg"}, {12, u"b.ogg"}};
    motion.eventKeys[2] = {{12, 7, 0, u"x"}};
    for (int32_t t = 0; t < 15; t += 2) Play(motion, t, kGxNcNestDepth, &recorder);
    EXPECT_EQ(recorder.heard, (std::vector<std::u16string>{u"sound b.ogg 04", u"event x 24"}));
}
