/*
 * Reads only the summary values of a saved game, through the player-file loader and the content
 * reader.
 */
#include "data/GxGameDataSummary.h"

#include <memory>

#include "base/GxLog.h"
#include "data/GxBinBuffer.h"
#include "data/GxContentReaderBase.h"
#include "data/GxPlayerFileLoad.h"
#include "data/GxSaveFileTags.h"

bool ReadGameDataSummary(std::u16string_view path, GameDataSummary& out)
{
    out = GameDataSummary{};
    GxBinBuffer buffer;
    const GxPlayerFileFault fault = GxLoadPlayerFile(path, kGxGameDataHeader, buffer);
    if (fault != GxPlayerFileFault::None) {
        // A missing file just means an empty slot, so it is not logged.
        if (fault != GxPlayerFileFault::Missing) {
            ErrorLog(u"セーブデータを読み込めませんでした(%s): %s\n", path, GxDescribePlayerFileFault(fault));
        }
        return false;
    }
    const std::unique_ptr<GxContentReaderBase> reader = GxOpenPlayerContent(buffer, kGxGameDataHeader);
    if (!reader) {
        return false;
    }
    // This is set before the values are read, so a file whose values fail to read still reports
    // that it exists while the call returns false.
    out.m_Exists = true;
    reader->ReadString("m_SaveTime", out.m_SaveTime);
    reader->ReadString("m_GameDataTitle", out.m_GameDataTitle);
    reader->ReadString("m_RestoreSequence", out.m_RestoreSequence);
    reader->ReadString("m_RestoreSubParam", out.m_RestoreSubParam);
    reader->ReadBit32("m_GameDataOption", out.m_GameDataOption);
    return reader->GetErrorCount() == 0;
}
