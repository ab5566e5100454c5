// A whole saved game on a running core: what the player sees comes back to
// the pixel, the script resumes where it was, the sounds restart, and a file
// that is damaged in any way is refused with the running game untouched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "GxAdventureGameTest.h"
#include "GxTestScreens.h"
#include "base/GxString.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentFileWrite.h"
#include "data/GxPlayerFileLoad.h"
#include "data/GxUserState.h"
#include "game/GxAvgMainNames.h"
#include "game/GxGameDataFile.h"
#include "scene/GxNcImageSetFileBuild.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxSeqAvgMain.h"
#include "sound/GxSound.h"
#include "sound/GxSoundTestFiles.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

using namespace GxAvgMainNames;

// These are tab-separated module rows for the message and name windows. The choice module row is
// added only when WithChoiceButtons returns true.
const char* const kWindowModules =
    "1\t9\ttip_msgwindow\tcg/ui/\twin\t0\t0\t20\t20\t900\t150\t0\t3\t0\r\n"
    "2\t11\ttip_namewindow\tcg/ui/\tname\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n";
const char* const kChoiceModule = "3\t21\tbtn_select0\tui_test\tchoice\t0\t0\t0\t0\t0\t0\t0\t2\t0\r\n";

// These layout rows place both windows on the adventure screen's UI layer.
const char* const kLayout =
    "1\t$UI:SeqAvgMain\t0\ttip_msgwindow\t$MESWIN:SeqAvgMain\t-1\t1\t1\t1\t12\t568\t9000\t0\t\t\t0\t0\t0\t-1\t\r\n"
    "2\t$UI:SeqAvgMain\t0\ttip_namewindow\t$NAMEWIN:SeqAvgMain\t-1\t1\t0\t1\t40\t520\t9010\t0\t\t\t0\t0\t0\t-1\t\r\n";

// Alice's row gives the folders her stand pictures and voices are found under.
const char* const kCharacters =
    "#ID\tCharName\tSubLayerNum\tStandPath\tNCProjFileName\tVoicePath\tVoiceVolumeID\tComment\r\n"
    "1\tAlice\t0\tcg/stand/\t\tvoices/\t0\t\r\n";

// The second line reveals slowly while Alice walks across and the music
// plays; the counter tells how far the script got.
const char* const kScript =
    "*START\n"
    "# GLOBAL INGAME $step = 0\n"
    "# bgm(\"theme\", 0)\n"
    "# bg(\"red\", 0)\n"
    "# Alice(\"alice\", 100)\n"
    "# fin(0)\n"
    "First line.\n"
    "# $step = 1\n"
    "# Alice(\"alice\", 700, , , 3000, 2)\n"
    "Alice「A long second line that takes its time to appear, one letter after another, while she walks.」\n"
    "# $step = 2\n"
    "The third line.\n"
    "# $step = 3\n"
    "*SILENT\n"
    "Nothing plays.\n";

// This is thirty seconds of frames at 44100 Hz, so the music is still playing whenever a test
// saves or checks it.
constexpr uint32_t kMusicFrames = 44100 * 30;

class GxGameDataFileTest : public GxAdventureGameTest {
protected:
    void SetUp() override
    {
        GxAdventureGameTest::SetUp();
        WriteGame("GameDataTest", std::string(kWindowModules) + (WithChoiceButtons() ? kChoiceModule : ""), kLayout);
        WriteFile("data/db_avgchar.txt", std::string("\xEF\xBB\xBF") + kCharacters);
        WriteFile("cg/ui/name.png", GxSolidPng(0xFF404080, 200, 40));
        WriteFile("cg/bg/red.png", GxSolidPng(0xFFC03020, 1024, 768));
        WriteFile("cg/stand/alice.png", GxSolidPng(0xFF30A0E0, 200, 500));
        // Every sample of both channels is 500.
        WriteFile("bgms/theme.wav", GxTestWav(GxSoundFormatPcm(2, 44100, 16),
                                              GxTestBytes(std::vector<int16_t>(size_t{kMusicFrames} * 2, 500))));
        WriteFile("uisrc/choice_off.png", GxSolidPng(0xFF808080, 600, 40));
        WriteFile("uisrc/imageset.txt", "choice_off.png\n");
        WriteFile("uigis/keep", "");
        std::string error;
        // This builds the ui_test image set that the choice module names, from the one picture
        // listed in imageset.txt. Setup stops here with the builder's error if it fails.
        ASSERT_TRUE(GxNcBuildImageSetFiles(u"uisrc", u"uigis/ui_test.gis", GxNcBuildOptions(), false, error))
            << error;
        WriteFile("scripts/main.txt", kScript);
        // The core starts only after every file it reads is in place.
        StartCore();
    }

