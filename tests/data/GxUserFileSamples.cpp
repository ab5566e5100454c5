/*
 * Builds the sample values declared in the header, using plain field assignment and the classes'
 * own setters. GxSampleUserConfig moves every setting. GxSamplePerman fills read flags, a menu
 * choice, replay labels and CG entries. GxSampleUserData fills a save with a selection menu, the
 * hold values, a two-line backlog and one sound per kind. Loaded files are compared with these
 * values, and SampleConfigFile and SamplePermanFile mirror them byte by byte, so changing a value
 * here means changing those bytes too.
 */
#include "GxUserFileSamples.h"

GxUserConfig GxSampleUserConfig()
{
    GxUserConfig c;
    c.m_ScreenMode = 1;
    c.m_TextWaitTime = 11;
    c.m_TextLongWaitTime = 12;
    c.m_AutoWaitTime = 13;
    c.m_TextWindowOpacity = 14;
    c.m_AllowSkipUnreadText = true;
    c.m_FastShowReadedText = false;
    c.m_ChangeColorReadedText = false;
    c.m_ChangeColorSelectedMenu = false;
    c.m_KeepAutoModeAfterSelect = true;
    c.m_KeepSkipModeAfterSelect = true;
    c.m_StopScreenSaver = false;
    c.m_VoiceStopTiming = true;
    c.m_WaitVoiceEndOnAutoMode = false;
    c.m_GameDataPage = 9;
    c.m_LastGameDataFileNum = 77;
    c.m_Volume_Master = 21;
    c.m_Volume_BGM = 22;
    c.m_Volume_BGV = 23;
    c.m_Volume_System = 24;
    c.m_Volume_Sound = 25;
    c.m_Volume_Movie = 26;
    c.m_Volume_RestrainBGM = 27;
    c.m_Volume_VoiceMaster = 28;
    // Each voice volume is 40 plus its id, so every one differs and a swapped order would show.
    for (int id = 0; id < GxUserConfig::kVoiceVolumeIds; ++id) {
        c.m_Volume_Voice[id] = 40 + id;
    }
    c.m_Game_SkipBattleEffect = true;
    c.m_Game_SkipSpecialAttackEffect = true;
    c.m_Game_SkipBattleVoice = true;
    // A negative speed, so the value's sign must survive the file.
    c.m_Game_MapScrollSpeed_ScreenEdge = -5;
    c.m_Game_MapScrollSpeed_CursorKey = 99;
    return c;
}

GxUserDataPerman GxSamplePerman()
{
    GxUserDataPerman p;
    p.SetMessageRead(u"scene1.txt", 1);
    // Message 70 lies in word 2, which leaves word 1 empty between the two set words.
    p.SetMessageRead(u"scene1.txt", 70);
    p.SetMessageRead(u"終章.txt", 31);
    // A key holding a TAB and quotes, which the text form has to escape.
    p.SetMenuSelected(u"hash\t\"q\"", 2);
    p.PassReplayLabel(u"SCENE1");
    p.PassReplayLabel(u"SCENE3");
    p.SetCGShown(u"ev_01a");
    // Set directly to 0 rather than through SetCGShown, so the entry is present but not shown.
    p.m_ShowedCGFlags[u"ev_02"] = 0;
    // The top bit is set, so a signed read of this word would differ.
    p.m_ExtraOption = 0x80000400;
    return p;
}

GxUserData GxSampleUserData()
{
    GxUserData d(3);
    d.m_SaveTime = u"2026/12/14 09:05:07";
    // A title with a newline and quotes, for the text form's escaping.
    d.m_GameDataTitle = u"第一章\n\"river\"";
    d.m_RestoreSequence = u"SeqAvgMain";
    // A backslash, which the text form also has to escape.
    d.m_RestoreSubParam = u"sub\\param";
    d.m_GameDataOption = 0xF0000001;
    d.m_IsSelecting = true;
    d.m_LastSelectNum = 2;
    d.m_CancelSelectNum = 3;
    d.m_SelectHash = u"choice#1";
    d.m_SelectMenuItemList[1] = {u"Go left", u"LEFT", false, true, true, false};
    d.m_SelectMenuItemList[2] = {u"Go right", u"RIGHT", true, false, false, true};
    d.m_Hold_WaitClick = 3;
    d.m_Hold_WaitTime = 11;
    d.m_Hold_WaitTime_TimeLeft = 1234;
    d.m_Hold_EndOfMovie = 9;
    d.m_Hold_EndOfLayerActionAll = 15;
    d.m_Hold_EndOfLayerActionSeparate = 1;
    d.m_Hold_EndOfLayerActionSeparate_LayerName = u"hiyori";
    d.m_Hold_EndOfBGM = 2;
    d.m_Hold_EndOfBGV = 4;
    d.m_Hold_EndOfSE = 8;
    d.m_Hold_EndOfVoice = 10;
    d.m_NameIdentifyMode = 3;
    d.m_IgnoreKinsoku = true;
    d.m_LastDialogResult = -1;
    GxMessageLogElement line;
    line.m_Name = u"ミナト";
    line.m_Message = u"Look\tat the comet.";
    line.m_IgnoreKinsoku = true;
    line.m_DisenableAutoNewline = true;
    line.m_ShowNameByText = false;
    line.m_Voices[0] = {u"voice/mi_001.ogg", 4};
    line.m_Voices[3] = {u"voice/hi_001.ogg", 7};
    // The second backlog line is default-constructed, so an empty line must round-trip too.
    d.m_MessageLog = {line, GxMessageLogElement{}};
    d.m_HideWindowByCommandFlag = true;
    d.RecordSound(GxSoundRecordKind::Music, 0, {u"bgm/river.ogg", 1, 1500, 20000, 1000, 0});
    d.RecordSound(GxSoundRecordKind::Ambient, 0, {u"bgv/wind.ogg", 1, 0, 0, 500, 0});
    // An effect in slot 2 rather than 0, which leaves the earlier slots empty.
    d.RecordSound(GxSoundRecordKind::Effect, 2, {u"se/train.ogg", 0, 10, 0, 0, 0});
    d.RecordSound(GxSoundRecordKind::Voice, 1, {u"voice/hi_002.ogg", 0, 0, 0, 0, 7});
    return d;
}
