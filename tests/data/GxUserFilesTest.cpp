// The player's files: settings, permanent data and the game data's own
// sections of a saved game, in both forms, against files assembled byte by
// byte from the documented layout, and damaged ones.
#include <gtest/gtest.h>

#include <functional>

#include "data/GxBinBuffer.h"
#include "data/GxContentFileWrite.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxContentWriterBase.h"
#include "data/GxGameDataSummary.h"
#include "data/GxUserConfig.h"
#include "data/GxUserData.h"
#include "data/GxUserDataPerman.h"
#include "GxUserFileSamples.h"
#include "support/GxTestSupport.h"

namespace {

// A binary content file assembled by hand: big-endian numbers, each value
// its type code and payload, as another program would write it.
class HandMadeFile {
public:
    // The tag is zero-padded to 16 bytes and followed by the version as a word, so Header("BCD",
    // 100) is B, C, D, 13 zeros, then 00 00 00 64; the values start at byte 20.
    HandMadeFile& Header(std::string_view tag, uint32_t version)
    {
        std::string padded(tag);
        padded.resize(16, '\0');
        m_Bytes += padded;
        return Word(version);
    }
    // Type codes used here: 5 signed, 6 unsigned, 11 bool, 21 bit set, 26 string, 32 and 33 list
    // begin and end. The text form writes the same codes in hex, as 1a and 15 in the hand-written
    // files.
    HandMadeFile& S32(int32_t value) { return Code(5).Word(static_cast<uint32_t>(value)); }
    HandMadeFile& U32(uint32_t value) { return Code(6).Word(value); }
    HandMadeFile& Bool(bool value) { return Code(11).Byte(value ? 1 : 0); }
    HandMadeFile& Bit32(uint32_t value) { return Code(21).Word(value); }
    // UTF-8 text.
    HandMadeFile& String(std::string_view text)
    {
        // The byte length comes before the text and a zero byte after it, so "SCENE1" takes 1 + 4
        // + 6 + 1 = 12 bytes.
        Code(26).Word(static_cast<uint32_t>(text.size()));
        m_Bytes += text;
        return Byte(0);
    }
    // A list carries its count at the start and only a code at its end.
    HandMadeFile& ListBegin(uint32_t count) { return Code(32).Word(count); }
    HandMadeFile& ListEnd() { return Code(33); }

    const std::string& Bytes() const { return m_Bytes; }

private:
    HandMadeFile& Code(uint8_t code) { return Byte(code); }
    HandMadeFile& Byte(uint8_t value)
    {
        m_Bytes += static_cast<char>(value);
        return *this;
    }
    HandMadeFile& Word(uint32_t value)
    {
        // The most significant byte goes first, so 0x80000400 becomes 80 00 04 00.
        for (int shift = 24; shift >= 0; shift -= 8) {
            Byte(static_cast<uint8_t>(value >> shift));
        }
        return *this;
    }