    // The subclass without choices overrides this to leave the choice module out.
    virtual bool WithChoiceButtons() const { return true; }

    GxUserData& Game() { return m_Core->GetUserState().data; }

    // Writes the running game to memory in binary or text form. The date is fixed, so two saves of
    // the same state give equal bytes, which the tests compare byte for byte.
    std::vector<uint8_t> SaveToMemory(bool binary = true)
    {
        std::tm fixed{};
        fixed.tm_year = 126;
        fixed.tm_mon = 11;
        fixed.tm_mday = 14;
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(GxWriteContentBytes(
            binary, [&](GxContentWriterBase& writer) { return GxWriteGameData(m_Core->GetGame(), writer, fixed); }, bytes));
        return bytes;
    }

    // size may be smaller than bytes.size(), which lets the truncation test feed each prefix of
    // one buffer.
    bool Restore(const std::vector<uint8_t>& bytes, size_t size, std::u16string& reason)
    {
        return GxRestoreGameData(m_Core->GetGame(), bytes.data(), size, reason);
    }

    // Finds the stand folder task and its Alice layer. Both casts must succeed, because the result
    // is dereferenced.
    GxTaskLayer& Alice() { return *dynamic_cast<GxTaskLayer*>(dynamic_cast<GxTaskFolder*>(Manage().FindTask(kStand))->FindTaskLocal(u"Alice", 0)); }

    GxImage Screen()
    {
        GxImage image;
        EXPECT_TRUE(m_Driver->Screenshot(image));
        return image;
    }

    // Returns the script's $step counter, which tells how far the story got.
    int64_t Step() { return IntVariable(u"step"); }

    // The first click shows the rest of a line still appearing, the
    // second moves on.
    void FinishTheLine()
    {
        m_Driver->Click(512, 300);
        // Five frames after each click let it take effect before the next one.
        m_Driver->Step(5);
        m_Driver->Click(512, 300);
        m_Driver->Step(5);
    }

    // Past the first line, into the reveal of the second with Alice on her
    // way.
    void ReachTheMiddleOfTheSecondLine()
    {
        FinishTheLine();
        // Fifteen more frames start the second line's reveal and Alice's walk, set to take 3000 in
        // the script, so a save now falls mid-way.
        m_Driver->Step(15);
        ASSERT_EQ(Step(), 1);
    }
};

}  // namespace

