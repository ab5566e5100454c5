// The log files: an error line the error log refuses (a full disk, a
// folder in the log's place) is not lost but goes to stderr; a log without
// a path stays silent, as before start-up sets the paths.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/GxString.h"
#include "platform/GxLogFiles.h"
#include "support/GxTestSupport.h"

namespace {

class GxLogFilesTest : public GxGameFolderTest {};

}  // namespace

TEST_F(GxLogFilesTest, AnErrorTheLogRefusesGoesToStderrAndAWrittenOneDoesNot)
{
    GxLogFiles files;
    files.SetPath(GxLogKind::Error, GxUtf8ToUtf16(Path("error.log")));
    testing::internal::CaptureStderr();
    files.Append(GxLogKind::Error, u"書けた\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::filesystem::create_directories(Path("blocked.log"));
    files.SetPath(GxLogKind::Error, GxUtf8ToUtf16(Path("blocked.log")));
    files.SetPath(GxLogKind::Debug, GxUtf8ToUtf16(Path("blocked.log")));
    testing::internal::CaptureStderr();
    files.Append(GxLogKind::Error, u"セーブデータを書き込めませんでした(x)\n");
    files.Append(GxLogKind::Debug, u"a note is only for the debug log\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "セーブデータを書き込めませんでした(x)\n");

    files.SetPath(GxLogKind::Error, u"");
    testing::internal::CaptureStderr();
    files.Append(GxLogKind::Error, u"no path yet\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
