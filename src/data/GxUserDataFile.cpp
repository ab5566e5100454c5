// The game data's own sections of a saved game; the script and the scene
// write theirs between and after them.
#include <type_traits>

#include "base/GxFormat.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "data/GxUserData.h"

namespace {

// The smallest element of each list in either form, so that a count read
// from a damaged file is refused before the list is sized by it.
constexpr uint32_t kMinMenuItemBytes = 2 * 6 + 4 * 2;
// This works out to 12 + 6 + 4 × 11 = 62, against 20 for a menu item. A change to either element's
// field list has to be matched in its constant, because the count check relies on it.
constexpr uint32_t kMinLogElementBytes = 2 * 6 + 3 * 2 + GxMessageLogElement::kVoices * (6 + 5);

// Accumulates the results of a run of writes: the first failure does not
// stop the rest, but the run fails.
class WriteRun {
public:
    // The writer is a public member `w`, so each helper takes only the run and can both write and
    // record the result.
    explicit WriteRun(GxContentWriterBase& writer) : w(writer) {}
    // `m_Ok` can only go from true to false, never back.
    void operator+=(bool written) { m_Ok = written && m_Ok; }
    bool Ok() const { return m_Ok; }

    GxContentWriterBase& w;

private:
    bool m_Ok = true;
};

void WriteMenuItems(WriteRun& run, const std::vector<GxSelectMenuItem>& items)
{
    // The count goes into the list header ahead of the items, so it must equal the number of items
    // written below.
    run += run.w.ListBegin("m_SelectMenuItemList", "", static_cast<uint32_t>(items.size()));
    for (const GxSelectMenuItem& item : items) {
        // The field order inside each item must match `ReadMenuItems` exactly.
        run += run.w.ItemBegin();
        run += run.w.WriteString("m_Text", item.m_Text);
        run += run.w.WriteString("m_Label", item.m_Label);
        run += run.w.WriteBool("m_Enable", item.m_Enable);
        run += run.w.WriteBool("m_Visible", item.m_Visible);
        run += run.w.WriteBool("m_BeforeSelected", item.m_BeforeSelected);
        run += run.w.WriteBool("m_UseGosub", item.m_UseGosub);
        run += run.w.ItemEnd();
    }
    run += run.w.ListEnd();
}

void ReadMenuItems(GxContentReaderBase& r, std::vector<GxSelectMenuItem>& items)
{
    uint32_t count = 0;
    // If the list header or the count check fails, the function returns with the list left as it
    // was.
    if (!r.ListBegin("m_SelectMenuItemList", count) || !r.CheckCount(count, kMinMenuItemBytes)) {
        return;
    }
    // The whole list is replaced, so the menu takes the size the file gives: a count of 4 makes
    // `ChoiceCount` 3.
    items.assign(count, GxSelectMenuItem{});
    for (GxSelectMenuItem& item : items) {
        // Results are ignored here; `ReadSummaryAndState` compares the reader's error count after
        // the whole section.
        r.ItemBegin();
        r.ReadString("m_Text", item.m_Text);
        r.ReadString("m_Label", item.m_Label);
        r.ReadBool("m_Enable", item.m_Enable);
        r.ReadBool("m_Visible", item.m_Visible);
        r.ReadBool("m_BeforeSelected", item.m_BeforeSelected);
        r.ReadBool("m_UseGosub", item.m_UseGosub);
        r.ItemEnd();
    }
    r.ListEnd();
}

void WriteMessageLog(WriteRun& run, const std::deque<GxMessageLogElement>& log)
{
    // The list name must be the same string that `ReadMessageLog` passes to `ListBegin`.
    run += run.w.ListBegin("GxMessageLogElement", "", static_cast<uint32_t>(log.size()));
    for (const GxMessageLogElement& element : log) {
        run += run.w.ItemBegin();
        run += run.w.WriteString("m_Name", element.m_Name);
        run += run.w.WriteString("m_Message", element.m_Message);
        run += run.w.WriteBool("m_IgnoreKinsoku", element.m_IgnoreKinsoku);
        run += run.w.WriteBool("m_DisenableAutoNewline", element.m_DisenableAutoNewline);
        run += run.w.WriteBool("m_ShowNameByText", element.m_ShowNameByText);
        // All four voice slots are written, empty ones included, so every element has the same
        // number of fields.
        for (const GxMessageLogVoice& voice : element.m_Voices) {
            run += run.w.WriteString("m_VoiceFileName", voice.m_VoiceFileName);
            run += run.w.WriteS32("m_VoiceCharID", voice.m_VoiceCharID);
        }
        run += run.w.ItemEnd();
    }
    run += run.w.ListEnd();
}

void ReadMessageLog(GxContentReaderBase& r, std::deque<GxMessageLogElement>& log)
{
    uint32_t count = 0;
    if (!r.ListBegin("GxMessageLogElement", count) || !r.CheckCount(count, kMinLogElementBytes)) {
        return;
    }
    // As with the menu, the backlog takes the length read from the file, and every element starts
    // from its defaults.
    log.assign(count, GxMessageLogElement{});
    for (GxMessageLogElement& element : log) {
        r.ItemBegin();
        r.ReadString("m_Name", element.m_Name);
        r.ReadString("m_Message", element.m_Message);
        r.ReadBool("m_IgnoreKinsoku", element.m_IgnoreKinsoku);
        r.ReadBool("m_DisenableAutoNewline", element.m_DisenableAutoNewline);
        r.ReadBool("m_ShowNameByText", element.m_ShowNameByText);
        for (GxMessageLogVoice& voice : element.m_Voices) {
            r.ReadString("m_VoiceFileName", voice.m_VoiceFileName);
            r.ReadS32("m_VoiceCharID", voice.m_VoiceCharID);
        }
        r.ItemEnd();
    }
    r.ListEnd();
}

// The holds, in file order, shared by writing and reading.
template <typename Data, typename Visitor>
void VisitHolds(Data& d, Visitor&& v)
{
    // Both `WriteSummaryAndState` and `ReadSummaryAndState` take this order, so a change here
    // changes the format for both.
    v("m_Hold_WaitClick", d.m_Hold_WaitClick);
    v("m_Hold_WaitTime", d.m_Hold_WaitTime);
    v("m_Hold_WaitTime_TimeLeft", d.m_Hold_WaitTime_TimeLeft);
    v("m_Hold_EndOfMovie", d.m_Hold_EndOfMovie);
    v("m_Hold_EndOfLayerActionAll", d.m_Hold_EndOfLayerActionAll);
    v("m_Hold_EndOfLayerActionSeparate", d.m_Hold_EndOfLayerActionSeparate);
    v("m_Hold_EndOfLayerActionSeparate_LayerName", d.m_Hold_EndOfLayerActionSeparate_LayerName);
    v("m_Hold_EndOfBGM", d.m_Hold_EndOfBGM);
    v("m_Hold_EndOfBGV", d.m_Hold_EndOfBGV);
    v("m_Hold_EndOfSE", d.m_Hold_EndOfSE);
    v("m_Hold_EndOfVoice", d.m_Hold_EndOfVoice);
}

// Where a sound section is read before it replaces the game data's records.
struct SoundRecords {
    GxSoundRecord m_BGMRecord;
    GxSoundRecord m_BGVRecord;
    std::array<GxSoundRecord, GxUserData::kEffectSlots> m_SERecords;
    std::array<GxSoundRecord, GxUserData::kVoiceSlots> m_VoiceRecords;
};

// The ten sound records in file order: music, ambient voice, effects, voices.
template <typename Data, typename Visitor>
void VisitSoundRecords(Data& d, Visitor&& v)
{
    // That is 1 + 1 + 4 + 4 = 10 records, each written as six fields.
    v(d.m_BGMRecord);
    v(d.m_BGVRecord);
    for (auto& record : d.m_SERecords) {
        v(record);
    }
    for (auto& record : d.m_VoiceRecords) {
        v(record);
    }
}

}  // namespace