TEST_F(GxGameDataFileTest, ALoadedGameShowsTheSamePixelsAndResumesTheScriptAndTheMusic)
{
    // A restored message counts as read; in the read colour it would differ
    // from the first showing by design.
    auto* screen = dynamic_cast<GxSeqAvgMain*>(Manage().FindTask(kSequence));
    screen->MessageWindow()->SetReading({60, 480, true, false});
    ReachTheMiddleOfTheSecondLine();
    // The save is taken first and the picture one frame later. The picture after loading is also
    // taken one frame after the restore, so the two compare like for like.
    const std::vector<uint8_t> saved = SaveToMemory();
    m_Driver->Step(1);
    const GxImage atSave = Screen();
    const float aliceX = Alice().GetPos().x;
    EXPECT_GT(aliceX, 100.0f);
    EXPECT_LT(aliceX, 700.0f) << "saved while she walks";

    // The story moves on: the line finishes, the next one comes.
    FinishTheLine();
    ASSERT_EQ(Step(), 2);
    EXPECT_FALSE(Screen().pixels == atSave.pixels);
    // The music is stopped, so the restore has to start it again for the checks below.
    GxSoundStop(0);

    std::u16string reason;
    ASSERT_TRUE(Restore(saved, saved.size(), reason)) << GxUtf16ToUtf8(reason);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Game().SoundRecord(GxSoundRecordKind::Music)->m_FileName.find(u"theme") != std::u16string::npos, true);
    EXPECT_EQ(Game().SoundRecord(GxSoundRecordKind::Music)->m_FadeInTime, 1000) << "music comes back with a one-second fade";
    // Either channel may carry the restarted music.
    EXPECT_TRUE(GxSoundIsPlaying(0) || GxSoundIsPlaying(1));
    m_Driver->Step(1);
    const GxImage afterLoad = Screen();
    // The sizes are checked first, so the pixel comparison compares images of one size.
    ASSERT_EQ(afterLoad.pixels.size(), atSave.pixels.size());
    EXPECT_TRUE(afterLoad.pixels == atSave.pixels) << "the half-revealed line and Alice mid-walk come back as saved";
    EXPECT_EQ(Alice().GetPos().x, aliceX);

    // And the game goes on from there as it did before.
    FinishTheLine();
    EXPECT_EQ(Step(), 2);
}

// Stopping both channels leaves the music record in place, since saving changes nothing, yet the
// saved game holds no music. Loading therefore clears the record and starts nothing.
TEST_F(GxGameDataFileTest, AGameSavedWithoutMusicStartsNoMusicWhenLoaded)
{
    GxSoundStop(0);
    GxSoundStop(1);
    // The save time is kept, to show that writing a save leaves it unchanged.
    const std::u16string saveTimeBefore = Game().m_SaveTime;
    const std::vector<uint8_t> saved = SaveToMemory();
    EXPECT_FALSE(Game().SoundRecord(GxSoundRecordKind::Music)->m_FileName.empty()) << "saving changes nothing of the game being played";
    EXPECT_EQ(Game().m_SaveTime, saveTimeBefore);
    FinishTheLine();
    std::u16string reason;
    ASSERT_TRUE(Restore(saved, saved.size(), reason)) << GxUtf16ToUtf8(reason);
    EXPECT_TRUE(Game().SoundRecord(GxSoundRecordKind::Music)->m_FileName.empty()) << "a record of music that stopped is not kept";
    EXPECT_FALSE(GxSoundIsPlaying(0) || GxSoundIsPlaying(1));
}

// Every prefix shorter than the whole save, from zero bytes up, is refused with a reason. The game
// is compared with a save taken beforehand at every 97th size and once more at the end.
TEST_F(GxGameDataFileTest, EveryTruncationIsRefusedWithTheGameUntouched)
{
    ReachTheMiddleOfTheSecondLine();
    const std::vector<uint8_t> saved = SaveToMemory();
    // Forty frames on, the running game differs from the save, so a partial restore would show.
    m_Driver->Step(40);
    const std::vector<uint8_t> before = SaveToMemory();
    const GxImage screenBefore = Screen();
    for (size_t size = 0; size < saved.size(); ++size) {
        std::u16string reason;
        ASSERT_FALSE(Restore(saved, size, reason)) << "a save cut to " << size << " of " << saved.size() << " bytes";
        ASSERT_FALSE(reason.empty());
        if (size % 97 == 0) {
            ASSERT_EQ(SaveToMemory(), before) << "the game changed after refusing " << size << " bytes";
        }
    }
    EXPECT_EQ(SaveToMemory(), before);
    EXPECT_TRUE(Screen().pixels == screenBefore.pixels);
    EXPECT_EQ(Step(), 1);
}

