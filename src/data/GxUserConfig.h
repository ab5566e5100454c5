// The player's settings: reading speeds, window opacity, skip and auto
// behaviour, volumes. One object lives for the whole run; the settings screen
// changes it and the screens and sound read it at the moment they need a value.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct GxUserConfig {
    static constexpr int kVoiceVolumeIds = 32;

    // "userconf.dat", binary only. False, with every setting as it was, when
    // the file is missing or refused (GxLoadPlayerFile), when a value fails
    // to read, when a file of the current version ends before its last
    // field or goes on after it. A file of an older version may end early:
    // the fields it lacks keep what they had.
    bool Load(std::u16string_view path);
    // Keeps the settings it replaces as "userconf.dat.1".
    bool Save(std::u16string_view path) const;
    bool operator==(const GxUserConfig&) const = default;

    int32_t m_ScreenMode = 0;
    int32_t m_TextWaitTime = 60;
    int32_t m_TextLongWaitTime = 480;
    int32_t m_AutoWaitTime = 3000;
    int32_t m_TextWindowOpacity = 255;
    bool m_AllowSkipUnreadText = false;
    bool m_FastShowReadedText = true;
    bool m_ChangeColorReadedText = true;
    bool m_ChangeColorSelectedMenu = true;
    bool m_KeepAutoModeAfterSelect = false;
    bool m_KeepSkipModeAfterSelect = false;
    bool m_StopScreenSaver = true;
    bool m_VoiceStopTiming = false;
    bool m_WaitVoiceEndOnAutoMode = true;
    int32_t m_GameDataPage = 0;
    int32_t m_LastGameDataFileNum = 0;
    int32_t m_Volume_Master = 100;
    int32_t m_Volume_BGM = 80;
    int32_t m_Volume_BGV = 100;
    int32_t m_Volume_System = 100;
    int32_t m_Volume_Sound = 100;
    int32_t m_Volume_Movie = 100;
    int32_t m_Volume_RestrainBGM = 100;
    int32_t m_Volume_VoiceMaster = 100;
    std::array<int32_t, kVoiceVolumeIds> m_Volume_Voice = MakeVoiceVolumes();
    bool m_Game_SkipBattleEffect = false;
    bool m_Game_SkipSpecialAttackEffect = false;
    bool m_Game_SkipBattleVoice = false;
    int32_t m_Game_MapScrollSpeed_ScreenEdge = 50;
    int32_t m_Game_MapScrollSpeed_CursorKey = 50;

private:
    static constexpr std::array<int32_t, kVoiceVolumeIds> MakeVoiceVolumes()
    {
        std::array<int32_t, kVoiceVolumeIds> volumes{};
        volumes.fill(100);
        return volumes;
    }
};
