// Project files for the tests, written with the engine's own content writers
// in the order the loader reads them back.
#include "GxProjectFiles.h"

#include <cstdio>
#include <memory>

#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"

namespace {

// Each WriteValue overload writes a key's m_Value under the same field name, so WriteTrack needs
// one call for every key type and the value's type alone picks the writer call: a float opacity
// key becomes WriteF32 and a GxVector4 position key becomes WriteVector4.
void WriteValue(GxContentWriterBase& out, const GxVector4& value) { out.WriteVector4("m_Value", value); }
void WriteValue(GxContentWriterBase& out, const GxVector2& value) { out.WriteVector2("m_Value", value); }
void WriteValue(GxContentWriterBase& out, float value) { out.WriteF32("m_Value", value); }
void WriteValue(GxContentWriterBase& out, uint32_t value) { out.WriteU32("m_Value", value); }
// A vertex value is written as one Vector4 per element of v, in order and all under "m_Value",
// with no count before them. The number written follows v's size only.
void WriteValue(GxContentWriterBase& out, const GxNcVertexValues& value)
{
    for (const GxVector4& vertex : value.v) out.WriteVector4("m_Value", vertex);
}

// Vector, image and event keys end with these four fields. They are written after each key's own
// fields, so a change here moves the tail of every one of those key records at once.
template <typename Key>
void WriteKeyTail(GxContentWriterBase& out, const Key& key)
{
    out.WriteU32("m_InterMode", key.m_InterMode);
    out.WriteF32("m_InterParam0", key.m_InterParam0);
    out.WriteF32("m_InterParam1", key.m_InterParam1);
    out.WriteU32("m_Selected", key.m_Selected);
}

template <typename Key>
void WriteTrack(GxContentWriterBase& out, const std::vector<Key>& keys)
{
    // Each track is an unnamed list carrying its key count. An empty vector still writes a
    // ListBegin with count 0 and a ListEnd, so every track keeps its place in the layer.
    out.ListBegin("", "", static_cast<uint32_t>(keys.size()));
    for (const Key& key : keys) {
        out.WriteS32("m_Time", key.m_Time);
        WriteValue(out, key.m_Value);
        WriteKeyTail(out, key);
        // Only vertex keys carry m_SelectedLocalFlags, written after the shared tail. The if
        // constexpr drops this line for every other key type, which therefore need no such member.
        if constexpr (std::is_same_v<Key, GxNcVertexKey>) out.WriteU32("m_SelectedLocalFlags", key.m_SelectedLocalFlags);
    }
    out.ListEnd();
}

// Image keys cannot go through WriteTrack: they hold four names and pattern fields rather than one
// m_Value. They keep the same unnamed list framing and the same tail.
void WriteImageKeys(GxContentWriterBase& out, const std::vector<GxNcImageKey>& keys)
{
    out.ListBegin("", "", static_cast<uint32_t>(keys.size()));
    for (const GxNcImageKey& key : keys) {
        out.WriteS32("m_Time", key.m_Time);
        out.WriteString("m_ImageSetName", std::u16string_view(key.m_ImageSetName));
        out.WriteString("m_ImageFileName", std::u16string_view(key.m_ImageFileName));
        out.WriteString("m_MotionGroupName", std::u16string_view(key.m_MotionGroupName));
        out.WriteString("m_MotionName", std::u16string_view(key.m_MotionName));
        out.WriteS32("m_PatternIndex", key.m_PatternIndex);
        out.WriteS32("m_Width", key.m_Width);
        out.WriteS32("m_Height", key.m_Height);
        out.WriteS32("m_OffsetFrame", key.m_OffsetFrame);
        out.WriteU32("m_LoopMode", key.m_LoopMode);
        WriteKeyTail(out, key);
    }
    out.ListEnd();
}

// A layer is written as its names and IDs, fourteen u32 fields, then eleven key lists: image keys
// first, then ten WriteTrack calls. Reordering any of these calls reorders the written record.
void WriteLayer(GxContentWriterBase& out, const GxNcLayerTrack& layer)
{
    out.WriteString("m_LayerName", std::u16string_view(layer.m_LayerName));
    out.WriteString("m_EnumName", std::u16string_view(layer.m_EnumName));
    out.WriteU32("m_LayerID", layer.m_LayerID);
    out.WriteS32("m_LastTime", layer.m_LastTime);
    out.WriteU32("m_LoopMode", layer.m_LoopMode);
    out.WriteU32("m_LayerType", layer.m_LayerType);
    out.WriteS32("m_AttachIndex", layer.m_AttachIndex);
    // The name and value pairs keep the u32 fields in one listed order for the loop below. Moving
    // an entry moves that field in the output.
    const std::pair<const char*, uint32_t> flags[] = {
        {"m_VertexCount", layer.m_VertexCount},   {"m_EditLock", layer.m_EditLock},
        {"m_EditVisible", layer.m_EditVisible},   {"m_LightEnable", layer.m_LightEnable},
        {"m_AlphaTestEnable", layer.m_AlphaTestEnable}, {"m_ZWriteEnable", layer.m_ZWriteEnable},
        {"m_ZTestEnable", layer.m_ZTestEnable},   {"m_StencilMode", layer.m_StencilMode},
        {"m_StencilTestEnable", layer.m_StencilTestEnable}, {"m_ViewMode", layer.m_ViewMode},
        {"m_BlendMode", layer.m_BlendMode},       {"m_FilterMode", layer.m_FilterMode},
        {"m_Selected", layer.m_Selected},         {"m_Expanded", layer.m_Expanded},
    };
    for (const auto& [name, value] : flags) out.WriteU32(name, value);
    WriteImageKeys(out, layer.imageKeys);
    WriteTrack(out, layer.positionKeys);
    WriteTrack(out, layer.scaleKeys);
    WriteTrack(out, layer.rotationKeys);
    WriteTrack(out, layer.pivotKeys);
    WriteTrack(out, layer.scaleFactorKeys);
    WriteTrack(out, layer.opacityKeys);
    WriteTrack(out, layer.visibilityKeys);
    WriteTrack(out, layer.vertexOffsetKeys);
    WriteTrack(out, layer.vertexColorKeys);
    WriteTrack(out, layer.secondVector2Keys);
}

// Walks one sibling chain and recurses into each node's first child, so a node's stratum encloses
// its whole subtree. For root A with child B and sibling C, the output is Begin A, Begin B, End B,
// End A, Begin C, End C. A null node writes nothing.
void WriteTreeLevel(GxContentWriterBase& out, const GxSimpleNode* node)
{
    for (; node; node = node->nextSibling) {
        // The cast needs every node in the tree to be a GxNcLayerNode; GxAddTestNode inserts only
        // those.
        const auto* layerNode = static_cast<const GxNcLayerNode*>(node);
        out.TreeStratumBegin();
        out.WriteString("m_LayerName", std::u16string_view(layerNode->m_LayerName));
        out.WriteS32("m_LayerIndex", layerNode->m_LayerIndex);
        WriteTreeLevel(out, node->firstChild);
        out.TreeStratumEnd();
    }
}

// A motion is written as its names, ID and four times, then the named layer list, the sound key
// list, one list per event track, and finally the layer tree.
void WriteMotion(GxContentWriterBase& out, const GxNcMotion& motion)
{
    out.WriteString("m_MotionName", std::u16string_view(motion.m_MotionName));
    out.WriteString("m_EnumName", std::u16string_view(motion.m_EnumName));
    out.WriteU32("m_MotionID", motion.m_MotionID);
    out.WriteS32("m_TotalDuration", motion.m_TotalDuration);
    out.WriteS32("m_StartTime", motion.m_StartTime);
    out.WriteS32("m_PlayTime", motion.m_PlayTime);
    out.WriteS32("m_EndTime", motion.m_EndTime);
    out.ListBegin("m_LayerList", "", static_cast<uint32_t>(motion.layers.size()));
    for (const GxNcLayerTrack& layer : motion.layers) WriteLayer(out, layer);
    out.ListEnd();
    // Sound keys carry only a mode and a selected flag, not the full tail that WriteKeyTail
    // writes.
    out.ListBegin("", "", static_cast<uint32_t>(motion.soundKeys.size()));
    for (const GxNcSoundKey& key : motion.soundKeys) {
        out.WriteS32("m_Time", key.m_Time);
        out.WriteString("m_SoundName", std::u16string_view(key.m_SoundName));
        out.WriteU32("m_InterMode", key.m_InterMode);
        out.WriteU32("m_Selected", key.m_Selected);
    }
    out.ListEnd();
    // Each entry of eventKeys becomes its own list in array order, empty ones included. Only the
    // key count of each track is written, never the number of tracks.
    for (const auto& track : motion.eventKeys) {
        out.ListBegin("", "", static_cast<uint32_t>(track.size()));
        for (const GxNcEventKey& key : track) {
            out.WriteS32("m_Time", key.m_Time);
            out.WriteS32("m_EventID", key.m_EventID);
            out.WriteU32("m_AfterCallFlag", key.m_AfterCallFlag);
            out.WriteString("m_Param", std::u16string_view(key.m_Param));
            WriteKeyTail(out, key);
        }
        out.ListEnd();
    }
    // The tree's strata sit between TreeBegin and TreeEnd; an empty tree, with a null root, writes
    // just that pair.
    out.TreeBegin("m_LayerTree", "");
    WriteTreeLevel(out, motion.layerTree.GetRoot());
    out.TreeEnd();
}

}  // namespace