    std::string m_Bytes;
};

std::u16string Wide(const std::string& path)
{
    // Each byte becomes one UTF-16 unit; the file names used in these tests are plain ASCII.
    return std::u16string(path.begin(), path.end());
}

// The sample settings in the documented order, assembled by hand.
HandMadeFile SampleConfigFile()
{
    HandMadeFile f;
    // The screen mode, then the three wait times and the opacity, then nine switches in the order
    // of the sample's fields.
    f.Header("BCD", 100).S32(1).S32(11).S32(12).S32(13).S32(14);
    f.Bool(true).Bool(false).Bool(false).Bool(false).Bool(true).Bool(true).Bool(false).Bool(true).Bool(false);
    // The page and the last file number, then eight volumes from 21 to 28, master first and voice
    // master last.
    f.S32(9).S32(77);
    for (int32_t volume = 21; volume <= 28; ++volume) {
        f.S32(volume);
    }
    for (int id = 0; id < GxUserConfig::kVoiceVolumeIds; ++id) {
        f.S32(40 + id);
    }
    // The three game switches, then the two scroll speeds, one of them negative.
    f.Bool(true).Bool(true).Bool(true).S32(-5).S32(99);
    return f;
}

// The sample permanent data as another program would write it.
HandMadeFile SamplePermanFile()
{
    HandMadeFile f;
    f.Header("BPD", 100);
    // Each read-flag entry is a key, a word count and the words. scene1.txt has messages 1 and 70
    // read: 1 is bit 1 of word 0 (0x2) and 70 is bit 70 - 64 = 6 of word 2 (0x40), so there are
    // three words with an empty one between.
    f.U32(2).String("scene1.txt").U32(3).U32(0x2).U32(0).U32(0x40);
    // Message 31 is the top bit of the single word.
    f.String("\xE7\xB5\x82\xE7\xAB\xA0.txt").U32(1).U32(0x80000000);
    // Choice 2 is bit 2, which is 0x4.
    f.U32(1).String("hash\t\"q\"").U32(1).U32(0x4);
    f.U32(2).String("SCENE1").String("SCENE3");
    // CG entries are a key and a signed value; the entry with 0 is written, not dropped.
    f.U32(2).String("ev_01a").S32(1).String("ev_02").S32(0);
    f.Bit32(0x80000400);
    return f;
}

bool WriteUserData(const GxUserData& data, GxContentWriterBase& w)
{
    // Writes the header and the two sections in the order ReadUserData reads them.
    return w.WriteHeader("BGD", 100) && data.WriteSummaryAndState(w) && data.WriteSoundRecords(w);
}

// Reads the two sections after the header into `data`; false on any error.
bool ReadUserData(const std::vector<uint8_t>& bytes, GxUserData& data)
{
    // The reader is chosen from the bytes, and the tag must match the form: TGD for text, BGD for
    // binary.
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(bytes.data(), bytes.size());
    uint32_t version = 0;
    const bool text = GxContentIsTextForm(bytes.data(), bytes.size());
    // IsEnd and the error count turn trailing bytes, or any error the reader only counted, into
    // failure even when both sections returned true.
    return reader->ReadHeader(text ? "TGD" : "BGD", version) && data.ReadSummaryAndState(*reader) &&
           data.ReadSoundRecords(*reader) && reader->IsEnd() && reader->GetErrorCount() == 0;
}

class GxUserFilesTest : public GxGameFolderTest {
protected:
    // The file `name` in the game folder, which is the save folder here.
    std::u16string Save(const std::string& name) const { return Wide(Path(name)); }
};

}  // namespace

TEST_F(GxUserFilesTest, SettingsRoundTripAndMatchTheDocumentedLayout)
{
    const GxUserConfig sample = GxSampleUserConfig();
    // The writer must produce exactly the hand-assembled bytes.
    ASSERT_TRUE(sample.Save(Save("userconf.dat")));
    EXPECT_EQ(ReadFile("userconf.dat"), SampleConfigFile().Bytes());

    WriteFile("handmade.dat", SampleConfigFile().Bytes());
    GxUserConfig loaded;
    ASSERT_TRUE(loaded.Load(Save("handmade.dat")));
    // The hand-made file also reads back as the sample, so writing and reading agree.
    EXPECT_EQ(loaded, sample);
}

TEST_F(GxUserFilesTest, SettingsKeepTheirValuesWhenTheFileIsMissingWrongOrShort)
{
    GxUserConfig config;
    EXPECT_FALSE(config.Load(Save("userconf.dat")));
    EXPECT_EQ(config, GxUserConfig{});
    EXPECT_EQ(config.m_Volume_BGM, 80);
    EXPECT_EQ(config.m_Volume_Master, 100);

    HandMadeFile wrongTag;
    wrongTag.Header("BPD", 100).S32(1);
    WriteFile("wrong.dat", wrongTag.Bytes());
    EXPECT_FALSE(config.Load(Save("wrong.dat")));
    EXPECT_EQ(config, GxUserConfig{});
    // The wrong tag is refused, and the log names the tag that was expected.
    EXPECT_TRUE(m_Log.Contains(u"GxContentBinaryReader/FileHeader Isn't BCD"));

    // A file of an older version may end after any whole value: the text
    // wait time made it into the file, the rest stay as they were.
    HandMadeFile shortFile;
    shortFile.Header("BCD", 7).S32(0).S32(33);
    WriteFile("short.dat", shortFile.Bytes());
    // A version 7 file that ends after its second value is accepted.
    EXPECT_TRUE(config.Load(Save("short.dat")));
    GxUserConfig expected;
    expected.m_TextWaitTime = 33;
    EXPECT_EQ(config, expected);

    // The same end in a file of the current version, an older one cut
    // inside a value, a newer version and bytes after the last field are
    // damage: nothing changes.
    HandMadeFile currentShort;
    currentShort.Header("BCD", 100).S32(0).S32(44);
    HandMadeFile newer;
    newer.Header("BCD", 101).S32(0).S32(44);
    std::string cutInside = shortFile.Bytes();
    // Dropping the last byte cuts the 33 word in the middle.
    cutInside.pop_back();
    ASSERT_TRUE(GxUserConfig{}.Save(Save("full.dat")));
    // A lone 0x05, an S32 code with no payload, after a complete file.
    const std::string tail = ReadFile("full.dat") + std::string(1, '\x05');
    for (const std::string& bytes : {currentShort.Bytes(), newer.Bytes(), cutInside, tail}) {
        WriteFile("damaged.dat", bytes);
        EXPECT_FALSE(config.Load(Save("damaged.dat"))) << bytes.size() << " bytes";
        // Every damaged load leaves the config exactly as the short file left it, so a failed load
        // assigns nothing.
        EXPECT_EQ(config, expected);
    }
}

