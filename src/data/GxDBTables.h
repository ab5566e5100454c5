// The seven database tables of a game with their rows, one member per
// column in file order.
#pragma once

#include "data/GxDBTable.h"

// The members default to zero or empty, which is what a row keeps when no line fills it.
struct DBAvgCharRow {
    int32_t ID = 0;
    std::u16string CharName;
    int32_t SubLayerNum = 0;
    std::u16string StandPath;
    std::u16string NCProjFileName;
    std::u16string VoicePath;
    int32_t VoiceVolumeID = 0;
    std::u16string Comment;
};

// Capacity is 80, so GetRow indexes must stay in 0-79.
class DBAvgChar : public GxDBTable<DBAvgCharRow, 80> {
public:
    DBAvgChar();
};

struct DBBGMModeRow {
    int32_t ID = 0;
    std::u16string Name;
    std::u16string FileName;
    // Unsigned, but parsed through GxDBParseInt and cast, so "-1" becomes 4294967295.
    uint32_t LoopPosTime = 0;
    int32_t ButtonIndex = 0;
};

class DBBGMMode : public GxDBTable<DBBGMModeRow, 60> {
public:
    DBBGMMode();
};

struct DBCGModeRow {
    int32_t ID = 0;
    int32_t Group = 0;
    std::u16string Thumbnail;
    // 32 slots are stored; consumers use slots 0-30.
    std::array<std::u16string, kGxDBFileNameSlots> FileName;
    // GxCompleteCGCounts replaces a zero here with the number of non-empty slots.
    int32_t Count = 0;
};

// Also the shape of the CG parameter table, filled from the same file.
class DBCGMode : public GxDBTable<DBCGModeRow, 200> {
public:
    // The loops in GxDatabases.cpp stop at this bound, so slot 31 is stored but never split,
    // counted or searched.
    static constexpr int kUsedFileNameSlots = 31;
    DBCGMode();
};

struct DBRPModeRow {
    int32_t ID = 0;
    int32_t Group = 0;
    std::u16string Thumbnail;
    std::u16string Label;
    std::u16string Help;
};

class DBRPMode : public GxDBTable<DBRPModeRow, 200> {
public:
    DBRPMode();
};

struct DBEffectRow {
    int32_t ID = 0;
    std::u16string GNCName;
    std::u16string MotionGroup;
    std::u16string Motion;
    std::u16string Name;
    std::u16string Descript;
};

class DBEffect : public GxDBTable<DBEffectRow, 80> {
public:
    DBEffect();
};

struct DBUIModuleRow {
    int32_t ID = 0;
    int32_t UIType = 0;
    std::u16string ModuleName;
    std::u16string ImageSetName;
    std::u16string ImageName;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t ClientLeft = 0;
    int32_t ClientTop = 0;
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    int32_t ShapeType = 0;
    int32_t FontIndex = 0;
    int32_t AnimeSpeed = 0;
};

// Capacity is 256 rows.
class DBUIModule : public GxDBTable<DBUIModuleRow, 256> {
public:
    DBUIModule();
};

struct DBUILayoutRow {
    int32_t ID = 0;
    std::u16string ParentName;
    int32_t ParentIndex = 0;
    std::u16string ModuleName;
    std::u16string TaskName;
    int32_t TaskIndex = 0;
    int32_t Create = 0;
    int32_t Visible = 0;
    int32_t Enabled = 0;
    // Left, Top and OrderZ are the only float members among the row types.
    float Left = 0;
    float Top = 0;
    float OrderZ = 0;
    int32_t GroupID = 0;
    std::u16string Text;
    std::u16string Label;
    int32_t Value = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t AutoHelpTime = 0;
    std::u16string Descript;
};

// Capacity is 512 rows, the largest of the seven tables.
class DBUILayout : public GxDBTable<DBUILayoutRow, 512> {
public:
    DBUILayout();
};
