/*
 * Holds a title's configuration: the constructor sets defaults and builds the system sound paths,
 * then LoadSystemConfig and LoadSetting overwrite values key by key from their INI files. Each
 * read passes the current value as its fallback, so a missing key keeps whatever was there before.
 * LoadSystemConfig also registers the listed pack files with the file layer. The static tables are
 * indexed by enum value and must keep the enums' order.
 */
#include "data/GxSystemConfig.h"

#include "data/GxINIFile.h"
#include "base/GxFormat.h"
#include "data/GxFile.h"

namespace {

constexpr std::u16string_view kSystemConfigPath = u"system/sysconf.ini";
constexpr std::u16string_view kSettingPath = u"setting.ini";

// GetFolder indexes this by GxFolderRole, so SoundsSys, value 18, gives "sounds/sys/".
constexpr std::u16string_view kFolders[] = {
    u"scripts/", u"cg/", u"cg/bg/", u"cg/ev/", u"cg/name/", u"cg/stand/", u"cg/ui/", u"cg/tr/", u"data/",
    u"gnc/", u"gnc/gis/", u"uigis/", u"fonts/", u"models/", u"models/textures/", u"models/extras/", u"bgms/",
    u"sounds/", u"sounds/sys/", u"sounds/se/", u"sounds/bgvs/", u"voices/", u"voices/battle/", u"movies/",
};

// Fills slots 0 to 5; slots 6 to 9 stay empty.
constexpr std::u16string_view kSystemSoundFiles[] = {
    u"push.wav", u"cancel.wav", u"open.wav", u"close.wav", u"drop.wav", u"decide.wav",
};

// Rows follow GxBgmScreen; each row holds the name key and the loop key.
constexpr std::u16string_view kBgmKeys[4][2] = {
    {u"BGM_NAME_TITLE", u"BGM_LOOP_TITLE"},
    {u"BGM_NAME_CGMODE", u"BGM_LOOP_CGMODE"},
    {u"BGM_NAME_RPMODE", u"BGM_LOOP_RPMODE"},
    {u"BGM_NAME_EXTRA", u"BGM_LOOP_EXTRA"},
};

// Ordered as GxNotFoundKind, which GetErrorStopNotFound uses as the index.
constexpr std::u16string_view kNotFoundKeys[] = {
    u"ErrorStopNotFound_BGM", u"ErrorStopNotFound_BGV", u"ErrorStopNotFound_SE",
    u"ErrorStopNotFound_VO",  u"ErrorStopNotFound_BG",  u"ErrorStopNotFound_EV",
};

}  // namespace

GxSystemConfig::GxSystemConfig()
    : m_AppTitle(u"Orvandel"),
      m_AppSaveDir(u"Orvandel_SAVE"),
      m_FontSizes{11, 15, 23, 24, 22, 38},
      m_MesWinLetterMarginWidth(4),
      m_ErrorPicture(u"cg/error.png"),
      m_DefaultBackground(u"cg/bg/黒.png"),
      m_SaveToMyDocuments(true)
{
    const std::u16string_view sysFolder = GetFolder(GxFolderRole::SoundsSys);
    for (size_t i = 0; i < std::size(kSystemSoundFiles); ++i) {
        // Slot 0 becomes "sounds/sys/push.wav".
        m_SystemSounds[i] = std::u16string(sysFolder) + std::u16string(kSystemSoundFiles[i]);
    }
}

bool GxSystemConfig::LoadSystemConfig()
{
    GxINIFile ini;
    if (!ini.Load(kSystemConfigPath, false)) {
        return false;
    }
    ReadSystemKeys(ini);
    // Packs are added only after the file was read; a failed load adds none.
    for (const std::u16string& pack : m_PackFiles) {
        GxFileAddPackFile(pack);
    }
    return true;
}

bool GxSystemConfig::LoadSetting()
{
    // A missing setting.ini returns false before any load is tried.
    if (GxFileExists(kSettingPath) == kGxFileNotFound) {
        return false;
    }
    GxINIFile ini;
    if (!ini.Load(kSettingPath, true)) {
        return false;
    }
    ReadSettingKeys(ini);
    return true;
}