TEST_F(GxUserFilesTest, PermanentDataRoundTripsInBothForms)
{
    const GxUserDataPerman sample = GxSamplePerman();
    for (const bool binary : {true, false}) {
        ASSERT_TRUE(sample.Save(Save("permanent.dat"), binary, nullptr)) << binary;
        // The first byte tells the form: B for binary, T for text.
        EXPECT_EQ(ReadFile("permanent.dat")[0], binary ? 'B' : 'T');
        GxUserDataPerman loaded;
        // The stale entry has to be gone afterwards, so Load replaces the data rather than merging
        // into it.
        loaded.SetMessageRead(u"stale.txt", 3);
        ASSERT_TRUE(loaded.Load(Save("permanent.dat"), nullptr)) << binary;
        EXPECT_EQ(loaded, sample) << binary;
    }
    // After the loop the text form is on disk; its header is the tag, a TAB, then the version.
    EXPECT_EQ(ReadFile("permanent.dat").substr(0, 4), "TPD\t");
}

TEST_F(GxUserFilesTest, PermanentDataMatchesTheDocumentedLayout)
{
    ASSERT_TRUE(GxSamplePerman().Save(Save("permanent.dat"), true, nullptr));
    EXPECT_EQ(ReadFile("permanent.dat"), SamplePermanFile().Bytes());

    WriteFile("handmade.dat", SamplePermanFile().Bytes());
    GxUserDataPerman loaded;
    ASSERT_TRUE(loaded.Load(Save("handmade.dat"), nullptr));
    EXPECT_EQ(loaded, GxSamplePerman());
}

TEST_F(GxUserFilesTest, HandWrittenTextPermanentDataIsReadWithTheTextReader)
{
    // Each line holds a hex type code, a field name, a byte length for strings, then the value.
    // a.txt's words are 0 and 256, so word 1 is 0x100, bit 8: message 32 + 8 = 40 is read and 39
    // is not.
    WriteFile("permanent.dat",
              "TPD\t100\n"
              "06\tm_ReadedMessageFlags\t1\n"
              "1a\tKey\t5\t\"a.txt\"\n"
              "06\tFlags\t2\n"
              "06\tValue\t0\n"
              "06\tValue\t256\n"
              "06\tm_SelectedMenuFlags\t0\n"
              "06\tm_PassedReplayLabels\t1\n"
              "1a\tKey\t4\t\"\\\"R\\\"\"\n"
              "06\tm_ShowedCGFlags\t1\n"
              "1a\tKey\t3\t\"ev1\"\n"
              "05\tValue\t1\n"
              "15\tm_ExtraOption\t1024\n");
    GxUserDataPerman loaded;
    ASSERT_TRUE(loaded.Load(Save("permanent.dat"), nullptr));
    EXPECT_TRUE(loaded.IsMessageRead(u"a.txt", 40));
    EXPECT_FALSE(loaded.IsMessageRead(u"a.txt", 39));
    // The escaped quotes in the text string come back as plain quotes.
    EXPECT_TRUE(loaded.IsReplayLabelPassed(u"\"R\""));
    EXPECT_TRUE(loaded.IsCGShown(u"ev1"));
    // The decimal 1024 written for m_ExtraOption is 0x400.
    EXPECT_EQ(loaded.m_ExtraOption, 0x400u);
}

