// Column layouts of the seven database tables.
#include "data/GxDBTables.h"

namespace {

// Each columns array lists the file's columns in order, with a name, a type tag and two counts,
// which are 1 and 0 for single-value columns. The members array beside it must have the same
// length and order, because StoreField uses the column index directly into m_Members. If the two
// drift apart, a field is parsed into the wrong member or read past the array's end.
constexpr GxDBColumnInfo kDBAvgCharColumns[] = {
    {u"ID", DBCOLUMN_INT, 1, 0},
    {u"CharName", DBCOLUMN_STRING, 1, 0},
    {u"SubLayerNum", DBCOLUMN_INT, 1, 0},
    {u"StandPath", DBCOLUMN_STRING, 1, 0},
    {u"NCProjFileName", DBCOLUMN_STRING, 1, 0},
    {u"VoicePath", DBCOLUMN_STRING, 1, 0},
    {u"VoiceVolumeID", DBCOLUMN_INT, 1, 0},
    {u"Comment", DBCOLUMN_STRING, 1, 0},
};

// The pointer types choose the parsing: ID, SubLayerNum and VoiceVolumeID are int32_t and go
// through GxDBParseInt, while the rest store the field text as it is.
const GxDBMember<DBAvgCharRow> kDBAvgCharMembers[] = {
    &DBAvgCharRow::ID, &DBAvgCharRow::CharName, &DBAvgCharRow::SubLayerNum, &DBAvgCharRow::StandPath,
    &DBAvgCharRow::NCProjFileName, &DBAvgCharRow::VoicePath, &DBAvgCharRow::VoiceVolumeID,
    &DBAvgCharRow::Comment,
};

// LoopPosTime is the table's one UINT column, so its uint32_t member takes StoreField's unsigned
// branch.
constexpr GxDBColumnInfo kDBBGMModeColumns[] = {
    {u"ID", DBCOLUMN_INT, 1, 0},
    {u"Name", DBCOLUMN_STRING, 1, 0},
    {u"FileName", DBCOLUMN_STRING, 1, 0},
    {u"LoopPosTime", DBCOLUMN_UINT, 1, 0},
    {u"ButtonIndex", DBCOLUMN_INT, 1, 0},
};

const GxDBMember<DBBGMModeRow> kDBBGMModeMembers[] = {
    &DBBGMModeRow::ID, &DBBGMModeRow::Name, &DBBGMModeRow::FileName, &DBBGMModeRow::LoopPosTime,
    &DBBGMModeRow::ButtonIndex,
};

// FileName is one column with 32 stored slots, of which 31 are used. Every slot lands in the same
// array member, indexed by StoreField's slot argument.
constexpr GxDBColumnInfo kDBCGModeColumns[] = {
    {u"ID", DBCOLUMN_INT, 1, 0},
    {u"Group", DBCOLUMN_INT, 1, 0},
    {u"Thumbnail", DBCOLUMN_STRING, 1, 0},
    {u"FileName", DBCOLUMN_STRING, kGxDBFileNameSlots, DBCGMode::kUsedFileNameSlots},
    {u"Count", DBCOLUMN_INT, 1, 0},
};

// &DBCGModeRow::FileName holds the array alternative of GxDBMember, which is the only alternative
// that uses the slot index.
const GxDBMember<DBCGModeRow> kDBCGModeMembers[] = {
    &DBCGModeRow::ID, &DBCGModeRow::Group, &DBCGModeRow::Thumbnail, &DBCGModeRow::FileName,
    &DBCGModeRow::Count,
};

// The first three columns match the CG table in name and type, but these rows hold a Label and a
// Help text instead of file names and a count.
constexpr GxDBColumnInfo kDBRPModeColumns[] = {
    {u"ID", DBCOLUMN_INT, 1, 0},
    {u"Group", DBCOLUMN_INT, 1, 0},
    {u"Thumbnail", DBCOLUMN_STRING, 1, 0},
    {u"Label", DBCOLUMN_STRING, 1, 0},
    {u"Help", DBCOLUMN_STRING, 1, 0},
};

const GxDBMember<DBRPModeRow> kDBRPModeMembers[] = {
    &DBRPModeRow::ID, &DBRPModeRow::Group, &DBRPModeRow::Thumbnail, &DBRPModeRow::Label, &DBRPModeRow::Help,
};

// Only ID is numeric here; the remaining five columns are stored as text.
constexpr GxDBColumnInfo kDBEffectColumns[] = {
    {u"ID", DBCOLUMN_INT, 1, 0},
    {u"GNCName", DBCOLUMN_STRING, 1, 0},
    {u"MotionGroup", DBCOLUMN_STRING, 1, 0},
    {u"Motion", DBCOLUMN_STRING, 1, 0},
    {u"Name", DBCOLUMN_STRING, 1, 0},
    {u"Descript", DBCOLUMN_STRING, 1, 0},
};

const GxDBMember<DBEffectRow> kDBEffectMembers[] = {
    &DBEffectRow::ID, &DBEffectRow::GNCName, &DBEffectRow::MotionGroup, &DBEffectRow::Motion,
    &DBEffectRow::Name, &DBEffectRow::Descript,
};

// All fourteen columns are either INT or STRING, so no float parsing happens in this table.
constexpr GxDBColumnInfo kDBUIModuleColumns[] = {
    {u"ID", DBCOLUMN_INT, 1, 0},
    {u"UIType", DBCOLUMN_INT, 1, 0},
    {u"ModuleName", DBCOLUMN_STRING, 1, 0},
    {u"ImageSetName", DBCOLUMN_STRING, 1, 0},
    {u"ImageName", DBCOLUMN_STRING, 1, 0},
    {u"Width", DBCOLUMN_INT, 1, 0},
    {u"Height", DBCOLUMN_INT, 1, 0},
    {u"ClientLeft", DBCOLUMN_INT, 1, 0},
    {u"ClientTop", DBCOLUMN_INT, 1, 0},
    {u"ClientWidth", DBCOLUMN_INT, 1, 0},
    {u"ClientHeight", DBCOLUMN_INT, 1, 0},
    {u"ShapeType", DBCOLUMN_INT, 1, 0},
    {u"FontIndex", DBCOLUMN_INT, 1, 0},
    {u"AnimeSpeed", DBCOLUMN_INT, 1, 0},
};

const GxDBMember<DBUIModuleRow> kDBUIModuleMembers[] = {
    &DBUIModuleRow::ID, &DBUIModuleRow::UIType, &DBUIModuleRow::ModuleName, &DBUIModuleRow::ImageSetName,
    &DBUIModuleRow::ImageName, &DBUIModuleRow::Width, &DBUIModuleRow::Height, &DBUIModuleRow::ClientLeft,
    &DBUIModuleRow::ClientTop, &DBUIModuleRow::ClientWidth, &DBUIModuleRow::ClientHeight,
    &DBUIModuleRow::ShapeType, &DBUIModuleRow::FontIndex, &DBUIModuleRow::AnimeSpeed,
};

// Left, Top and OrderZ are the only FLOAT columns among all seven tables, and they are parsed by
// GxDBParseFloat.
constexpr GxDBColumnInfo kDBUILayoutColumns[] = {
    {u"ID", DBCOLUMN_INT, 1, 0},
    {u"ParentName", DBCOLUMN_STRING, 1, 0},
    {u"ParentIndex", DBCOLUMN_INT, 1, 0},
    {u"ModuleName", DBCOLUMN_STRING, 1, 0},
    {u"TaskName", DBCOLUMN_STRING, 1, 0},
    {u"TaskIndex", DBCOLUMN_INT, 1, 0},
    {u"Create", DBCOLUMN_INT, 1, 0},
    {u"Visible", DBCOLUMN_INT, 1, 0},
    {u"Enabled", DBCOLUMN_INT, 1, 0},
    {u"Left", DBCOLUMN_FLOAT, 1, 0},
    {u"Top", DBCOLUMN_FLOAT, 1, 0},
    {u"OrderZ", DBCOLUMN_FLOAT, 1, 0},
    {u"GroupID", DBCOLUMN_INT, 1, 0},
    {u"Text", DBCOLUMN_STRING, 1, 0},
    {u"Label", DBCOLUMN_STRING, 1, 0},
    {u"Value", DBCOLUMN_INT, 1, 0},
    {u"Min", DBCOLUMN_INT, 1, 0},
    {u"Max", DBCOLUMN_INT, 1, 0},
    {u"AutoHelpTime", DBCOLUMN_INT, 1, 0},
    {u"Descript", DBCOLUMN_STRING, 1, 0},
};

// There are twenty entries, in the same order as the twenty columns above.
const GxDBMember<DBUILayoutRow> kDBUILayoutMembers[] = {
    &DBUILayoutRow::ID, &DBUILayoutRow::ParentName, &DBUILayoutRow::ParentIndex, &DBUILayoutRow::ModuleName,
    &DBUILayoutRow::TaskName, &DBUILayoutRow::TaskIndex, &DBUILayoutRow::Create, &DBUILayoutRow::Visible,
    &DBUILayoutRow::Enabled, &DBUILayoutRow::Left, &DBUILayoutRow::Top, &DBUILayoutRow::OrderZ,
    &DBUILayoutRow::GroupID, &DBUILayoutRow::Text, &DBUILayoutRow::Label, &DBUILayoutRow::Value,
    &DBUILayoutRow::Min, &DBUILayoutRow::Max, &DBUILayoutRow::AutoHelpTime, &DBUILayoutRow::Descript,
};

} // namespace

