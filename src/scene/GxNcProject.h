// The records of a layer-animation project: motion groups holding motions,
// motions holding layers with their key-frame tracks, sound and event keys
// and the tree that places layers under parent layers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxGeometry.h"

struct GxNcOriginImage;
struct GxNcMotion;

struct GxNcImageKey {
    int32_t m_Time = 0;
    std::u16string m_ImageSetName;
    std::u16string m_ImageFileName;
    std::u16string m_MotionGroupName;
    std::u16string m_MotionName;
    int32_t m_PatternIndex = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_OffsetFrame = 0;
    uint32_t m_LoopMode = 1;
    uint32_t m_InterMode = 0;
    float m_InterParam0 = 0.0f;
    float m_InterParam1 = 0.0f;
    uint32_t m_Selected = 0;
    // Resolved after loading; null when the key names none or it is missing.
    const GxNcOriginImage* originImage = nullptr;
    const GxNcMotion* motion = nullptr;
};

// An interpolated key: the value type varies by track.
template <typename Value>
struct GxNcValueKey {
    int32_t m_Time = 0;
    Value m_Value{};
    uint32_t m_InterMode = 1;
    float m_InterParam0 = 0.0f;
    float m_InterParam1 = 0.0f;
    uint32_t m_Selected = 0;
};

using GxNcVectorKey = GxNcValueKey<GxVector4>;
using GxNcVector2Key = GxNcValueKey<GxVector2>;
using GxNcFloatKey = GxNcValueKey<float>;

struct GxNcIntKey : GxNcValueKey<uint32_t> {
    GxNcIntKey() { m_InterMode = 0; }
};

// The four corners and the centre of a layer's quad.
struct GxNcVertexValues {
    GxVector4 v[5];
    bool operator==(const GxNcVertexValues&) const = default;
};

struct GxNcVertexKey : GxNcValueKey<GxNcVertexValues> {
    uint32_t m_SelectedLocalFlags = 0;
};

struct GxNcSoundKey {
    int32_t m_Time = 0;
    std::u16string m_SoundName;
    uint32_t m_InterMode = 0;
    uint32_t m_Selected = 0;
};

struct GxNcEventKey {
    int32_t m_Time = 0;
    int32_t m_EventID = 0;
    uint32_t m_AfterCallFlag = 0;
    std::u16string m_Param;
    uint32_t m_InterMode = 0;
    float m_InterParam0 = 0.0f;
    float m_InterParam1 = 0.0f;
    uint32_t m_Selected = 0;
};

struct GxNcLayerTrack {
    std::u16string m_LayerName;
    std::u16string m_EnumName;
    uint32_t m_LayerID = 0;
    int32_t m_LastTime = 0;
    uint32_t m_LoopMode = 0;
    uint32_t m_LayerType = 0;
    int32_t m_AttachIndex = -1;
    uint32_t m_VertexCount = 5;
    uint32_t m_EditLock = 0;
    uint32_t m_EditVisible = 1;
    uint32_t m_LightEnable = 1;
    uint32_t m_AlphaTestEnable = 0;
    uint32_t m_ZWriteEnable = 0;
    uint32_t m_ZTestEnable = 0;
    uint32_t m_ViewMode = 0;
    uint32_t m_BlendMode = 1;
    uint32_t m_FilterMode = 1;
    uint32_t m_StencilMode = 0;
    uint32_t m_StencilTestEnable = 0;
    uint32_t m_Selected = 0;
    uint32_t m_Expanded = 0;

    std::vector<GxNcImageKey> imageKeys;
    std::vector<GxNcVectorKey> positionKeys;
    std::vector<GxNcVectorKey> scaleKeys;
    std::vector<GxNcVectorKey> rotationKeys;
    std::vector<GxNcVectorKey> pivotKeys;
    std::vector<GxNcVector2Key> scaleFactorKeys;
    std::vector<GxNcFloatKey> opacityKeys;
    std::vector<GxNcIntKey> visibilityKeys;
    std::vector<GxNcVertexKey> vertexOffsetKeys;
    std::vector<GxNcVertexKey> vertexColorKeys;
    // Loaded and kept; playback does not evaluate it.
    std::vector<GxNcVector2Key> secondVector2Keys;
};

class GxSimpleNode {
public:
    virtual ~GxSimpleNode() = default;

