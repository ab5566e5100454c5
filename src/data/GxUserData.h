// The current game's resumable state besides the script and the scene: the
// choice list, the holds that keep the story waiting, the speaker rule, the
// backlog and the records of the sounds started, so a saved game can be
// shown, continued and heard again.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "data/GxSaveFileTags.h"

class GxContentReaderBase;
class GxContentWriterBase;

struct GxSelectMenuItem {
    std::u16string m_Text;
    std::u16string m_Label;
    bool m_Enable = true;
    bool m_Visible = true;
    bool m_BeforeSelected = false;
    bool m_UseGosub = false;

    bool operator==(const GxSelectMenuItem&) const = default;
};

struct GxMessageLogVoice {
    std::u16string m_VoiceFileName;
    int32_t m_VoiceCharID = 0;

    bool operator==(const GxMessageLogVoice&) const = default;
};

struct GxMessageLogElement {
    static constexpr int kVoices = 4;

    std::u16string m_Name;
    std::u16string m_Message;
    bool m_IgnoreKinsoku = false;
    bool m_DisenableAutoNewline = false;
    bool m_ShowNameByText = true;
    std::array<GxMessageLogVoice, kVoices> m_Voices;

    bool operator==(const GxMessageLogElement&) const = default;
};

struct GxSoundRecord {
    std::u16string m_FileName;
    int32_t m_Loop = 0;
    uint32_t m_StartSeekPosTime = 0;
    uint32_t m_LoopPosTime = 0;
    int32_t m_FadeInTime = 0;
    int32_t m_CharID = 0;

    void Clear() { *this = GxSoundRecord{}; }
    bool operator==(const GxSoundRecord&) const = default;
};

// The sounds a saved game starts again, each kind with its slots: one for
// the music and one for the ambient voice, four for effects and for voices.
enum class GxSoundRecordKind { Music, Ambient, Effect, Voice };

// The ways a hold may be cut short; a set hold always has bit 0 too.
enum GxHoldMask : int32_t {
    kGxHoldSet = 1,
    kGxHoldByClick = 2,
    kGxHoldBySkip = 8,
    kGxHoldDefault = 15,
};

class GxUserData {
public:
    static constexpr int kEffectSlots = 4;
    static constexpr int kVoiceSlots = 4;

    // `choiceCount` choices; item 0 of the list is never shown.
    explicit GxUserData(int choiceCount);
    virtual ~GxUserData() = default;

    // Every choice empty, enabled and visible; no hash, no cancel choice.
    void ResetSelection();
    // Every hold inactive.
    void ClearHolds();
    bool IsAnyHoldSet() const;
    // The state of a new game: no choices, holds, backlog or sounds.
    void ResetForNewGame();
    // Appends an entry and drops the oldest beyond `limit`.
    void AddMessageLog(GxMessageLogElement element, size_t limit);

    // The choices are shown and the story waits for one; none chosen yet.
    void BeginSelection();
    // Choice `index` (1-based) was taken; 0 when none could be shown.
    void RecordChoice(int index);
    // The choice a right click takes (0: none) and the key under which the
    // choice point's taken choices are remembered (empty: from its place).
    void SetCancelChoice(int index) { m_CancelSelectNum = index; }
    void SetChoicePointKey(std::u16string key) { m_SelectHash = std::move(key); }

    int ChoiceCount() const { return static_cast<int>(m_SelectMenuItemList.size()) - 1; }

    // What was started in a slot, for a save to start again; null for a slot
    // the kind does not have.
    const GxSoundRecord* SoundRecord(GxSoundRecordKind kind, int slot = 0) const;
    // Remembers what a slot started (an empty record: nothing plays there);
    // false for a slot the kind does not have.
    bool RecordSound(GxSoundRecordKind kind, int slot, GxSoundRecord record);
    bool ClearSoundRecord(GxSoundRecordKind kind, int slot = 0) { return RecordSound(kind, slot, {}); }
    // The voices of the line being shown, for the backlog and replay.
    const std::array<GxSoundRecord, kVoiceSlots>& VoiceRecords() const { return m_VoiceRecords; }
    bool operator==(const GxUserData&) const = default;

    // The value sections of a saved game. The summary and state run from the
    // save time to the hide-window flag (the save time as it stands here);
    // the sound records are the ten records, music first. A read changes
    // this object only when the whole section was read without an error
    // (the menu list then takes the size the file gives it).
    bool WriteSummaryAndState(GxContentWriterBase& writer) const;
    bool ReadSummaryAndState(GxContentReaderBase& reader);
    bool WriteSoundRecords(GxContentWriterBase& writer) const;
    bool ReadSoundRecords(GxContentReaderBase& reader);

    // Summary, shown on the save and load screens.
    std::u16string m_SaveTime;
    std::u16string m_GameDataTitle;
    std::u16string m_RestoreSequence;
    std::u16string m_RestoreSubParam;
    uint32_t m_GameDataOption = 0;

    bool m_IsSelecting = false;
    int32_t m_LastSelectNum = 0;
    int32_t m_CancelSelectNum = 0;
    std::u16string m_SelectHash;
    std::vector<GxSelectMenuItem> m_SelectMenuItemList;

    int32_t m_Hold_WaitClick = 0;
    int32_t m_Hold_WaitTime = 0;
    int32_t m_Hold_WaitTime_TimeLeft = 0;
    int32_t m_Hold_EndOfMovie = 0;
    int32_t m_Hold_EndOfLayerActionAll = 0;
    int32_t m_Hold_EndOfLayerActionSeparate = 0;
    std::u16string m_Hold_EndOfLayerActionSeparate_LayerName;
    int32_t m_Hold_EndOfBGM = 0;
    int32_t m_Hold_EndOfBGV = 0;
    int32_t m_Hold_EndOfSE = 0;
    int32_t m_Hold_EndOfVoice = 0;

    // 0 no speaker, 1 name as text, 2 name picture only, 3 picture else text.
    int32_t m_NameIdentifyMode = 2;
    bool m_IgnoreKinsoku = false;
    int32_t m_LastDialogResult = 0;
    std::deque<GxMessageLogElement> m_MessageLog;
    bool m_HideWindowByCommandFlag = false;

    // Not saved: the game runs as a replay started from the replay gallery.
    bool m_ReplayMode = false;

private:
    GxSoundRecord* MutableSoundRecord(GxSoundRecordKind kind, int slot);

    GxSoundRecord m_BGMRecord;
    GxSoundRecord m_BGVRecord;
    std::array<GxSoundRecord, kEffectSlots> m_SERecords;
    std::array<GxSoundRecord, kVoiceSlots> m_VoiceRecords;
};

// The save time shown on the save and load screens: "YYYY/MM/DD hh:mm:ss".
std::u16string GxFormatSaveTime(const std::tm& localTime);
