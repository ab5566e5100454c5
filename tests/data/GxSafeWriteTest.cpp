// Writing the player's files so that they survive the writer being killed or
// the disk refusing the write, and keeping a file that failed to load aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "data/GxBrokenFile.h"
#include "data/GxContentFileWrite.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxContentWriterBase.h"
#include "data/GxFileSidecar.h"
#include "data/GxUserData.h"
#include "platform/GxPlatformFile.h"
#include "support/GxTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A game with a long backlog, so that one save takes a good many writes.
GxUserData SizeableGame(char16_t mark)
{
    GxUserData data(8);
    data.m_GameDataTitle = std::u16string(1, mark);
    for (int i = 0; i < 1000; ++i) {
        GxMessageLogElement line;
        line.m_Name = u"Hiyori";
        line.m_Message = std::u16string(40 + i % 20, mark);
        line.m_Voices[0].m_VoiceFileName = u"voice/line.ogg";
        line.m_Voices[0].m_VoiceCharID = i;
        data.m_MessageLog.push_back(line);
    }
    return data;
}

GxContentWriteFunction SaveOf(const GxUserData& data)
{
    return [&data](GxContentWriterBase& w) {
        return w.WriteHeader("BGD", 100) && data.WriteSummaryAndState(w) && data.WriteSoundRecords(w);
    };
}

std::string Encode(const GxUserData& data)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(GxWriteContentBytes(true, SaveOf(data), bytes));
    return std::string(bytes.begin(), bytes.end());
}

bool LoadsCleanly(const std::string& bytes)
{
    std::unique_ptr<GxContentReaderBase> reader = GxCreateContentReader(bytes.data(), bytes.size());
    GxUserData data(8);
    uint32_t version = 0;
    return reader->ReadHeader("BGD", version) && data.ReadSummaryAndState(*reader) &&
           data.ReadSoundRecords(*reader) && reader->IsEnd() && reader->GetErrorCount() == 0;
}

// Files in the folder other than `keep`: what a write left behind.
std::vector<std::string> OtherFiles(const std::string& folder, const std::string& keep)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != keep) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

class GxSafeWriteTest : public GxGameFolderTest {
protected:
    std::u16string Wide(const std::string& relativePath) const
    {
        const std::string path = Path(relativePath);
        return std::u16string(path.begin(), path.end());
    }
};

}  // namespace

TEST_F(GxSafeWriteTest, AKilledWriterLeavesTheOldOrTheNewSave)
{
    const GxUserData a = SizeableGame(u'A');
    const GxUserData b = SizeableGame(u'B');
    const std::string encodedA = Encode(a);
    const std::string encodedB = Encode(b);
    ASSERT_NE(encodedA, encodedB);
    fs::create_directory(Path("save"));
    const std::u16string slot = Wide("save/gamedata001.gd");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(GxWriteContentFile(slot, true, SaveOf(a)));
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    // Kills land anywhere in the first few saves of the child, whatever a
    // save costs on this disk; the bound keeps slow (sanitizer) builds quick,
    // where they land in the first save, before or during its write.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int64_t> delayMicroseconds(0, std::min<int64_t>(4 * saveTime.count() + 2000, 50000));
    int sawA = 0;
    int sawB = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves until killed; the bound only guards against a parent
            // that died before it could kill.
            for (int save = 0; save < 100000; ++save) {
                GxWriteContentFile(slot, true, SaveOf(save % 2 == 0 ? b : a));
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = ReadFile("save/gamedata001.gd");
        ASSERT_TRUE(now == encodedA || now == encodedB) << "round " << round << ", " << now.size() << " bytes";
        ASSERT_TRUE(LoadsCleanly(now)) << round;
        ASSERT_EQ(GxCheckSidecar(slot, reinterpret_cast<const uint8_t*>(now.data()), now.size()),
                  GxSidecarVerdict::Matches)
            << "round " << round << ": a kill between the file and its sidecar must not make them disagree";
        (now == encodedA ? sawA : sawB) += 1;
    }
    // What the killed writers left half-written goes at the next start;
    // the file and its sidecar stay.
    const size_t leftOver = OtherFiles(Path("save"), "gamedata001.gd").size() - 1;
    EXPECT_EQ(GxPlatformRemoveStaleTemporaries(Wide("save")), static_cast<int>(leftOver));
    EXPECT_EQ(OtherFiles(Path("save"), "gamedata001.gd"), std::vector<std::string>{"gamedata001.gd.sum"});
    // Which of the two a kill leaves depends on timing; both are fine.
    std::cout << encodedA.size() << " bytes, one save " << saveTime.count() << " us; kills leaving the first save: " << sawA
              << ", the second: " << sawB << "\n";
}

