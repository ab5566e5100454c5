/*
 * Saves and loads the player's settings as one binary content file. `VisitFields` lists every
 * field in file order, and either a `FieldWriter` or a `FieldReader` is passed to it, so both
 * directions walk the same sequence. `Save` writes a tag and the current version first, then each
 * field. `Load` gets the stored version from the player-file layer and reads into a copy. The copy
 * replaces the object only when every value was read, the reader counted no errors, and the data
 * ends right after the last field.
 */
#include "data/GxUserConfig.h"

#include <memory>

#include "data/GxBinBuffer.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentFileWrite.h"
#include "data/GxContentWriterBase.h"
#include "data/GxPlayerFileLoad.h"
#include "data/GxSaveFileTags.h"

namespace {

// The file order of the settings, shared by the writer and the reader so the
// two cannot drift apart. `Config` is const for writing.
template <typename Config, typename Visitor>
void VisitFields(Config& c, Visitor& v)
{
    // The file is positional, so reordering, removing or inserting a line here changes the format
    // in both directions. Only a trailing run of fields may be missing from an older file, so a
    // new field has to go at the end.
    v.Int("m_ScreenMode", c.m_ScreenMode);
    v.Int("m_TextWaitTime", c.m_TextWaitTime);
    v.Int("m_TextLongWaitTime", c.m_TextLongWaitTime);
    v.Int("m_AutoWaitTime", c.m_AutoWaitTime);
    v.Int("m_TextWindowOpacity", c.m_TextWindowOpacity);
    v.Bool("m_AllowSkipUnreadText", c.m_AllowSkipUnreadText);
    v.Bool("m_FastShowReadedText", c.m_FastShowReadedText);
    v.Bool("m_ChangeColorReadedText", c.m_ChangeColorReadedText);
    v.Bool("m_ChangeColorSelectedMenu", c.m_ChangeColorSelectedMenu);
    v.Bool("m_KeepAutoModeAfterSelect", c.m_KeepAutoModeAfterSelect);
    v.Bool("m_KeepSkipModeAfterSelect", c.m_KeepSkipModeAfterSelect);
    v.Bool("m_StopScreenSaver", c.m_StopScreenSaver);
    v.Bool("m_VoiceStopTiming", c.m_VoiceStopTiming);
    v.Bool("m_WaitVoiceEndOnAutoMode", c.m_WaitVoiceEndOnAutoMode);
    v.Int("m_GameDataPage", c.m_GameDataPage);
    v.Int("m_LastGameDataFileNum", c.m_LastGameDataFileNum);
    v.Int("m_Volume_Master", c.m_Volume_Master);
    v.Int("m_Volume_BGM", c.m_Volume_BGM);
    v.Int("m_Volume_BGV", c.m_Volume_BGV);
    v.Int("m_Volume_System", c.m_Volume_System);
    v.Int("m_Volume_Sound", c.m_Volume_Sound);
    v.Int("m_Volume_Movie", c.m_Volume_Movie);
    v.Int("m_Volume_RestrainBGM", c.m_Volume_RestrainBGM);
    v.Int("m_Volume_VoiceMaster", c.m_Volume_VoiceMaster);
    // All 32 entries are written under the same name, so the array's length is part of the format.
    for (auto& volume : c.m_Volume_Voice) {
        v.Int("m_Volume_Voice", volume);
    }
    v.Bool("m_Game_SkipBattleEffect", c.m_Game_SkipBattleEffect);
    v.Bool("m_Game_SkipSpecialAttackEffect", c.m_Game_SkipSpecialAttackEffect);
    v.Bool("m_Game_SkipBattleVoice", c.m_Game_SkipBattleVoice);
    v.Int("m_Game_MapScrollSpeed_ScreenEdge", c.m_Game_MapScrollSpeed_ScreenEdge);
    v.Int("m_Game_MapScrollSpeed_CursorKey", c.m_Game_MapScrollSpeed_CursorKey);
}

struct FieldWriter {
    GxContentWriterBase& writer;
    bool ok = true;

    // The call comes before `&& ok`, so each field is still written after an earlier failure,
    // while `ok` stays false once it has turned false.
    void Int(std::string_view name, int32_t value) { ok = writer.WriteS32(name, value) && ok; }
    void Bool(std::string_view name, bool value) { ok = writer.WriteBool(name, value) && ok; }
};

// A file of an older version may end before the fields added since; they
// keep their defaults. A file of the current version has every field, and
// a value that fails to read is damage in either.
struct FieldReader {
    GxContentReaderBase& reader;
    // True only for a file whose stored version is older than the current one.
    bool mayEndEarly = false;
    bool ended = false;
    bool ok = true;

    template <typename Value, typename Read>
    void Field(Value& value, Read read)
    {
        // `ended` latches: after an older file runs out, every later field is skipped and keeps
        // its value. For a current-version file `IsEnd` is never checked, so a short file shows up
        // as a failed read.
        ended = ended || (mayEndEarly && reader.IsEnd());
        if (!ended) {
            ok = read(value) && ok;
        }
    }
    void Int(std::string_view name, int32_t& value)
    {
        Field(value, [&](int32_t& out) { return reader.ReadS32(name, out); });
    }
    void Bool(std::string_view name, bool& value)
    {
        Field(value, [&](bool& out) { return reader.ReadBool(name, out); });
    }
};

}  // namespace

// Read into a copy: a damaged file changes nothing.
bool GxUserConfig::Load(std::u16string_view path)
{
    GxBinBuffer buffer;
    if (GxLoadPlayerFile(path, kGxUserConfigHeader, buffer) != GxPlayerFileFault::None) {
        return false;
    }
    uint32_t version = 0;
    // `version` is filled from the file's header. A null reader means the content could not be
    // opened, and nothing has changed yet.
    const std::unique_ptr<GxContentReaderBase> reader = GxOpenPlayerContent(buffer, kGxUserConfigHeader, &version);
    if (!reader) {
        return false;
    }
    // The copy starts from the present settings, so fields an older file lacks keep their current
    // values rather than the defaults.
    GxUserConfig loaded = *this;
    FieldReader fields{*reader, version < kGxUserConfigVersion};
    VisitFields(loaded, fields);
    // Any one of three checks refuses the file: a field read that returned false, an error counted
    // elsewhere by the reader, or bytes left over after the last field.
    if (!fields.ok || reader->GetErrorCount() != 0 || !reader->IsEnd()) {
        return false;
    }
    *this = loaded;
    return true;
}

bool GxUserConfig::Save(std::u16string_view path) const
{
    const auto write = [this](GxContentWriterBase& writer) {
        FieldWriter fields{writer};
        // The header's result seeds `ok`, so a failed header fails the save even if every field is
        // written.
        fields.ok = writer.WriteHeader(kGxUserConfigTag, kGxUserConfigVersion);
        VisitFields(*this, fields);
        return fields.ok;
    };
    return GxWriteContentFile(path, true, write, GxKeepPrevious::Yes);
}
