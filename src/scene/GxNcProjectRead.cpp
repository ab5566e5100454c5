// Reading a project from a content document. Every count is checked against
// the bytes left before anything is sized by it, and once the reader has
// counted an error the remaining records are created empty.
#include <type_traits>

#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "scene/GxNcProject.h"

namespace {

// Smallest binary encodings of one element: 5 bytes per 32-bit value, 6 per
// string, 17 per four-float vector, 6 per empty list.
constexpr uint32_t kMinGroupBytes = 23;
constexpr uint32_t kMinMotionBytes = 75;
// A layer's minimum is two strings (12), five 32-bit fields (25), fourteen flags (70) and eleven
// empty key lists (66), which totals 173.
constexpr uint32_t kMinLayerBytes = 173;
// An image key is a time, four strings, five 32-bit fields and the four-value tail: 5 + 24 + 25 +
// 20 = 74.
constexpr uint32_t kMinImageKeyBytes = 74;
// A key with one 32-bit value: time, value and tail, 5 + 5 + 20 = 30. Tracks with larger values
// use this as a lower bound too.
constexpr uint32_t kMinScalarKeyBytes = 30;
constexpr uint32_t kMinVertexKeyBytes = 115;
// A sound key is a time, one string and two 32-bit fields: 5 + 6 + 10 = 21.
constexpr uint32_t kMinSoundKeyBytes = 21;
// An event key is a time, event ID, flag, one string and the tail: 5 + 5 + 5 + 6 + 20 = 41.
constexpr uint32_t kMinEventKeyBytes = 41;
constexpr uint32_t kMinFileNameBytes = 6;
// Authoring tools nest layers a few levels deep; far deeper trees are damage.
constexpr int kMaxTreeDepth = 64;

bool Failed(const GxContentReaderBase& reader)
{
    return reader.GetErrorCount() > 0;
}

// The element count of the list, or 0 when the list cannot be that long.
uint32_t BeginList(GxContentReaderBase& reader, std::string_view name, uint32_t minBytes)
{
    uint32_t count = 0;
    // A list that cannot be opened, or whose count CheckCount refuses for elements of at least
    // minBytes each, reads as empty. This way no vector is sized by an oversized count.
    if (!reader.ListBegin(name, count) || !reader.CheckCount(count, minBytes)) return 0;
    return count;
}

// Reads a list whose elements are read by `readOne` while the reader is sound.
template <typename Element, typename ReadOne>
void ReadList(GxContentReaderBase& reader, std::string_view name, uint32_t minBytes, std::vector<Element>& out,
              ReadOne readOne)
{
    const uint32_t count = BeginList(reader, name, minBytes);
    // All counted elements exist even after a failure: the loop stops reading and leaves the rest
    // default-built. ListEnd runs however the list went.
    out.resize(count);
    for (Element& element : out) {
        if (Failed(reader)) break;
        readOne(element);
    }
    reader.ListEnd();
}

void ReadValue(GxContentReaderBase& reader, GxVector4& value)
{
    value = reader.ReadVector4("m_Value");
}

void ReadValue(GxContentReaderBase& reader, GxVector2& value)
{
    value = reader.ReadVector2("m_Value");
}

void ReadValue(GxContentReaderBase& reader, float& value)
{
    value = reader.ReadF32("m_Value");
}

void ReadValue(GxContentReaderBase& reader, uint32_t& value)
{
    value = reader.ReadU32("m_Value");
}

void ReadValue(GxContentReaderBase& reader, GxNcVertexValues& value)
{
    for (GxVector4& vertex : value.v) vertex = reader.ReadVector4("m_Value");
}

template <typename Key>
void ReadKeyTail(GxContentReaderBase& reader, Key& key)
{
    // The interpolation mode, its two parameters and the selection flag close every image, value
    // and event key, in this order.
    key.m_InterMode = reader.ReadU32("m_InterMode");
    key.m_InterParam0 = reader.ReadF32("m_InterParam0");
    key.m_InterParam1 = reader.ReadF32("m_InterParam1");
    key.m_Selected = reader.ReadU32("m_Selected");
}

template <typename Key>
void ReadValueTrack(GxContentReaderBase& reader, std::vector<Key>& keys, uint32_t minBytes)
{
    ReadList(reader, "", minBytes, keys, [&](Key& key) {
        key.m_Time = reader.ReadS32("m_Time");
        ReadValue(reader, key.m_Value);
        ReadKeyTail(reader, key);
        // Only vertex keys carry this extra flag, read after the shared tail; the choice is made
        // at compile time.
        if constexpr (std::is_same_v<Key, GxNcVertexKey>) key.m_SelectedLocalFlags = reader.ReadU32("m_SelectedLocalFlags");
    });
}

void ReadImageKey(GxContentReaderBase& reader, GxNcImageKey& key)
{
    key.m_Time = reader.ReadS32("m_Time");
    key.m_ImageSetName = reader.ReadWideString("m_ImageSetName");
    key.m_ImageFileName = reader.ReadWideString("m_ImageFileName");
    key.m_MotionGroupName = reader.ReadWideString("m_MotionGroupName");
    key.m_MotionName = reader.ReadWideString("m_MotionName");
    key.m_PatternIndex = reader.ReadS32("m_PatternIndex");
    key.m_Width = reader.ReadS32("m_Width");
    key.m_Height = reader.ReadS32("m_Height");
    key.m_OffsetFrame = reader.ReadS32("m_OffsetFrame");
    key.m_LoopMode = reader.ReadU32("m_LoopMode");
    ReadKeyTail(reader, key);
}

// The unsigned fields after m_AttachIndex, in file order.
constexpr std::pair<const char*, uint32_t GxNcLayerTrack::*> kLayerFlagFields[] = {
    {"m_VertexCount", &GxNcLayerTrack::m_VertexCount},
    {"m_EditLock", &GxNcLayerTrack::m_EditLock},
    {"m_EditVisible", &GxNcLayerTrack::m_EditVisible},
    {"m_LightEnable", &GxNcLayerTrack::m_LightEnable},
    {"m_AlphaTestEnable", &GxNcLayerTrack::m_AlphaTestEnable},
    {"m_ZWriteEnable", &GxNcLayerTrack::m_ZWriteEnable},
    {"m_ZTestEnable", &GxNcLayerTrack::m_ZTestEnable},
    {"m_StencilMode", &GxNcLayerTrack::m_StencilMode},
    {"m_StencilTestEnable", &GxNcLayerTrack::m_StencilTestEnable},
    {"m_ViewMode", &GxNcLayerTrack::m_ViewMode},
    {"m_BlendMode", &GxNcLayerTrack::m_BlendMode},
    {"m_FilterMode", &GxNcLayerTrack::m_FilterMode},
    {"m_Selected", &GxNcLayerTrack::m_Selected},
    {"m_Expanded", &GxNcLayerTrack::m_Expanded},
};

void ReadLayer(GxContentReaderBase& reader, GxNcLayerTrack& layer)
{
    layer.m_LayerName = reader.ReadWideString("m_LayerName");
    layer.m_EnumName = reader.ReadWideString("m_EnumName");
    layer.m_LayerID = reader.ReadU32("m_LayerID");
    layer.m_LastTime = reader.ReadS32("m_LastTime");
    layer.m_LoopMode = reader.ReadU32("m_LoopMode");
    layer.m_LayerType = reader.ReadU32("m_LayerType");
    layer.m_AttachIndex = reader.ReadS32("m_AttachIndex");
    // The table fixes the file order of the fourteen flag fields, so reordering it changes the
    // format read.
    for (const auto& [name, member] : kLayerFlagFields) layer.*member = reader.ReadU32(name);
    // After a failure the key tracks are skipped, leaving every track of this layer empty.
    if (Failed(reader)) return;
    ReadList(reader, "", kMinImageKeyBytes, layer.imageKeys, [&](GxNcImageKey& key) { ReadImageKey(reader, key); });
    // Track order follows the file. The vertex offset and vertex color tracks use the larger
    // vertex minimum.
    ReadValueTrack(reader, layer.positionKeys, kMinScalarKeyBytes);
    ReadValueTrack(reader, layer.scaleKeys, kMinScalarKeyBytes);
    ReadValueTrack(reader, layer.rotationKeys, kMinScalarKeyBytes);
    ReadValueTrack(reader, layer.pivotKeys, kMinScalarKeyBytes);
    ReadValueTrack(reader, layer.scaleFactorKeys, kMinScalarKeyBytes);
    ReadValueTrack(reader, layer.opacityKeys, kMinScalarKeyBytes);
    ReadValueTrack(reader, layer.visibilityKeys, kMinScalarKeyBytes);
    ReadValueTrack(reader, layer.vertexOffsetKeys, kMinVertexKeyBytes);
    ReadValueTrack(reader, layer.vertexColorKeys, kMinVertexKeyBytes);
    ReadValueTrack(reader, layer.secondVector2Keys, kMinScalarKeyBytes);
}

void ReadTreeLevel(GxContentReaderBase& reader, GxSimpleTree& tree, GxSimpleNode* parent, int depth)
{
    GxSimpleNode* last = nullptr;
    // Each stratum begin at this level is one sibling. Its children are read by the recursive call
    // before its end marker, and a failure anywhere stops the loop at every level.
    while (!Failed(reader) && reader.PeekValueType() == VALTYPE_TreeStratumBegin) {
        // Hitting the cap counts an error, which ends this level and also makes every enclosing
        // level stop, so recursion never exceeds 64 calls.
        if (depth >= kMaxTreeDepth) {
            reader.CountError(u"GxNcProject/LayerTree Too Deep\n");
            return;
        }
        reader.TreeStratumBegin();
        auto* node = new GxNcLayerNode;
        node->m_LayerName = reader.ReadWideString("m_LayerName");
        node->m_LayerIndex = reader.ReadS32("m_LayerIndex");
        // The previously inserted sibling is passed with each node, null for a parent's first
        // child.
        tree.Insert(node, parent, last);
        last = node;
        ReadTreeLevel(reader, tree, node, depth + 1);
        reader.TreeStratumEnd();
    }
}

void ResolveTree(GxNcMotion& motion)
{
    // Depth-first over the whole tree without recursion.
    for (GxSimpleNode* node = motion.layerTree.GetRoot(); node;) {
        auto* layerNode = static_cast<GxNcLayerNode*>(node);
        // FindLayerIndex gives a negative index when no layer has the name. The node keeps that
        // index and is only logged.
        layerNode->m_LayerIndex = FindLayerIndex(&motion, layerNode->m_LayerName, &layerNode->layer);
        if (layerNode->m_LayerIndex < 0) ErrorLog(u"LayerNotFound:%s\n", layerNode->m_LayerName);
        // The walk goes to the first child if there is one, else to the next sibling of the
        // nearest node that has one. With A alone at the top holding B and C, it visits A, B, C,
        // then climbs from C past A to null.
        if (node->firstChild) {
            node = node->firstChild;
            continue;
        }
        while (node && !node->nextSibling) node = node->parent;
        if (node) node = node->nextSibling;
    }
}

void ReadEventKey(GxContentReaderBase& reader, GxNcEventKey& key)
{
    key.m_Time = reader.ReadS32("m_Time");
    key.m_EventID = reader.ReadS32("m_EventID");
    key.m_AfterCallFlag = reader.ReadU32("m_AfterCallFlag");
    key.m_Param = reader.ReadWideString("m_Param");
    ReadKeyTail(reader, key);
}

void ReadMotion(GxContentReaderBase& reader, GxNcMotion& motion)
{
    motion.m_MotionName = reader.ReadWideString("m_MotionName");
    motion.m_EnumName = reader.ReadWideString("m_EnumName");
    motion.m_MotionID = reader.ReadU32("m_MotionID");
    motion.m_TotalDuration = reader.ReadS32("m_TotalDuration");
    motion.m_StartTime = reader.ReadS32("m_StartTime");
    motion.m_PlayTime = reader.ReadS32("m_PlayTime");
    motion.m_EndTime = reader.ReadS32("m_EndTime");
    ReadList(reader, "m_LayerList", kMinLayerBytes, motion.layers, [&](GxNcLayerTrack& layer) { ReadLayer(reader, layer); });
    // A failure in the layers skips sounds, events and the tree, so this motion gets no tree nodes
    // to resolve.
    if (Failed(reader)) return;
    ReadList(reader, "", kMinSoundKeyBytes, motion.soundKeys, [&](GxNcSoundKey& key) {
        key.m_Time = reader.ReadS32("m_Time");
        key.m_SoundName = reader.ReadWideString("m_SoundName");
        key.m_InterMode = reader.ReadU32("m_InterMode");
        key.m_Selected = reader.ReadU32("m_Selected");
    });
    // Each event track is a separate list in the file, read in array order.
    for (auto& track : motion.eventKeys) {
        ReadList(reader, "", kMinEventKeyBytes, track, [&](GxNcEventKey& key) { ReadEventKey(reader, key); });
    }
    reader.TreeBegin("m_LayerTree");
    ReadTreeLevel(reader, motion.layerTree, nullptr, 0);
    reader.TreeEnd();
    // Names are matched only after the whole tree is read; the layers they refer to were all read
    // above.
    ResolveTree(motion);
}

template <typename Record, typename ReadOne>
void ReadOwnedList(GxContentReaderBase& reader, std::string_view name, uint32_t minBytes,
                   std::vector<std::unique_ptr<Record>>& out, ReadOne readOne)
{
    const uint32_t count = BeginList(reader, name, minBytes);
    // Only capacity is reserved. Each record is pushed before deciding whether to read it, so the
    // number of owned records equals the checked count.
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        out.push_back(std::make_unique<Record>());
        if (!Failed(reader)) readOne(*out.back());
    }
    reader.ListEnd();
}