TEST_F(GxSafeWriteTest, AFailedWriteKeepsTheOldFile)
{
    const GxUserData old = SizeableGame(u'o');
    ASSERT_TRUE(GxWriteContentFile(Wide("gamedata002.gd"), true, SaveOf(old)));
    const std::string before = ReadFile("gamedata002.gd");
    const GxUserData other = SizeableGame(u'n');

    // The content itself fails.
    EXPECT_FALSE(GxWriteContentFile(Wide("gamedata002.gd"), true, [&other](GxContentWriterBase& w) {
        return other.WriteSummaryAndState(w) && false;
    }));
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(GxWriteContentBytes(true, [](GxContentWriterBase&) { return false; }, bytes));
    EXPECT_TRUE(bytes.empty());

    // The disk takes no more than 4 KiB: a full disk, in a child process so
    // that the limit stays there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(GxWriteContentFile(Wide("gamedata002.gd"), true, SaveOf(other)) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write over the limit was reported as done";

    // The target is a folder that a rename cannot replace.
    fs::create_directories(Path("folder.gd/inside"));
    EXPECT_FALSE(GxWriteContentFile(Wide("folder.gd"), true, SaveOf(other)));
    EXPECT_FALSE(GxWriteContentFile(Wide("missing/gamedata003.gd"), true, SaveOf(other)));

    EXPECT_EQ(ReadFile("gamedata002.gd"), before);
    std::vector<std::string> others = OtherFiles(m_Folder, "gamedata002.gd");
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<std::string>{"folder.gd", "gamedata002.gd.sum"}));
    EXPECT_EQ(GxCheckSidecar(Wide("gamedata002.gd"), reinterpret_cast<const uint8_t*>(before.data()), before.size()),
              GxSidecarVerdict::Matches);
}

TEST_F(GxSafeWriteTest, TwoWritersOfOneFileDoNotShareATemporaryFile)
{
    const GxUserData a = SizeableGame(u'a');
    const GxUserData b = SizeableGame(u'b');
    const std::string encodedA = Encode(a);
    const std::string encodedB = Encode(b);
    const std::u16string path = Wide("permanent.dat");
    bool allWritten = true;
    std::thread other([&] {
        for (int i = 0; i < 20; ++i) {
            allWritten = GxWriteContentFile(path, true, SaveOf(b)) && allWritten;
        }
    });
    bool mineWritten = true;
    for (int i = 0; i < 20; ++i) {
        mineWritten = GxWriteContentFile(path, true, SaveOf(a)) && mineWritten;
    }
    other.join();
    EXPECT_TRUE(allWritten);
    EXPECT_TRUE(mineWritten);
    const std::string now = ReadFile("permanent.dat");
    EXPECT_TRUE(now == encodedA || now == encodedB);
    EXPECT_EQ(OtherFiles(m_Folder, "permanent.dat"), std::vector<std::string>{"permanent.dat.sum"});
    EXPECT_EQ(GxCheckSidecar(path, reinterpret_cast<const uint8_t*>(now.data()), now.size()), GxSidecarVerdict::Matches)
        << "the file and its sidecar agree";
}

TEST_F(GxSafeWriteTest, ABrokenFileIsKeptAsideUnderANewName)
{
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 14;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 7;
    const std::u16string path = Wide("permanent.dat");
    const std::string names[] = {"permanent.dat.broken-20261214-090507", "permanent.dat.broken-20261214-090507-2",
                                 "permanent.dat.broken-20261214-090507-3"};
    for (const std::string& name : names) {
        WriteFile("permanent.dat", "broken " + name);
        EXPECT_EQ(GxKeepBrokenFileAside(path, time), Wide(name));
        EXPECT_FALSE(fs::exists(Path("permanent.dat")));
    }
    for (const std::string& name : names) {
        EXPECT_EQ(ReadFile(name), "broken " + name);
    }
    EXPECT_EQ(GxKeepBrokenFileAside(path, time), u"");
}

// Shutdown writes the settings and permanent data whether or not they
// changed: the same bytes leave the file itself in place (no syncs to wait
// for), different bytes still replace it.
TEST_F(GxSafeWriteTest, TheSameBytesLeaveTheFileInPlace)
{
    const auto inode = [this](const char* name) {
        struct stat st {};
        return stat(Path(name).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const std::string first = "settings, first";
    ASSERT_TRUE(GxPlatformWriteFileAtomically(Wide("userconf.dat"), first.data(), first.size()));
    const ino_t written = inode("userconf.dat");
    ASSERT_NE(written, 0u);

    EXPECT_TRUE(GxPlatformWriteFileAtomically(Wide("userconf.dat"), first.data(), first.size()));
    EXPECT_EQ(inode("userconf.dat"), written);

    for (const std::string changed : {"settings, later", "settings, first and longer"}) {
        const ino_t before = inode("userconf.dat");
        EXPECT_TRUE(GxPlatformWriteFileAtomically(Wide("userconf.dat"), changed.data(), changed.size()));
        EXPECT_NE(inode("userconf.dat"), before) << changed;
        EXPECT_EQ(ReadFile("userconf.dat"), changed);
    }
    EXPECT_TRUE(OtherFiles(m_Folder, "userconf.dat").empty());
}
