/*
 * Checks how the game-folder file layer resolves requested paths. Letters match in any case, and
 * "\" and "/" both work as separators. Paths that leave the game folder are refused and logged,
 * while roots added with GxFileAllowRoot are admitted. The GxGameFolderTest fixture supplies the
 * folder, WriteFile, Path and the captured log m_Log. A last table test pins GxNormalizePath on
 * its own.
 */
#include <gtest/gtest.h>

#include "base/GxString.h"
#include "data/GxFile.h"
#include "data/GxFileHandle.h"
#include "data/GxFilePathGuard.h"
#include "support/GxTestSupport.h"

class GxFilePathTest : public GxGameFolderTest {};

TEST_F(GxFilePathTest, WindowsStylePathsFindFilesInAnyCase)
{
    WriteFile("cg/bg/sky.png", "sky");
    GxFileHandle handle;
    ASSERT_TRUE(handle.Open(u"CG\\BG\\Sky.PNG"));
    EXPECT_EQ(handle.GetSize(), 3u);
    EXPECT_EQ(GxFileExists(u"Cg/Bg/SKY.png"), kGxFileLoose);

    // A file created after the folder was listed is still found.
    WriteFile("cg/bg/night.png", "n");
    EXPECT_EQ(GxFileExists(u"CG/BG/NIGHT.PNG"), kGxFileLoose);
    EXPECT_EQ(GxFileExists(u"cg/bg/nothing.png"), kGxFileNotFound);
}

TEST_F(GxFilePathTest, PathsLeavingTheGameFolderAreRefused)
{
    WriteFile("inside/a.txt", "a");
    // Covers parent steps at the start and after a real folder, a POSIX absolute path, a drive
    // letter, a UNC share and backslash parents; each must come back not found and put the refused
    // path in the log.
    const std::u16string refused[] = {
        u"../a.txt", u"inside/../../a.txt", u"/etc/passwd", u"C:\\Windows\\win.ini", u"\\\\server\\share\\x",
        u"..\\..\\etc\\passwd",
    };
    for (const std::u16string& path : refused) {
        // Clearing the log for each path makes the Contains check prove that this path, not an
        // earlier one, was logged.
        m_Log.Clear();
        EXPECT_EQ(GxFileExists(path), kGxFileNotFound) << GxUtf16ToUtf8(path);
        EXPECT_TRUE(m_Log.Contains(path)) << GxUtf16ToUtf8(path);
    }
    // Dot steps that stay inside resolve normally, and an absolute path pointing into the game
    // folder is accepted as well.
    EXPECT_EQ(GxFileExists(u"inside/../inside/./a.txt"), kGxFileLoose);
    EXPECT_EQ(GxFileExists(GxUtf8ToUtf16(Path("inside/a.txt"))), kGxFileLoose);
}

TEST_F(GxFilePathTest, AllowedRootsAdmitTheSaveFolder)
{
    // The pid keeps test processes running side by side from sharing one root.
    const std::u16string outside = u"/tmp/gx-save-root-" + GxUtf8ToUtf16(std::to_string(getpid()));
    EXPECT_FALSE(GxFileCheckPath(outside + u"/permanent.dat"));
    GxFileAllowRoot(outside + u"/");
    EXPECT_TRUE(GxFileCheckPath(outside + u"/permanent.dat"));
    EXPECT_FALSE(GxFileCheckPath(outside + u"x/permanent.dat"));  // a sibling with a longer name
    // The ".." step ends outside the added root, so the path is refused even though its text
    // starts with the root.
    EXPECT_FALSE(GxFileCheckPath(outside + u"/../escape"));
}

TEST(GxNormalizePath, Table)
{
    // Each row is input, expected result and expected output: backslashes become "/", a trailing
    // separator goes, a leading "/" stays, any ".." that climbs above the start fails, and the
    // empty path succeeds as empty.
    const std::tuple<std::u16string, bool, std::u16string> cases[] = {
        {u"a/./b/../c", true, u"a/c"}, {u"a\\b\\", true, u"a/b"}, {u"/x/../y", true, u"/y"},
        {u"..", false, u""},           {u"a/../..", false, u""},  {u"", true, u""},
    };
    for (const auto& [path, ok, expected] : cases) {
        std::u16string normalized;
        EXPECT_EQ(GxNormalizePath(path, normalized), ok) << GxUtf16ToUtf8(path);
        // Output is compared only on success, so nothing is asserted about it after a failure.
        if (ok) {
            EXPECT_EQ(normalized, expected);
        }
    }
}