// The text flag only picks the header tag, so it must match the form of the writer passed in. The
// record order below is the order the file holds.
void GxWriteTestProject(GxContentWriterBase& out, const GxNcProject& project, bool text)
{
    out.WriteHeader(text ? "TNCPROJ" : "BNCPROJ", 1);
    out.WriteString("m_ProjectName", std::u16string_view(project.m_ProjectName));
    const std::pair<const char*, uint32_t> ids[] = {
        {"m_IssuableMotionID", project.m_IssuableMotionID},   {"m_IssuableLayerID", project.m_IssuableLayerID},
        {"m_IssuableMotionGroupID", project.m_IssuableMotionGroupID}, {"m_IssuableActorID", project.m_IssuableActorID},
        {"m_IssuableStageID", project.m_IssuableStageID},     {"m_IssuableReserveID0", project.m_IssuableReserveID0},
        {"m_IssuableReserveID1", project.m_IssuableReserveID1}, {"m_IssuableReserveID2", project.m_IssuableReserveID2},
        {"m_IssuableReserveID3", project.m_IssuableReserveID3},
    };
    for (const auto& [name, value] : ids) out.WriteU32(name, value);
    out.ListBegin("m_MotionGroupList", "", static_cast<uint32_t>(project.motionGroups.size()));
    for (const auto& group : project.motionGroups) {
        out.WriteString("m_MotionGroupName", std::u16string_view(group->m_MotionGroupName));
        out.WriteString("m_EnumName", std::u16string_view(group->m_EnumName));
        out.WriteU32("m_MotionGroupID", group->m_MotionGroupID);
        out.ListBegin("m_MotionList", "", static_cast<uint32_t>(group->motions.size()));
        for (const auto& motion : group->motions) WriteMotion(out, *motion);
        out.ListEnd();
    }
    out.ListEnd();
    // Stages are written as a count, stageCount, with no entries inside the list.
    out.ListBegin("m_StageList", "", project.stageCount);
    out.ListEnd();
    out.ListBegin("m_ImageSetFileNameList", "", static_cast<uint32_t>(project.imageSetFileNames.size()));
    for (const std::u16string& name : project.imageSetFileNames) out.WriteString("m_FileName", std::u16string_view(name));
    out.ListEnd();
}

