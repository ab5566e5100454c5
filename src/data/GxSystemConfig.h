// Everything a game's author fixes for a title (system/sysconf.ini), the
// developer's switches (setting.ini), the standard content folders and the
// built-in presentation values that have no key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GxINIFile;

enum class GxFolderRole {
    Scripts, Cg, CgBg, CgEv, CgName, CgStand, CgUi, CgTr, Data, Gnc, GncGis, UiGis, Fonts,
    Models, ModelTextures, ModelExtras, Bgms, Sounds, SoundsSys, SoundsSe, SoundsBgvs, Voices,
    VoicesBattle, Movies,
};

// Screens that play configured music.
enum class GxBgmScreen { Title, CGMode, RPMode, Extra };

// Content kinds whose missing files can stop the game with an error.
enum class GxNotFoundKind { BGM, BGV, SE, VO, BG, EV };

struct GxBgmSetting {
    std::u16string name;
    int loopMs = 0;
};

class GxSystemConfig {
public:
    static constexpr int kFontCount = 6;
    static constexpr int kPackFileKeys = 31;
    static constexpr int kSystemSoundSlots = 10;

    GxSystemConfig();
    virtual ~GxSystemConfig() = default;

    // Leaves every default in place when the file cannot be read (logged).
    bool LoadSystemConfig();
    // Only when setting.ini exists, loose or packed; silent otherwise.
    bool LoadSetting();

    const std::u16string& GetAppTitle() const { return m_AppTitle; }
    const std::u16string& GetAppSaveDir() const { return m_AppSaveDir; }
    int GetFontSize(int index) const;
    const GxBgmSetting& GetBgm(GxBgmScreen screen) const { return m_Bgm[static_cast<int>(screen)]; }
    const std::u16string& GetOpeningMovie() const { return m_OpeningMovie; }
    const std::u16string& GetExtraLabel() const { return m_ExtraLabel; }
    int GetMesWinLetterMarginWidth() const { return m_MesWinLetterMarginWidth; }
    const std::u16string& GetErrorPicture() const { return m_ErrorPicture; }
    const std::u16string& GetDefaultBackground() const { return m_DefaultBackground; }
    bool GetSaveToMyDocuments() const { return m_SaveToMyDocuments; }
    // The non-empty PACK_FILE_%02d values in key order.
    const std::vector<std::u16string>& GetPackFiles() const { return m_PackFiles; }

    bool IsDebugMode() const { return m_DebugModeFlag; }
    bool IsDebugConsole() const { return m_DebugConsoleFlag; }
    // The developer shows and hides the console while the game runs.
    void SetDebugConsole(bool show) { m_DebugConsoleFlag = show; }
    bool IsAutoCompile() const { return m_AutoCompile; }
    const std::u16string& GetTextEditorCommand() const { return m_TextEditorCommand; }
    bool GetSkipSlightError() const { return m_SkipSlightError; }
    bool GetCleanErrorLog() const { return m_CleanErrorLog; }
    bool IsMovieDisabled() const { return m_DisableMovie; }
    bool GetErrorStopNotFound(GxNotFoundKind kind) const { return m_ErrorStopNotFound[static_cast<int>(kind)]; }

    // Standard folders, each ending in "/".
    static std::u16string_view GetFolder(GxFolderRole role);
    // System sound file for a slot (0 push, 1 cancel, 2 open, 3 close, 4 drop,
    // 5 decide); empty for the unused slots and out-of-range numbers.
    const std::u16string& GetSystemSound(int slot) const;

    // Built-in values.
    static constexpr std::u16string_view kQuickSaveFileName = u"gamedata_quick.gd";
    static constexpr uint32_t kScreenClearColor = 0xFF000000;
    static constexpr int kSequenceTransitionMs = 400;
    static constexpr uint32_t kMessageTextColor = 0xFFFFFFFF;
    static constexpr uint32_t kMessageReadTextColor = 0xFFAAEEFF;
    static constexpr uint32_t kShadowColor = 0x80000000;
    static constexpr uint32_t kEdgeColor = 0x80000000;
    static constexpr uint32_t kSelectionItemColor = 0xFFFFFFFF;
    static constexpr uint32_t kSelectionItemReadColor = 0xFFAAEEFF;
    static constexpr int kLayerCommandTimeMs[2] = {800, 1000};
    static constexpr char16_t kRubyOpen = u'\u226A';
    static constexpr char16_t kRubySeparator = u'\uFF0F';
    static constexpr char16_t kRubyClose = u'\u226B';
    static constexpr char16_t kPanelMarkup = u'|';
    static constexpr std::u16string_view kSpeakerSeparators = u"「（";
    static constexpr std::u16string_view kNoLineStart =
        u"!),.:;?]}°’”‰′″℃、。々〉》」』】〕゛゜ゝゞ・ヽヾ！），．：；？］｝｡｣､･ﾞﾟ";
    static constexpr std::u16string_view kNoLineEnd = u"‘“〈《「『【〔（［｛｢";
    static constexpr int kChoiceCount = 10;
    static constexpr int kBacklogCapacity = 100;
    static constexpr int kBacklogPageSize = 5;

private:
    void ReadSystemKeys(const GxINIFile& ini);
    void ReadSettingKeys(const GxINIFile& ini);

    std::u16string m_AppTitle;
    std::u16string m_AppSaveDir;
    std::array<int, kFontCount> m_FontSizes;
    std::array<GxBgmSetting, 4> m_Bgm;
    std::u16string m_OpeningMovie;
    std::u16string m_ExtraLabel;
    int m_MesWinLetterMarginWidth;
    std::u16string m_ErrorPicture;
    std::u16string m_DefaultBackground;
    bool m_SaveToMyDocuments;
    std::vector<std::u16string> m_PackFiles;

    bool m_DebugModeFlag = false;
    bool m_DebugConsoleFlag = false;
    bool m_AutoCompile = false;
    std::u16string m_TextEditorCommand;
    bool m_SkipSlightError = true;
    bool m_CleanErrorLog = false;
    bool m_DisableMovie = false;
    std::array<bool, 6> m_ErrorStopNotFound{};

    std::array<std::u16string, kSystemSoundSlots> m_SystemSounds;
};