std::u16string GxFormatSaveTime(const std::tm& localTime)
{
    // `tm_year` counts from 1900 and `tm_mon` from 0, so `tm_mon` 2 prints "03". `%02d` pads a day
    // of 5 to "05".
    return GxFormatText(u"%04d/%02d/%02d %02d:%02d:%02d", localTime.tm_year + 1900, localTime.tm_mon + 1,
                        localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
}

bool GxUserData::WriteSummaryAndState(GxContentWriterBase& writer) const
{
    // Every field is attempted even after a failure; the result is the combined one.
    WriteRun run(writer);
    run += writer.WriteString("m_SaveTime", m_SaveTime);
    run += writer.WriteString("m_GameDataTitle", m_GameDataTitle);
    run += writer.WriteString("m_RestoreSequence", m_RestoreSequence);
    run += writer.WriteString("m_RestoreSubParam", m_RestoreSubParam);
    run += writer.WriteBit32("m_GameDataOption", m_GameDataOption);
    run += writer.WriteBool("m_IsSelecting", m_IsSelecting);
    run += writer.WriteS32("m_LastSelectNum", m_LastSelectNum);
    run += writer.WriteS32("m_CancelSelectNum", m_CancelSelectNum);
    run += writer.WriteString("m_SelectHash", m_SelectHash);
    // The menu list sits between `m_SelectHash` and the holds, and the read side must visit it at
    // the same point.
    WriteMenuItems(run, m_SelectMenuItemList);
    // Only the layer name among the holds is a string; every other hold is written as a signed
    // 32-bit value.
    VisitHolds(*this, [&run](std::string_view name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::u16string>) {
            run += run.w.WriteString(name, value);
        } else {
            run += run.w.WriteS32(name, value);
        }
    });
    run += writer.WriteS32("m_NameIdentifyMode", m_NameIdentifyMode);
    run += writer.WriteBool("m_IgnoreKinsoku", m_IgnoreKinsoku);
    run += writer.WriteS32("m_LastDialogResult", m_LastDialogResult);
    WriteMessageLog(run, m_MessageLog);
    run += writer.WriteBool("m_HideWindowByCommandFlag", m_HideWindowByCommandFlag);
    return run.Ok();
}