void GxSystemConfig::ReadSystemKeys(const GxINIFile& ini)
{
    m_AppTitle = ini.GetString(u"APP_TITLE", m_AppTitle);
    m_AppSaveDir = ini.GetString(u"APP_SAVEDIR", m_AppSaveDir);
    for (int i = 0; i < kFontCount; ++i) {
        // Keys FONTSIZE_0 to FONTSIZE_5.
        m_FontSizes[i] = ini.GetInt(GxFormatText(u"FONTSIZE_%d", i), m_FontSizes[i]);
    }
    for (size_t i = 0; i < m_Bgm.size(); ++i) {
        m_Bgm[i].name = ini.GetString(kBgmKeys[i][0], m_Bgm[i].name);
        m_Bgm[i].loopMs = ini.GetInt(kBgmKeys[i][1], m_Bgm[i].loopMs);
    }
    m_OpeningMovie = ini.GetString(u"MOV_NAME_OPENING", m_OpeningMovie);
    m_ExtraLabel = ini.GetString(u"LABEL_NAME_EXTRA", m_ExtraLabel);
    m_MesWinLetterMarginWidth = ini.GetInt(u"MESWIN_LETTER_MARGINWIDTH", m_MesWinLetterMarginWidth);
    m_ErrorPicture = ini.GetString(u"FILE_CG_ERROR", m_ErrorPicture);
    m_DefaultBackground = ini.GetString(u"FILE_CG_BG_DEFAULT", m_DefaultBackground);
    m_SaveToMyDocuments = ini.GetBool(u"SAVE_TO_MYDOCUMENTS", m_SaveToMyDocuments);
    // Cleared so the list holds only this file's packs; blank values among PACK_FILE_00 to
    // PACK_FILE_30 are skipped, so the later entries close up.
    m_PackFiles.clear();
    for (int i = 0; i < kPackFileKeys; ++i) {
        std::u16string pack = ini.GetString(GxFormatText(u"PACK_FILE_%02d", i), u"");
        if (!pack.empty()) {
            m_PackFiles.push_back(std::move(pack));
        }
    }
}

void GxSystemConfig::ReadSettingKeys(const GxINIFile& ini)
{
    m_DebugModeFlag = ini.GetBool(u"DebugModeFlag", m_DebugModeFlag);
    m_DebugConsoleFlag = ini.GetBool(u"DebugConsoleFlag", m_DebugConsoleFlag);
    m_AutoCompile = ini.GetBool(u"AutoCompile", m_AutoCompile);
    // The same flag as SAVE_TO_MYDOCUMENTS; whichever file is read last decides.
    m_SaveToMyDocuments = ini.GetBool(u"SaveToMyDocuments", m_SaveToMyDocuments);
    m_TextEditorCommand = ini.GetString(u"TextEditorCommand", m_TextEditorCommand);
    m_SkipSlightError = ini.GetBool(u"SkipSlightError", m_SkipSlightError);
    m_CleanErrorLog = ini.GetBool(u"CleanErrorLog", m_CleanErrorLog);
    m_DisableMovie = ini.GetBool(u"DisableMovie", m_DisableMovie);
    for (size_t i = 0; i < m_ErrorStopNotFound.size(); ++i) {
        m_ErrorStopNotFound[i] = ini.GetBool(kNotFoundKeys[i], m_ErrorStopNotFound[i]);
    }
}

int GxSystemConfig::GetFontSize(int index) const
{
    // Out-of-range indexes fall back to font 0, which is 11 by default.
    return index >= 0 && index < kFontCount ? m_FontSizes[index] : m_FontSizes[0];
}

std::u16string_view GxSystemConfig::GetFolder(GxFolderRole role)
{
    return kFolders[static_cast<int>(role)];
}

const std::u16string& GxSystemConfig::GetSystemSound(int slot) const
{
    // A static empty string lets an invalid slot still return a reference.
    static const std::u16string kNone;
    return slot >= 0 && slot < kSystemSoundSlots ? m_SystemSounds[slot] : kNone;
}
