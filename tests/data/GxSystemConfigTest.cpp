/*
 * Checks the system configuration against a game folder that each test prepares for itself. With
 * no system/sysconf.ini the defaults stay in place and one error is logged. Author keys are read
 * from sysconf.ini, and a later LoadSetting call applies setting.ini on top of them. Numbered
 * PACK_FILE keys register pack files, and the fixed folder paths are checked. The call order
 * matters: LoadSystemConfig runs first, so the values LoadSetting reads replace the system ones.
 */
#include <gtest/gtest.h>

#include "data/GxSystemConfig.h"
#include "data/GxFile.h"
#include "data/GxPackWriter.h"
#include "support/GxTestSupport.h"

class GxSystemConfigTest : public GxGameFolderTest {};

TEST_F(GxSystemConfigTest, MissingSysconfKeepsDefaultsAndLogs)
{
    GxSystemConfig config;
    // Without the file the load reports failure, but every default checked below is left in place.
    EXPECT_FALSE(config.LoadSystemConfig());
    EXPECT_TRUE(m_Log.Contains(u"File open error:system/sysconf.ini"));
    EXPECT_EQ(config.GetAppTitle(), u"Orvandel");
    EXPECT_EQ(config.GetAppSaveDir(), u"Orvandel_SAVE");
    const int sizes[] = {11, 15, 23, 24, 22, 38};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(config.GetFontSize(i), sizes[i]);
    }
    EXPECT_EQ(config.GetMesWinLetterMarginWidth(), 4);
    EXPECT_EQ(config.GetDefaultBackground(), u"cg/bg/黒.png");
    EXPECT_TRUE(config.GetSaveToMyDocuments());
    EXPECT_TRUE(config.GetSkipSlightError());
    EXPECT_EQ(config.GetSystemSound(2), u"sounds/sys/open.wav");
    // Both index 6 and index -1 give an empty name instead of failing.
    EXPECT_EQ(config.GetSystemSound(6), u"");
    EXPECT_EQ(config.GetSystemSound(-1), u"");

    EXPECT_FALSE(config.LoadSetting());  // no setting.ini: silent
    // The only log entry is the sysconf open error, so a missing setting.ini is not logged.
    EXPECT_EQ(m_Log.Count(), 1u);
}

TEST_F(GxSystemConfigTest, ReadsAuthorKeysAndSettingOverridesDocumentsSwitch)
{
    // Lines end in CRLF, and the APP_TITLE bytes must come out as the title checked below.
    WriteFile("system/sysconf.ini",
              "APP_TITLE=\x83\x65\x83\x58\x83\x67\r\nAPP_SAVEDIR=T_SAVE\r\nFONTSIZE_3=30\r\n"
              "BGM_NAME_TITLE=bgm01\r\nBGM_LOOP_TITLE=1234\r\nMOV_NAME_OPENING=op.mpg\r\n"
              "LABEL_NAME_EXTRA=EXTRA\r\nSAVE_TO_MYDOCUMENTS=1\r\n");
    WriteFile("setting.ini", "DebugModeFlag=1\r\nSaveToMyDocuments=0\r\nSkipSlightError=0\r\n"
                             "ErrorStopNotFound_SE=1\r\nTextEditorCommand=gedit +%d %s\r\n");
    GxSystemConfig config;
    ASSERT_TRUE(config.LoadSystemConfig());
    EXPECT_EQ(config.GetAppTitle(), u"テスト");
    EXPECT_EQ(config.GetFontSize(3), 30);
    EXPECT_EQ(config.GetBgm(GxBgmScreen::Title).name, u"bgm01");
    EXPECT_EQ(config.GetBgm(GxBgmScreen::Title).loopMs, 1234);
    EXPECT_EQ(config.GetOpeningMovie(), u"op.mpg");
    // Before LoadSetting the switch still holds the sysconf value 1.
    EXPECT_TRUE(config.GetSaveToMyDocuments());

    ASSERT_TRUE(config.LoadSetting());
    // setting.ini's SaveToMyDocuments=0 wins over sysconf's 1 only because it is read second.
    EXPECT_FALSE(config.GetSaveToMyDocuments());
    EXPECT_TRUE(config.IsDebugMode());
    EXPECT_FALSE(config.GetSkipSlightError());
    EXPECT_TRUE(config.GetErrorStopNotFound(GxNotFoundKind::SE));
    // Only the SE kind was switched on, so BGM stays off.
    EXPECT_FALSE(config.GetErrorStopNotFound(GxNotFoundKind::BGM));
    EXPECT_EQ(config.GetTextEditorCommand(), u"gedit +%d %s");
    EXPECT_FALSE(config.IsAutoCompile());
}

TEST_F(GxSystemConfigTest, RegistersPackFilesFromAnyNumberedKey)
{
    GxPackWriter writer({false, true});
    writer.AddBytes(u"data/only_in_extra.txt", {'x'}, 1);
    std::string error;
    ASSERT_TRUE(writer.Write("extra.gxp", error)) << error;
    // Key 03 names a real pack, 07 is empty and 31 names a file that does not exist; only one pack
    // is registered, so gaps in the numbering are allowed and the other two entries add nothing.
    WriteFile("system/sysconf.ini", "PACK_FILE_03=extra.gxp\nPACK_FILE_07=\nPACK_FILE_31=never.gxp\n");

    GxSystemConfig config;
    ASSERT_TRUE(config.LoadSystemConfig());
    ASSERT_EQ(config.GetPackFiles().size(), 1u);
    // The file exists only inside the pack, so finding it as packed proves the pack was mounted.
    EXPECT_EQ(GxFileExists(u"data/only_in_extra.txt"), kGxFilePacked);
}

TEST_F(GxSystemConfigTest, PackFileOutsideTheGameFolderIsRefused)
{
    WriteFile("system/sysconf.ini", "PACK_FILE_00=../outside.gxp\n");
    GxSystemConfig config;
    // The load still succeeds; the refused path shows up only in the log.
    ASSERT_TRUE(config.LoadSystemConfig());
    EXPECT_TRUE(m_Log.Contains(u"../outside.gxp"));
}

TEST(GxSystemConfigFolders, StandardFoldersEndInSlash)
{
    // GetFolder is static and needs no loaded config.
    EXPECT_EQ(GxSystemConfig::GetFolder(GxFolderRole::CgBg), u"cg/bg/");
    EXPECT_EQ(GxSystemConfig::GetFolder(GxFolderRole::VoicesBattle), u"voices/battle/");
    EXPECT_EQ(GxSystemConfig::GetFolder(GxFolderRole::Movies), u"movies/");
}