// The offset of the first value inside the file's last outermost list: the
// first choice button's state.
size_t FirstChoiceButtonValue(const std::vector<uint8_t>& bytes)
{
    GxContentBinaryReader reader;
    reader.SetData(bytes.data(), bytes.size());
    uint32_t version = 0;
    // The save must begin with the BGD header before its values are walked.
    EXPECT_TRUE(reader.ReadHeader("BGD", version));
    size_t lastList = 0;
    int depth = 0;
    // Walks every value by its code, tracking depth across lists, trees and tree strata. It
    // remembers the offset of each list that opens at depth 0, and the last one wins.
    while (!reader.IsEnd()) {
        const int code = reader.PeekValueType();
        // The offset is taken before the skip, so it points at the value's own code.
        const size_t offset = bytes.size() - reader.GetRemainingBytes();
        // The increment runs for every list begin, but only a list opening at depth 0 is recorded.
        if (code == VALTYPE_ListBegin && depth++ == 0) {
            lastList = offset;
        } else if (code == VALTYPE_ListEnd || code == VALTYPE_TreeEnd || code == VALTYPE_TreeStratumEnd) {
            --depth;
        } else if (code == VALTYPE_TreeBegin || code == VALTYPE_TreeStratumBegin) {
            ++depth;
        }
        EXPECT_TRUE(reader.SkipValue());
    }
    return lastList + 5;  // the list's code and count
}