bool GxUserData::ReadSummaryAndState(GxContentReaderBase& reader)
{
    // Only errors added from here on count, so errors from an earlier section do not fail this
    // one.
    const uint32_t errorsBefore = reader.GetErrorCount();
    // A full copy is made, so fields not in the section, such as `m_ReplayMode` and the sound
    // records, keep their values.
    GxUserData read = *this;
    reader.ReadString("m_SaveTime", read.m_SaveTime);
    reader.ReadString("m_GameDataTitle", read.m_GameDataTitle);
    reader.ReadString("m_RestoreSequence", read.m_RestoreSequence);
    reader.ReadString("m_RestoreSubParam", read.m_RestoreSubParam);
    reader.ReadBit32("m_GameDataOption", read.m_GameDataOption);
    reader.ReadBool("m_IsSelecting", read.m_IsSelecting);
    reader.ReadS32("m_LastSelectNum", read.m_LastSelectNum);
    reader.ReadS32("m_CancelSelectNum", read.m_CancelSelectNum);
    reader.ReadString("m_SelectHash", read.m_SelectHash);
    ReadMenuItems(reader, read.m_SelectMenuItemList);
    VisitHolds(read, [&reader](std::string_view name, auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::u16string>) {
            reader.ReadString(name, value);
        } else {
            reader.ReadS32(name, value);
        }
    });
    reader.ReadS32("m_NameIdentifyMode", read.m_NameIdentifyMode);
    reader.ReadBool("m_IgnoreKinsoku", read.m_IgnoreKinsoku);
    reader.ReadS32("m_LastDialogResult", read.m_LastDialogResult);
    ReadMessageLog(reader, read.m_MessageLog);
    reader.ReadBool("m_HideWindowByCommandFlag", read.m_HideWindowByCommandFlag);
    // Any failure inside, including those in the list helpers that ignore their results, shows up
    // as a changed count.
    if (reader.GetErrorCount() != errorsBefore) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool GxUserData::WriteSoundRecords(GxContentWriterBase& writer) const
{
    WriteRun run(writer);
    // The records are copied into `SoundRecords` so that writing and reading share
    // `VisitSoundRecords`.
    const SoundRecords records{m_BGMRecord, m_BGVRecord, m_SERecords, m_VoiceRecords};
    VisitSoundRecords(records, [&run](const GxSoundRecord& record) {
        run += run.w.WriteString("m_FileName", record.m_FileName);
        run += run.w.WriteS32("m_Loop", record.m_Loop);
        run += run.w.WriteU32("m_StartSeekPosTime", record.m_StartSeekPosTime);
        run += run.w.WriteU32("m_LoopPosTime", record.m_LoopPosTime);
        run += run.w.WriteS32("m_FadeInTime", record.m_FadeInTime);
        run += run.w.WriteS32("m_CharID", record.m_CharID);
    });
    return run.Ok();
}

bool GxUserData::ReadSoundRecords(GxContentReaderBase& reader)
{
    const uint32_t errorsBefore = reader.GetErrorCount();
    // Reading starts from the current records and replaces them only after the error check below
    // passes.
    SoundRecords read{m_BGMRecord, m_BGVRecord, m_SERecords, m_VoiceRecords};
    VisitSoundRecords(read, [&reader](GxSoundRecord& record) {
        reader.ReadString("m_FileName", record.m_FileName);
        reader.ReadS32("m_Loop", record.m_Loop);
        reader.ReadU32("m_StartSeekPosTime", record.m_StartSeekPosTime);
        reader.ReadU32("m_LoopPosTime", record.m_LoopPosTime);
        reader.ReadS32("m_FadeInTime", record.m_FadeInTime);
        reader.ReadS32("m_CharID", record.m_CharID);
    });
    if (reader.GetErrorCount() != errorsBefore) {
        return false;
    }
    m_BGMRecord = std::move(read.m_BGMRecord);
    m_BGVRecord = std::move(read.m_BGVRecord);
    m_SERecords = std::move(read.m_SERecords);
    m_VoiceRecords = std::move(read.m_VoiceRecords);
    return true;
}