TEST_F(GxUserFilesTest, ReadMessageBit40MakesTwoWords)
{
    GxUserDataPerman perman;
    perman.SetMessageRead(u"new.txt", 40);
    // Bit 40 lies in word 40 / 32 = 1 at bit 40 % 32 = 8, so the flags grow to two words and the
    // first stays zero.
    EXPECT_EQ(perman.m_ReadedMessageFlags.at(u"new.txt").Words(), (std::vector<uint32_t>{0, 1u << 8}));
    // A message past the last stored word reads as unread.
    EXPECT_FALSE(perman.IsMessageRead(u"new.txt", 100));
    ASSERT_TRUE(perman.Save(Save("permanent.dat"), true, nullptr));
    HandMadeFile expected;
    expected.Header("BPD", 100).U32(1).String("new.txt").U32(2).U32(0).U32(0x100);
    // Empty menu, replay and CG lists are written as zero counts, followed by an empty option
    // word.
    expected.U32(0).U32(0).U32(0).Bit32(0);
    EXPECT_EQ(ReadFile("permanent.dat"), expected.Bytes());
}

TEST_F(GxUserFilesTest, PermanentDataThatCannotBeReadChangesNothing)
{
    const GxUserDataPerman before = GxSamplePerman();
    GxUserDataPerman perman = before;
    EXPECT_FALSE(perman.Load(Save("permanent.dat"), nullptr));

    HandMadeFile gameData;
    // A game-data tag, BGD, where BPD is expected.
    gameData.Header("BGD", 100).String("2026/01/01 00:00:00");
    WriteFile("wrong.dat", gameData.Bytes());
    EXPECT_FALSE(perman.Load(Save("wrong.dat"), nullptr));
    EXPECT_EQ(perman, before);

    // A key list that claims more keys than the file holds.
    HandMadeFile lying;
    // The count says a million keys but the file holds one; the load has to fail when the bytes
    // run out.
    lying.Header("BPD", 100).U32(1000000).String("a.txt").U32(1).U32(1);
    WriteFile("lying.dat", lying.Bytes());
    EXPECT_FALSE(perman.Load(Save("lying.dat"), nullptr));
    EXPECT_EQ(perman, before);

    // A value of the wrong type in the middle.
    std::string bytes = SamplePermanFile().Bytes();
    // A string's type code sits 5 bytes before its text (the code, then 4 length bytes); setting
    // it to 5 puts a signed integer where a string is expected.
    bytes[bytes.find("SCENE1") - 5] = 5;
    WriteFile("mistyped.dat", bytes);
    EXPECT_FALSE(perman.Load(Save("mistyped.dat"), nullptr));
    EXPECT_EQ(perman, before);
}

TEST_F(GxUserFilesTest, EveryTruncationOfPermanentDataIsRefused)
{
    ASSERT_TRUE(GxSamplePerman().Save(Save("full.dat"), true, nullptr));
    const std::string full = ReadFile("full.dat");
    GxUserDataPerman perman;
    perman.SetCGShown(u"kept");
    const GxUserDataPerman before = perman;
    // Tries every prefix of the full file, from empty to one byte short.
    for (size_t length = 0; length < full.size(); ++length) {
        WriteFile("cut.dat", full.substr(0, length));
        EXPECT_FALSE(perman.Load(Save("cut.dat"), nullptr)) << length;
        // ASSERT stops at the first prefix that changes the data, since every later check would
        // rest on a changed object.
        ASSERT_EQ(perman, before) << length;
    }
    // The full file still loads after all those failures.
    ASSERT_TRUE(perman.Load(Save("full.dat"), nullptr));
    EXPECT_EQ(perman, GxSamplePerman());
}

TEST_F(GxUserFilesTest, GameDataSectionsRoundTripInBothForms)
{
    const GxUserData sample = GxSampleUserData();
    for (const bool binary : {true, false}) {
        std::vector<uint8_t> bytes;
        // Each form is written to memory and read back by ReadUserData, which picks the header tag
        // from the bytes.
        ASSERT_TRUE(GxWriteContentBytes(
            binary,
            [&sample, binary](GxContentWriterBase& w) {
                return w.WriteHeader(binary ? "BGD" : "TGD", 100) && sample.WriteSummaryAndState(w) &&
                       sample.WriteSoundRecords(w);
            },
            bytes));
        GxUserData loaded(1);
        // m_ReplayMode is not in the file, so the load has to leave it alone.
        loaded.m_ReplayMode = true;
        ASSERT_TRUE(ReadUserData(bytes, loaded)) << binary;
        GxUserData expected = sample;
        expected.m_ReplayMode = true;  // not part of a save
        EXPECT_EQ(loaded, expected) << binary;
    }
}