// Each constructor hands its static arrays to GxDBTable, which keeps spans to them. The message is
// a format string with one %d, returned by GetOutOfRangeMessage.
DBAvgChar::DBAvgChar() : GxDBTable(kDBAvgCharColumns, kDBAvgCharMembers, u"DBAvgChar/ID out of range(%d)\n") {}

DBBGMMode::DBBGMMode() : GxDBTable(kDBBGMModeColumns, kDBBGMModeMembers, u"DBBGMMode/ID out of range(%d)\n") {}

DBCGMode::DBCGMode() : GxDBTable(kDBCGModeColumns, kDBCGModeMembers, u"DBCGMode/ID out of range(%d)\n") {}

DBRPMode::DBRPMode() : GxDBTable(kDBRPModeColumns, kDBRPModeMembers, u"DBRPMode/ID out of range(%d)\n") {}

DBEffect::DBEffect() : GxDBTable(kDBEffectColumns, kDBEffectMembers, u"DBEffect/ID out of range(%d)\n") {}

DBUIModule::DBUIModule() : GxDBTable(kDBUIModuleColumns, kDBUIModuleMembers, u"DBUIModule/ID out of range(%d)\n") {}

DBUILayout::DBUILayout() : GxDBTable(kDBUILayoutColumns, kDBUILayoutMembers, u"DBUILayout/ID out of range(%d)\n") {}