void ReadMotionGroup(GxContentReaderBase& reader, GxNcMotionGroup& group)
{
    group.m_MotionGroupName = reader.ReadWideString("m_MotionGroupName");
    group.m_EnumName = reader.ReadWideString("m_EnumName");
    group.m_MotionGroupID = reader.ReadU32("m_MotionGroupID");
    ReadOwnedList(reader, "m_MotionList", kMinMotionBytes, group.motions,
                  [&](GxNcMotion& motion) { ReadMotion(reader, motion); });
}

}  // namespace

void GxNcProject::Read(GxContentReaderBase& reader)
{
    m_ProjectName = reader.ReadWideString("m_ProjectName");
    m_IssuableMotionID = reader.ReadU32("m_IssuableMotionID");
    m_IssuableLayerID = reader.ReadU32("m_IssuableLayerID");
    m_IssuableMotionGroupID = reader.ReadU32("m_IssuableMotionGroupID");
    m_IssuableActorID = reader.ReadU32("m_IssuableActorID");
    m_IssuableStageID = reader.ReadU32("m_IssuableStageID");
    m_IssuableReserveID0 = reader.ReadU32("m_IssuableReserveID0");
    m_IssuableReserveID1 = reader.ReadU32("m_IssuableReserveID1");
    m_IssuableReserveID2 = reader.ReadU32("m_IssuableReserveID2");
    m_IssuableReserveID3 = reader.ReadU32("m_IssuableReserveID3");
    ReadOwnedList(reader, "m_MotionGroupList", kMinGroupBytes, motionGroups,
                  [&](GxNcMotionGroup& group) { ReadMotionGroup(reader, group); });
    uint32_t stages = 0;
    // Only the stage count is taken from this list; no stage elements are read here. stageCount
    // keeps its prior value when the list cannot be opened.
    if (reader.ListBegin("m_StageList", stages)) stageCount = stages;
    reader.ListEnd();
    // The image-set file names come last; LoadImageSets later reduces each to its file part.
    ReadList(reader, "m_ImageSetFileNameList", kMinFileNameBytes, imageSetFileNames,
             [&](std::u16string& name) { name = reader.ReadWideString("m_FileName"); });
}