namespace {

// The start of a saved game as another program would write it: the summary
// and state of a game with one choice and one backlog line, then (below) the
// sound records with music and the second voice playing.
HandMadeFile HandMadeSummaryAndState()
{
    HandMadeFile f;
    // Save time, title and restore sequence, then an empty sub-parameter.
    f.Header("BGD", 100).String("2025/01/02 03:04:05").String("Chapter").String("SeqAvgMain").String("");
    // Option bits 6, not selecting, last choice 1, cancel 0, then the hash "h".
    f.Bit32(6).Bool(false).S32(1).S32(0).String("h");
    f.ListBegin(2);
    // Entry 0 is written with the values an untouched entry holds; entry 1, "Yes", follows.
    f.String("").String("").Bool(true).Bool(true).Bool(false).Bool(false);
    f.String("Yes").String("YES").Bool(true).Bool(false).Bool(true).Bool(false);
    f.ListEnd();
    // The hold values in order: wait click 3, four zeros, separate layer action 1 with the layer
    // "moon", three zeros, then voice end 9.
    f.S32(3).S32(0).S32(0).S32(0).S32(0).S32(1).String("moon").S32(0).S32(0).S32(0).S32(9);
    // Name mode 1, kinsoku ignored, last dialog result 1.
    f.S32(1).Bool(true).S32(1);
    f.ListBegin(1).String("Hiyori").String("Hello").Bool(false).Bool(true).Bool(true);
    // Four voice slots, each a name and a number; slots 1 and 2 are empty.
    f.String("v1.ogg").S32(2).String("").S32(0).String("").S32(0).String("v4.ogg").S32(5);
    f.ListEnd();
    f.Bool(true);
    return f;
}

HandMadeFile HandMadeGameData()
{
    HandMadeFile f = HandMadeSummaryAndState();
    // Ten sound records of six values each; the first is the music record.
    f.String("bgm/a.ogg").S32(1).U32(100).U32(200).S32(1000).S32(0);
    for (int record = 1; record < 10; ++record) {
        // Record 7 carries what RecordSound(Voice, 1) stores, as HandMadeGameDataValues shows.
        f.String(record == 7 ? "voice/b.ogg" : "").S32(0).U32(0).U32(0).S32(0).S32(record == 7 ? 3 : 0);
    }
    return f;
}

GxUserData HandMadeGameDataValues()
{
    GxUserData d(1);
    d.m_SaveTime = u"2025/01/02 03:04:05";
    d.m_GameDataTitle = u"Chapter";
    d.m_RestoreSequence = u"SeqAvgMain";
    d.m_GameDataOption = 6;
    d.m_LastSelectNum = 1;
    d.m_SelectHash = u"h";
    d.m_SelectMenuItemList[1] = {u"Yes", u"YES", true, false, true, false};
    d.m_Hold_WaitClick = 3;
    d.m_Hold_EndOfLayerActionSeparate = 1;
    d.m_Hold_EndOfLayerActionSeparate_LayerName = u"moon";
    d.m_Hold_EndOfVoice = 9;
    d.m_NameIdentifyMode = 1;
    d.m_IgnoreKinsoku = true;
    d.m_LastDialogResult = 1;
    GxMessageLogElement line;
    line.m_Name = u"Hiyori";
    line.m_Message = u"Hello";
    line.m_DisenableAutoNewline = true;
    line.m_Voices[0] = {u"v1.ogg", 2};
    line.m_Voices[3] = {u"v4.ogg", 5};
    d.m_MessageLog = {line};
    d.m_HideWindowByCommandFlag = true;
    d.RecordSound(GxSoundRecordKind::Music, 0, {u"bgm/a.ogg", 1, 100, 200, 1000, 0});
    d.RecordSound(GxSoundRecordKind::Voice, 1, {u"voice/b.ogg", 0, 0, 0, 0, 3});
    return d;
}

}  // namespace

TEST_F(GxUserFilesTest, GameDataSectionsMatchTheDocumentedLayout)
{
    const std::string handMade = HandMadeGameData().Bytes();
    GxUserData loaded(5);
    // The hand-assembled bytes have to read as the values built by the normal setters.
    ASSERT_TRUE(ReadUserData(std::vector<uint8_t>(handMade.begin(), handMade.end()), loaded));
    EXPECT_EQ(loaded, HandMadeGameDataValues());

    std::vector<uint8_t> written;
    ASSERT_TRUE(GxWriteContentBytes(
        true, [](GxContentWriterBase& w) { return WriteUserData(HandMadeGameDataValues(), w); }, written));
    // Writing those values gives back the same bytes, so the layout matches in both directions.
    EXPECT_EQ(std::string(written.begin(), written.end()), handMade);
}