// One value's code is changed from signed to unsigned 32-bit. The restore is refused, and the
// counter and the picture stay as they were after the game moved on.
TEST_F(GxGameDataFileTest, AFaultOnlyTheSceneRevealsPutsTheGameBackAsItWas)
{
    auto* screen = dynamic_cast<GxSeqAvgMain*>(Manage().FindTask(kSequence));
    screen->MessageWindow()->SetReading({60, 480, true, false});
    ReachTheMiddleOfTheSecondLine();
    std::vector<uint8_t> damaged = SaveToMemory();
    // A signed number where the button keeps an unsigned one: every value
    // is whole, so only reading the button finds the fault.
    const size_t at = FirstChoiceButtonValue(damaged);
    // The value found must be the expected signed code before it is changed.
    ASSERT_EQ(damaged[at], VALTYPE_GxS32);
    damaged[at] = VALTYPE_GxU32;
    // The game moves on to step 2 after the save, so a restore that took effect would show step 1.
    FinishTheLine();
    ASSERT_EQ(Step(), 2);
    // Everything at rest, so one frame more or less shows nothing new.
    m_Driver->Step(200);
    const GxImage before = Screen();

    std::u16string reason;
    EXPECT_FALSE(Restore(damaged, damaged.size(), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(Step(), 2);
    m_Driver->Step(1);
    EXPECT_TRUE(Screen().pixels == before.pixels);
}

// Two refusals are checked: loading a file by a name no test has saved to, and a save whose
// header's second byte was changed.
TEST_F(GxGameDataFileTest, AFileThatIsNotASaveOrIsMissingIsRefused)
{
    const std::vector<uint8_t> before = SaveToMemory();
    std::u16string reason;
    EXPECT_FALSE(GxLoadGameData(m_Core->GetGame(), u"save/gamedata001.gd", reason));
    EXPECT_FALSE(reason.empty());

    std::vector<uint8_t> other = before;
    other[1] = 'P';  // "BPD": a permanent-data header
    reason.clear();
    EXPECT_FALSE(Restore(other, other.size(), reason));
    EXPECT_FALSE(reason.empty());
    // The refused header leaves the game exactly as the earlier save recorded it.
    EXPECT_EQ(SaveToMemory(), before);
}

// The same moment is saved in text form, tagged TGD, and in binary form. Each is restored in turn
// and saved again in binary, and the two results must match byte for byte.
TEST_F(GxGameDataFileTest, AGameInTheTextFormLoadsLikeTheBinaryOne)
{
    ReachTheMiddleOfTheSecondLine();
    const std::vector<uint8_t> text = SaveToMemory(false);
    const std::vector<uint8_t> binary = SaveToMemory();
    ASSERT_EQ(std::string(text.begin(), text.begin() + 3), "TGD");
    FinishTheLine();
    ASSERT_EQ(Step(), 2);
    std::u16string reason;
    ASSERT_TRUE(Restore(binary, binary.size(), reason)) << GxUtf16ToUtf8(reason);
    const std::vector<uint8_t> fromBinary = SaveToMemory();
    // The game moves on between the loads, so the text restore has something to undo.
    FinishTheLine();
    ASSERT_TRUE(Restore(text, text.size(), reason)) << GxUtf16ToUtf8(reason);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(SaveToMemory(), fromBinary) << "the text form brings back what the binary form does";
}

// Found by the whole-save fuzz target: a save whose windows, layers or
// choice buttons say their task has ended used to be taken in, and the next
// frame deleted them under the adventure screen.
TEST_F(GxGameDataFileTest, ASaveThatWouldEndTheScenesTasksIsRefused)
{
    ReachTheMiddleOfTheSecondLine();
    const std::vector<uint8_t> text = SaveToMemory(false);
    FinishTheLine();
    m_Driver->Step(200);
    std::string ended(text.begin(), text.end());
    const std::string running = "\tm_GlobalState\t1\n";
    int changed = 0;
    // Each search restarts one past the last match, and changed counts the replacements.
    for (size_t at = ended.find(running); at != std::string::npos; at = ended.find(running, at + 1), ++changed) {
        ended.replace(at, running.size(), "\tm_GlobalState\t3\n");
    }
    ASSERT_GT(changed, 3);
    std::u16string reason;
    EXPECT_FALSE(Restore(std::vector<uint8_t>(ended.begin(), ended.end()), ended.size(), reason));
    m_Driver->Step(3);
    for (const char16_t* name : {u"$MESWIN:SeqAvgMain", u"$BGLAYER:SeqAvgMain", u"$SELECT:SeqAvgMain"}) {
        const GxTaskBase* task = Manage().FindTask(name);
        ASSERT_NE(task, nullptr) << GxUtf16ToUtf8(name);
        EXPECT_FALSE(task->IsTerminated()) << GxUtf16ToUtf8(name);
    }
    EXPECT_EQ(Step(), 2);
}

// GxSaveGameData writes the binary form, whose first four bytes are BGD and a zero byte. Loading
// it returns the game to step 1.
TEST_F(GxGameDataFileTest, SavesToAFileThatLoadsBack)
{
    ReachTheMiddleOfTheSecondLine();
    ASSERT_TRUE(GxSaveGameData(m_Core->GetGame(), u"save/gamedata007.gd"));
    const std::string bytes = ReadFile("save/gamedata007.gd");
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("BGD\0", 4));
    FinishTheLine();
    ASSERT_EQ(Step(), 2);
    std::u16string reason;
    ASSERT_TRUE(GxLoadGameData(m_Core->GetGame(), u"save/gamedata007.gd", reason)) << GxUtf16ToUtf8(reason);
    EXPECT_EQ(Step(), 1);
}

// Damage a careful tester does to a save on disk, each refused by the
// checks before the running game is touched: the game, its script and its
// picture stay as they were, the player learns why and a file whose bytes
// are damaged is set aside.
TEST_F(GxGameDataFileTest, EveryDamagedSaveOnDiskIsRefusedWithTheGameUntouched)
{
    // A good save is taken mid-second-line with its .sum sidecar. A second save taken later serves
    // as a file that does not match the first one's sidecar.
    ReachTheMiddleOfTheSecondLine();
    ASSERT_TRUE(GxSaveGameData(m_Core->GetGame(), u"save/gamedata001.gd"));
    const std::string good = ReadFile("save/gamedata001.gd");
    const std::string goodSum = ReadFile("save/gamedata001.gd.sum");
    FinishTheLine();
    ASSERT_TRUE(GxSaveGameData(m_Core->GetGame(), u"save/gamedata002.gd"));
    const std::string other = ReadFile("save/gamedata002.gd");
    // Everything at rest, so one frame more or less shows nothing new.
    m_Driver->Step(200);
    const std::vector<uint8_t> before = SaveToMemory();
    const GxImage screenBefore = Screen();
    ASSERT_EQ(Step(), 2);

    // Writes the version big-endian into bytes 16 to 19: 99 becomes the bytes 00 00 00 63.
    const auto withVersion = [&](uint32_t version) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<char>(version >> (24 - 8 * i));
        }
        return bytes;
    };
    // Returns a copy of the good save with one bit flipped at offset at.
    const auto flipped = [&](size_t at, int bit) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
        return bytes;
    };
    namespace fs = std::filesystem;
    const std::string path = Path("save/gamedata001.gd");
    // Each case puts its file (and sidecar, or none) in place.
    const auto bytesWithSum = [&](std::string bytes) {
        return [this, bytes] {
            WriteFile("save/gamedata001.gd", bytes);
            // The sidecar is copied from the kept .sum.good, because the loop deletes .sum before
            // each case.
            WriteFile("save/gamedata001.gd.sum", ReadFile("save/gamedata001.gd.sum.good"));
        };
    };
    // With no sidecar, only the file's header and version checks apply.
    const auto bytesWithoutSum = [&](std::string bytes) {
        return [this, bytes] { WriteFile("save/gamedata001.gd", bytes); };
    };
    WriteFile("save/gamedata001.gd.sum.good", goodSum);
    // Each case gives the fault GxLoadPlayerFile is expected to report. A file too short for its
    // header is WrongHeader, and later cuts or flipped bits under a sidecar are SidecarDiffers. A
    // cut file without a sidecar passes that check with None, yet the full load still refuses it.
    const struct {
        const char* name;
        std::function<void()> place;
        GxPlayerFileFault fault;
    } cases[] = {
        {"cut to 3 bytes", bytesWithSum(good.substr(0, 3)), GxPlayerFileFault::WrongHeader},
        {"cut inside the header", bytesWithSum(good.substr(0, 18)), GxPlayerFileFault::WrongHeader},
        {"cut to half", bytesWithSum(good.substr(0, good.size() / 2)), GxPlayerFileFault::SidecarDiffers},
        {"cut by one byte", bytesWithSum(good.substr(0, good.size() - 1)), GxPlayerFileFault::SidecarDiffers},
        {"cut to half, no sidecar", bytesWithoutSum(good.substr(0, good.size() / 2)), GxPlayerFileFault::None},
        {"a bit of the tag", bytesWithSum(flipped(0, 1)), GxPlayerFileFault::WrongHeader},
        {"a bit in the save time", bytesWithSum(flipped(good.find('/') + 1, 0)), GxPlayerFileFault::SidecarDiffers},
        {"a bit in the middle", bytesWithSum(flipped(good.size() / 2, 3)), GxPlayerFileFault::SidecarDiffers},
        {"a bit of the last byte", bytesWithSum(flipped(good.size() - 1, 7)), GxPlayerFileFault::SidecarDiffers},
        {"bytes after the end", bytesWithSum(good + std::string(8, '\x05')), GxPlayerFileFault::SidecarDiffers},
        {"version 0", bytesWithoutSum(withVersion(0)), GxPlayerFileFault::WrongVersion},
        {"version 0xFFFFFFFF", bytesWithoutSum(withVersion(0xFFFFFFFF)), GxPlayerFileFault::WrongVersion},
        {"version 99", bytesWithoutSum(withVersion(99)), GxPlayerFileFault::WrongVersion},
        {"another save under this sidecar", bytesWithSum(other), GxPlayerFileFault::SidecarDiffers},
        {"a folder", [&] { fs::create_directories(path + "/inside"); }, GxPlayerFileFault::NotAFile},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, GxPlayerFileFault::NotAFile},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, GxPlayerFileFault::NotAFile},
        {"a file larger than any save",
         [&] {
             // The good save is written, then stretched to one byte past the size limit.
             WriteFile("save/gamedata001.gd", good);
             fs::resize_file(path, kGxPlayerFileSizeLimit + 1);
         },
         GxPlayerFileFault::TooLarge},
    };
    int refused = 0;
    for (const auto& c : cases) {
        // remove_all is used because an earlier case can leave a folder, FIFO or link at the path.
        fs::remove_all(path);
        fs::remove(path + ".sum");
        c.place();
        GxBinBuffer buffer;
        // The file check runs on its own first, to see which fault it reports; then the full load
        // must refuse, give a reason and leave the game at step 2.
        EXPECT_EQ(GxLoadPlayerFile(GxUtf8ToUtf16(path), kGxGameDataHeader, buffer), c.fault) << c.name;
        std::u16string reason;
        const bool loaded = GxLoadGameData(m_Core->GetGame(), u"save/gamedata001.gd", reason);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_EQ(SaveToMemory(), before) << c.name << ": the game changed";
        EXPECT_EQ(Step(), 2) << c.name;
        if (GxIsDamage(c.fault)) {
            EXPECT_FALSE(fs::exists(path)) << c.name << ": damaged bytes are set aside";
        }
        // refused counts the cases the full load turned down, for the summary printed at the end.
        refused += loaded ? 0 : 1;
    }
    // The save folder is emptied after the cases, so no FIFO, link or folder stays behind.
    for (const auto& entry : fs::directory_iterator(Path("save"))) {
        fs::remove_all(entry.path());
    }
    m_Driver->Step(1);
    // The picture after all refusals must match the one taken before them.
    EXPECT_TRUE(Screen().pixels == screenBefore.pixels);
    std::cout << "damaged saves refused: " << refused << " of " << std::size(cases) << "\n";
}