// Opens the file with "wb", which truncates any old content, and picks the writer that matches the
// flag. It returns false when the open fails; otherwise the result is whether fclose succeeded.
bool GxWriteTestProject(const std::string& path, const GxNcProject& project, bool text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::unique_ptr<GxContentWriterBase> out;
    if (text) {
        out = std::make_unique<GxContentTextWriter>(file);
    } else {
        out = std::make_unique<GxContentBinaryWriter>(file);
    }
    GxWriteTestProject(*out, project, text);
    return std::fclose(file) == 0;
}

// m_InterParam1 and m_Selected keep the key's defaults; the header defaults interMode to 1 and
// param to 0.
GxNcVectorKey GxTestVectorKey(int32_t time, GxVector4 value, uint32_t interMode, float param)
{
    GxNcVectorKey key;
    key.m_Time = time;
    key.m_Value = value;
    key.m_InterMode = interMode;
    key.m_InterParam0 = param;
    return key;
}

// Only the last group is compared by name. An earlier group with the same name is not reused, so
// adding to "a", "b", then "a" again gives three groups.
GxNcMotion& GxAddTestMotion(GxNcProject& project, const char16_t* group, const char16_t* name)
{
    if (project.motionGroups.empty() || project.motionGroups.back()->m_MotionGroupName != group) {
        project.motionGroups.push_back(std::make_unique<GxNcMotionGroup>());
        project.motionGroups.back()->m_MotionGroupName = group;
    }
    auto& motions = project.motionGroups.back()->motions;
    motions.push_back(std::make_unique<GxNcMotion>());
    motions.back()->m_MotionName = name;
    motions.back()->m_EndTime = 60;
    return *motions.back();
}

// Appends the node as the last child of parent, or as the last top-level node when parent is null.
// It walks from the first child (or the root) along nextSibling and passes the last sibling to
// Insert, which is null when that level is empty.
GxNcLayerNode* GxAddTestNode(GxNcMotion& motion, const char16_t* layerName, GxNcLayerNode* parent)
{
    auto* node = new GxNcLayerNode;
    node->m_LayerName = layerName;
    GxSimpleNode* last = parent ? parent->firstChild : motion.layerTree.GetRoot();
    while (last && last->nextSibling) last = last->nextSibling;
    motion.layerTree.Insert(node, parent, last);
    return node;
}

// The motion group and motion names keep their defaults, so the key refers to an image pattern
// rather than to a motion.
GxNcImageKey GxTestPatternKey(int32_t time, const char16_t* imageSet, const char16_t* file, int32_t pattern)
{
    GxNcImageKey key;
    key.m_Time = time;
    key.m_ImageSetName = imageSet;
    key.m_ImageFileName = file;
    key.m_PatternIndex = pattern;
    return key;
}
