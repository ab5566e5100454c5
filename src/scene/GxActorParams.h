// What an actor looks like (GxActorVisualParam) and one timed change of it
// (GxActionParam), both saved with the actor.
#pragma once

#include <cstdint>

#include "base/GxGeometry.h"
#include "task/GxTaskBase.h"

class GxContentWriterBase;
class GxContentReaderBase;

class GxActorVisualParam {
public:
    virtual ~GxActorVisualParam() = default;
    virtual bool Save(GxContentWriterBase& writer) const;
    virtual bool Load(GxContentReaderBase& reader);

    bool m_Visible = true;
    float m_OrderZ = 1000.0f;
    int32_t m_Alpha = 255;
    GxFColor m_Color0{1, 1, 1, 1};
    GxFColor m_Color1{0, 0, 0, 0};
    GxVec4 m_Pos;
    GxVec4 m_Scale{1, 1, 1, 0};
    GxVec4 m_Rot;  // degrees
    GxVec4 m_CenterPos;
    GxVector2 m_UVOffset;
    GxVec4 m_ShakeOffsetPos;
    int32_t m_BlendMode = 2;
};

// Action types; any other number waits.
enum GxActionType : int32_t {
    kGxActionWait = 0,
    kGxActionAlpha = 1,
    kGxActionMoveTo = 2,
    kGxActionScaleTo = 3,
    kGxActionRotateTo = 4,
    kGxActionMoveBy = 5,
    kGxActionScaleBy = 6,
    kGxActionRotateBy = 7,
    kGxActionShow = 8,
    kGxActionHide = 9,
    kGxActionShake = 10,
    kGxActionSetAlpha = 11,
    kGxActionColor0 = 12,
    kGxActionColor1 = 13,
    kGxActionBlendMode = 14,
};

// Easing of an action's progress.
enum GxActionEasing : uint32_t {
    kGxEaseLinear = 1,
    kGxEaseOut = 2,
    kGxEaseIn = 3,
    kGxEaseInOut = 4,
};

class GxActionParam {
public:
    virtual ~GxActionParam() = default;
    // The fourth components of the start and end values are not stored.
    virtual bool Save(GxContentWriterBase& writer) const;
    virtual bool Load(GxContentReaderBase& reader);

    int32_t m_ActionType = kGxActionWait;
    int32_t m_TimeLeft = 0;
    int32_t m_TimeTotal = 0;
    GxVec4 m_Start;
    GxVec4 m_End;
    uint32_t m_InterMode = kGxEaseLinear;
    int32_t m_InterParam = 0;
    bool m_InitCompleted = false;
};

// The eased progress for a linear progress u in 0..1.
float GxEaseActionProgress(uint32_t mode, float u);
