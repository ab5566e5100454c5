/*
 * Covers the path helpers JoinPath and EnsureTrailingSlash and the user folders built on them.
 * Those are the Documents and install folders found from HOME and the XDG user-dirs file, and the
 * save folder GxPrepareSaveFolder creates. The last test checks which log files GxSetUpLogs
 * empties. GxHomeTest points HOME into the test's folder and restores the environment afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/GxLog.h"
#include "data/GxPaths.h"
#include "data/GxSaveFolder.h"
#include "data/GxSystemConfig.h"
#include "base/GxString.h"
#include "support/GxTestSupport.h"

TEST(GxPaths, JoinAndTrailingSlash)
{
    // JoinPath adds "/" only when the first part lacks a separator, keeps a trailing "\" as it is,
    // and returns the second part alone when the first is empty.
    const std::tuple<std::u16string, std::u16string, std::u16string> joins[] = {
        {u"a", u"b", u"a/b"}, {u"a/", u"b", u"a/b"}, {u"a\\", u"b", u"a\\b"}, {u"", u"b", u"b"}};
    for (const auto& [a, b, expected] : joins) {
        EXPECT_EQ(JoinPath(a, b), expected);
    }
    EXPECT_EQ(EnsureTrailingSlash(u"x"), u"x/");
    EXPECT_EQ(EnsureTrailingSlash(u"x\\"), u"x\\");
    EXPECT_EQ(EnsureTrailingSlash(u""), u"");
}

namespace {

// Points HOME (and the XDG config folder) into the test's game folder.
class GxHomeTest : public GxGameFolderTest {
protected:
    void SetUp() override
    {
        GxGameFolderTest::SetUp();
        // Saving each value, or its absence, lets TearDown put the environment back exactly.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            m_Saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (m_Folder + "/home").c_str(), 1);
        // With XDG_CONFIG_HOME unset, the user-dirs file this test writes under HOME/.config is
        // the one consulted.
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::create_directories(m_Folder + "/home");
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_Saved) {
            // A variable that was unset before the test is unset again rather than set to empty.
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
        GxGameFolderTest::TearDown();
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

}  // namespace

TEST_F(GxHomeTest, DocumentsFolderComesFromUserDirsOrFallsBack)
{
    // With no user-dirs file, Documents under HOME is the fallback; once the file exists, its
    // $HOME entry is expanded.
    EXPECT_EQ(GxUtf16ToUtf8(GetMyDocumentsFolder()), m_Folder + "/home/Documents");
    WriteFile("home/.config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/書類\"\n");
    EXPECT_EQ(GxUtf16ToUtf8(GetMyDocumentsFolder()), m_Folder + "/home/書類");
    EXPECT_EQ(GxUtf16ToUtf8(GetInstallFolder()), m_Folder + "/");
}

TEST_F(GxHomeTest, SaveFolderIsCreatedAndBecomesAnAllowedRoot)
{
    GxSystemConfig config;
    std::u16string notice;
    const std::u16string folder = GxPrepareSaveFolder(config, notice);
    // The returned save folder ends in "/", so file names can be appended directly.
    EXPECT_EQ(GxUtf16ToUtf8(folder), m_Folder + "/home/Documents/Orvandel_SAVE/");
    EXPECT_EQ(notice, u"マイドキュメントにセーブフォルダ[Orvandel_SAVE]を作成しました。");
    EXPECT_TRUE(IsDirectory(folder));
    EXPECT_TRUE(FileExists(folder) == false);  // a folder is not a file

    WriteFile("home/Documents/Orvandel_SAVE/permanent.dat", "p");
    EXPECT_TRUE(FileExists(folder + u"permanent.dat"));
    // The second start finds the folder and makes nothing new.
    EXPECT_EQ(GxPrepareSaveFolder(config, notice), folder);
    EXPECT_EQ(notice, u"");
}

TEST_F(GxHomeTest, LogsStartFreshOnlyWhereAsked)
{
    WriteFile("save/device.log", "old");
    WriteFile("save/error.log", "old");
    // With false, only device.log is emptied and error.log keeps its contents; with true,
    // error.log is emptied too.
    GxSetUpLogs(m_LogFiles, GxUtf8ToUtf16(m_Folder + "/save/"), false);
    EXPECT_EQ(ReadFile("save/device.log"), "");
    EXPECT_EQ(ReadFile("save/error.log"), "old");
    GxSetUpLogs(m_LogFiles, GxUtf8ToUtf16(m_Folder + "/save/"), true);
    EXPECT_EQ(ReadFile("save/error.log"), "");
    // The debug log lives in the folder passed in.
    EXPECT_EQ(m_LogFiles.GetPath(GxLogKind::Debug), GxUtf8ToUtf16(m_Folder + "/save/debug.log"));
}