// Each section takes effect only when all of it was read: a cut in the
// sound records leaves the records as they were, with the state before it
// read in full.
TEST_F(GxUserFilesTest, GameDataSectionsThatCannotBeReadChangeNothing)
{
    const std::string full = HandMadeGameData().Bytes();
    // The sound records begin right after the summary and state bytes.
    const size_t soundStart = HandMadeSummaryAndState().Bytes().size();
    const GxUserData before = GxSampleUserData();
    // What a cut inside the sound records should leave: the state from the file, and the sound
    // records from before.
    GxUserData stateRead = HandMadeGameDataValues();
    for (const auto kind : {GxSoundRecordKind::Music, GxSoundRecordKind::Ambient, GxSoundRecordKind::Effect,
                            GxSoundRecordKind::Voice}) {
        // SoundRecord returns null past the last slot of a kind, which ends the copy.
        for (int slot = 0; before.SoundRecord(kind, slot); ++slot) {
            stateRead.RecordSound(kind, slot, *before.SoundRecord(kind, slot));
        }
    }
    // Starts at 20, the full header, so every cut falls inside the sections.
    for (size_t length = 20; length < full.size(); ++length) {
        GxUserData data = before;
        EXPECT_FALSE(ReadUserData(std::vector<uint8_t>(full.begin(), full.begin() + length), data)) << length;
        // A cut before soundStart leaves everything as before; a later cut keeps the state that
        // was read and the old sounds.
        ASSERT_EQ(data, length < soundStart ? before : stateRead) << length;
    }
}

TEST_F(GxUserFilesTest, SaveTimeFormat)
{
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields give 2026/01/05.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 8;
    time.tm_sec = 9;
    EXPECT_EQ(GxFormatSaveTime(time), u"2026/01/05 07:08:09");
}

TEST_F(GxUserFilesTest, SummaryReadsTheFirstFiveValuesOfEitherForm)
{
    WriteFile("gamedata007.gd", HandMadeGameData().Bytes());
    GameDataSummary summary;
    // Only the header and the first five values are read, so the rest of the file is not needed.
    ASSERT_TRUE(ReadGameDataSummary(Save("gamedata007.gd"), summary));
    EXPECT_TRUE(summary.m_Exists);
    EXPECT_EQ(summary.m_SaveTime, u"2025/01/02 03:04:05");
    EXPECT_EQ(summary.m_GameDataTitle, u"Chapter");
    EXPECT_EQ(summary.m_RestoreSequence, u"SeqAvgMain");
    EXPECT_EQ(summary.m_RestoreSubParam, u"");
    EXPECT_EQ(summary.m_GameDataOption, 6u);

    WriteFile("gamedata008.gd",
              "TGD\t100\n"
              "1a\tm_SaveTime\t19\t\"2024/12/31 23:59:59\"\n"
              "1a\tm_GameDataTitle\t1\t\"T\"\n"
              "1a\tm_RestoreSequence\t3\t\"Seq\"\n"
              "1a\tm_RestoreSubParam\t1\t\"p\"\n"
              "15\tm_GameDataOption\t4294967295\n");
    ASSERT_TRUE(ReadGameDataSummary(Save("gamedata008.gd"), summary));
    EXPECT_EQ(summary.m_SaveTime, u"2024/12/31 23:59:59");
    EXPECT_EQ(summary.m_RestoreSubParam, u"p");
    // The all-ones option word is read from its decimal text.
    EXPECT_EQ(summary.m_GameDataOption, 0xFFFFFFFFu);

    EXPECT_FALSE(ReadGameDataSummary(Save("gamedata009.gd"), summary));
    // A missing file clears the summary, even though the previous call had filled it.
    EXPECT_FALSE(summary.m_Exists);
    EXPECT_EQ(summary.m_SaveTime, u"");

    // A permanent file in a slot's place is no saved game.
    WriteFile("gamedata010.gd", SamplePermanFile().Bytes());
    EXPECT_FALSE(ReadGameDataSummary(Save("gamedata010.gd"), summary));
    // The wrong tag counts as no saved game.
    EXPECT_FALSE(summary.m_Exists);

    // The header holds but the values do not.
    WriteFile("gamedata011.gd", HandMadeGameData().Bytes().substr(0, 30));
    EXPECT_FALSE(ReadGameDataSummary(Save("gamedata011.gd"), summary));
    // m_Exists stays true because the header was valid; only the values failed.
    EXPECT_TRUE(summary.m_Exists);
}