    GxSimpleNode* parent = nullptr;
    GxSimpleNode* prevSibling = nullptr;
    GxSimpleNode* nextSibling = nullptr;
    GxSimpleNode* firstChild = nullptr;
};

struct GxNcLayerNode : GxSimpleNode {
    std::u16string m_LayerName;
    int32_t m_LayerIndex = -1;
    const GxNcLayerTrack* layer = nullptr;

    GxNcLayerNode* Next() const { return static_cast<GxNcLayerNode*>(nextSibling); }
    GxNcLayerNode* FirstChild() const { return static_cast<GxNcLayerNode*>(firstChild); }
};

// A tree of nodes linked to parent, siblings and first child. Loading only
// appends, so new nodes go after the existing ones at their level.
class GxSimpleTree {
public:
    GxSimpleTree() = default;
    GxSimpleTree(const GxSimpleTree&) = delete;
    GxSimpleTree& operator=(const GxSimpleTree&) = delete;
    ~GxSimpleTree();

    GxSimpleNode* GetRoot() const { return m_Root; }
    // `parent` null: a top-level node. `after` null: the first at its level.
    void Insert(GxSimpleNode* node, GxSimpleNode* parent, GxSimpleNode* after);
    void Clear();

    bool ownsNodes = true;

private:
    GxSimpleNode* m_Root = nullptr;
};

struct GxNcMotion {
    std::u16string m_MotionName;
    std::u16string m_EnumName;
    uint32_t m_MotionID = 0;
    int32_t m_TotalDuration = 0;
    int32_t m_StartTime = 0;
    int32_t m_PlayTime = 0;
    int32_t m_EndTime = 0;
    GxSimpleTree layerTree;
    std::vector<GxNcLayerTrack> layers;
    std::vector<GxNcSoundKey> soundKeys;
    std::vector<GxNcEventKey> eventKeys[4];

    GxNcLayerNode* GetTreeRoot() const { return static_cast<GxNcLayerNode*>(layerTree.GetRoot()); }
};

struct GxNcMotionGroup {
    std::u16string m_MotionGroupName;
    std::u16string m_EnumName;
    uint32_t m_MotionGroupID = 0;
    std::vector<std::unique_ptr<GxNcMotion>> motions;
};

class GxContentReaderBase;

class GxNcProject {
public:
    GxNcProject() = default;
    GxNcProject(const GxNcProject&) = delete;
    GxNcProject& operator=(const GxNcProject&) = delete;
    virtual ~GxNcProject() = default;

    // Everything after the header tag, in file order. Records after the
    // reader's first error stay empty.
    void Read(GxContentReaderBase& reader);
    void ClearContent();

    std::u16string m_ProjectName;
    std::vector<std::unique_ptr<GxNcMotionGroup>> motionGroups;
    // Stage records carry no values, so only their number is kept.
    uint32_t stageCount = 0;
    std::vector<std::u16string> imageSetFileNames;
    uint32_t m_IssuableMotionID = 200000000;
    uint32_t m_IssuableLayerID = 100000000;
    uint32_t m_IssuableMotionGroupID = 400000000;
    uint32_t m_IssuableActorID = 500000000;
    uint32_t m_IssuableStageID = 600000000;
    uint32_t m_IssuableReserveID0 = 700000000;
    uint32_t m_IssuableReserveID1 = 800000000;
    uint32_t m_IssuableReserveID2 = 900000000;
    uint32_t m_IssuableReserveID3 = 1000000000;
};

const GxNcMotionGroup* FindMotionGroup(const GxNcProject* project, std::u16string_view groupName);
const GxNcMotion* FindMotion(const GxNcMotionGroup* group, std::u16string_view motionName);
// The list index of the first layer named `layerName`, or -1 (and null).
int32_t FindLayerIndex(const GxNcMotion* motion, std::u16string_view layerName, const GxNcLayerTrack** layer = nullptr);

// Calls visit(group, motion, layer) for every layer of every motion, in list order.
template <typename Visit>
void GxNcForEachLayer(GxNcProject& project, Visit visit)
{
    for (auto& group : project.motionGroups) {
        for (auto& motion : group->motions) {
            for (GxNcLayerTrack& layer : motion->layers) visit(*group, *motion, layer);
        }
    }
}
