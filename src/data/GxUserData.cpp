/*
 * Keeps the in-game state held by `GxUserData`. It resets the choice list and the holds, rebuilds
 * the object for a new game, trims the backlog, marks a choice in progress, and maps a sound kind
 * and slot to its record. Every sound accessor goes through `MutableSoundRecord`, which alone
 * decides which slots exist.
 */
#include "data/GxUserData.h"

#include <utility>

// One extra item lets choices be numbered from 1: a `choiceCount` of 3 gives 4 items.
GxUserData::GxUserData(int choiceCount) : m_SelectMenuItemList(static_cast<size_t>(choiceCount) + 1) {}

void GxUserData::ResetSelection()
{
    // Items are reset in place, so the list length, and with it `ChoiceCount`, is unchanged.
    for (GxSelectMenuItem& item : m_SelectMenuItemList) {
        item = GxSelectMenuItem{};
    }
    m_SelectHash.clear();
    m_CancelSelectNum = 0;
}

void GxUserData::ClearHolds()
{
    m_Hold_WaitClick = 0;
    m_Hold_WaitTime = 0;
    m_Hold_WaitTime_TimeLeft = 0;
    m_Hold_EndOfMovie = 0;
    m_Hold_EndOfLayerActionAll = 0;
    m_Hold_EndOfLayerActionSeparate = 0;
    m_Hold_EndOfLayerActionSeparate_LayerName.clear();
    m_Hold_EndOfBGM = 0;
    m_Hold_EndOfBGV = 0;
    m_Hold_EndOfSE = 0;
    m_Hold_EndOfVoice = 0;
}

bool GxUserData::IsAnyHoldSet() const
{
    // Only the nine hold flags are tested; the time left and the layer name are not.
    return m_Hold_WaitClick != 0 || m_Hold_WaitTime != 0 || m_Hold_EndOfMovie != 0 ||
           m_Hold_EndOfLayerActionAll != 0 || m_Hold_EndOfLayerActionSeparate != 0 || m_Hold_EndOfBGM != 0 ||
           m_Hold_EndOfBGV != 0 || m_Hold_EndOfSE != 0 || m_Hold_EndOfVoice != 0;
}

void GxUserData::ResetForNewGame()
{
    // Rebuilding from `ChoiceCount()` keeps the list size, and the replay flag is carried over by
    // hand.
    const bool replay = m_ReplayMode;
    *this = GxUserData(ChoiceCount());
    m_ReplayMode = replay;
}

void GxUserData::AddMessageLog(GxMessageLogElement element, size_t limit)
{
    m_MessageLog.push_back(std::move(element));
    // With `limit` 100 and 100 entries, the push makes 101 and one entry is dropped. A `limit` of
    // 0 leaves the log empty.
    while (m_MessageLog.size() > limit) {
        m_MessageLog.pop_front();
    }
}

void GxUserData::BeginSelection()
{
    m_LastSelectNum = 0;
    m_IsSelecting = true;
}

void GxUserData::RecordChoice(int index)
{
    m_LastSelectNum = index;
    m_IsSelecting = false;
}

GxSoundRecord* GxUserData::MutableSoundRecord(GxSoundRecordKind kind, int slot)
{
    // Slot -1, or slot 4 of a four-slot array, gives null.
    const auto inSlots = [slot](auto& records) {
        return slot >= 0 && static_cast<size_t>(slot) < records.size() ? &records[static_cast<size_t>(slot)] : nullptr;
    };
    switch (kind) {
    case GxSoundRecordKind::Music: return slot == 0 ? &m_BGMRecord : nullptr;
    case GxSoundRecordKind::Ambient: return slot == 0 ? &m_BGVRecord : nullptr;
    case GxSoundRecordKind::Effect: return inSlots(m_SERecords);
    case GxSoundRecordKind::Voice: return inSlots(m_VoiceRecords);
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

const GxSoundRecord* GxUserData::SoundRecord(GxSoundRecordKind kind, int slot) const
{
    // Reuses the single lookup; the pointer comes back as const, so nothing is changed through it.
    return const_cast<GxUserData*>(this)->MutableSoundRecord(kind, slot);
}

bool GxUserData::RecordSound(GxSoundRecordKind kind, int slot, GxSoundRecord record)
{
    GxSoundRecord* target = MutableSoundRecord(kind, slot);
    // A slot the kind lacks changes nothing and gives false.
    if (target) {
        *target = std::move(record);
    }
    return target != nullptr;
}