// The sidecar is removed after saving, and the load still succeeds and returns to step 1.
TEST_F(GxGameDataFileTest, ASaveWithoutASidecarAsWindowsWritesItStillLoads)
{
    ReachTheMiddleOfTheSecondLine();
    ASSERT_TRUE(GxSaveGameData(m_Core->GetGame(), u"save/gamedata003.gd"));
    ASSERT_TRUE(std::filesystem::remove(Path("save/gamedata003.gd.sum")));
    FinishTheLine();
    ASSERT_EQ(Step(), 2);
    std::u16string reason;
    ASSERT_TRUE(GxLoadGameData(m_Core->GetGame(), u"save/gamedata003.gd", reason)) << GxUtf16ToUtf8(reason);
    EXPECT_EQ(Step(), 1);
}

// A game whose tables have no choice-button module shows no choices, but
// its story can still be saved and loaded.
class GxGameDataFileWithoutChoicesTest : public GxGameDataFileTest {
protected:
    // Leaves kChoiceModule out of the module table written in SetUp.
    bool WithChoiceButtons() const override { return false; }
};

// Without choice buttons, the save loads back to step 1 and the story then goes on to step 2.
TEST_F(GxGameDataFileWithoutChoicesTest, AGameWithoutChoiceButtonsSavesAndLoads)
{
    ReachTheMiddleOfTheSecondLine();
    ASSERT_TRUE(GxSaveGameData(m_Core->GetGame(), u"save/gamedata_quick.gd"));
    FinishTheLine();
    ASSERT_EQ(Step(), 2);
    std::u16string reason;
    ASSERT_TRUE(GxLoadGameData(m_Core->GetGame(), u"save/gamedata_quick.gd", reason)) << GxUtf16ToUtf8(reason);
    EXPECT_EQ(Step(), 1);
    FinishTheLine();
    EXPECT_EQ(Step(), 2);
}
