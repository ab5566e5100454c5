// The game's sound operations: which channel each use plays on, at which of
// the player's volumes, what the sound records keep, how voices are found in
// the character folders, and what the loop setting means to the channel.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "GxSoundTestFiles.h"
#include "GxTestSoundClock.h"
#include "GxSoundTestMix.h"
#include "base/GxString.h"
#include "data/GxDatabases.h"
#include "data/GxSystemConfig.h"
#include "data/GxUserState.h"
#include "sound/GxGameSound.h"
#include "sound/GxSound.h"
#include "sound/GxSoundClock.h"
#include "sound/GxSoundPlayerStream.h"
#include "sound/GxSoundSystem.h"
#include "sound/GxSoundVolume.h"
#include "support/GxTestSupport.h"

namespace {

// Fixture for the game-level sound calls: a sound system, the databases and a user state. m_Game
// is a reference into the state's data, where the sound records are read back.
class GxGameSoundTest : public GxGameFolderTest {
protected:
    // Declared before m_Sound, so it is constructed before the sound system and destroyed after
    // it. GxTestSoundClock::Set drives the fade timing in the music test.
    GxTestSoundClock m_SoundClock;

    // A stereo file whose every sample is `value`.
    void WriteConstant(const std::string& name, uint32_t frames, int16_t value)
    {
        // Stereo means two samples per frame, so 44100 frames make 88200 samples: one second at
        // 44.1 kHz.
        WriteFile(name, GxTestWav(GxSoundFormatPcm(2, 44100, 16),
                                  GxTestBytes(std::vector<int16_t>(static_cast<size_t>(frames) * 2, value))));
    }

    void SetVoiceFolder(int row, std::u16string folder, int volumeId)
    {
        // The row must exist in the character table, since the pointer from GetRow is dereferenced
        // without a check.
        DBAvgCharRow& character = *m_Databases.avgChar.GetRow(row);
        character.VoicePath = std::move(folder);
        character.VoiceVolumeID = volumeId;
    }

    GxSoundSystem m_Sound;
    GxDatabases m_Databases;
    GxUserState m_State{GxSystemConfig::kChoiceCount};
    GxUserData& m_Game = m_State.data;
};

}  // namespace

TEST_F(GxGameSoundTest, FilesResolveAsGivenThenOggThenWav)
{
    // An existing name is used as given. Otherwise ".ogg" is tried before ".wav"; "bgms/b"
    // resolves to its only candidate, "bgms/b.wav".
    for (const char* name : {"bgms/a", "bgms/a.ogg", "bgms/a.wav", "bgms/b.wav"}) {
        WriteFile(name, "x");
    }
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"bgms/a", u"bgms/a"}, {u"bgms/a.ogg", u"bgms/a.ogg"}, {u"bgms/b", u"bgms/b.wav"}};
    for (const auto& [given, resolved] : cases) {
        std::u16string path = given;
        EXPECT_TRUE(GxGameSoundResolveFile(path));
        EXPECT_EQ(path, resolved);
    }
    // With the bare file gone, "bgms/a" resolves to the Ogg even though a WAV of the same name
    // exists. A name with no match returns false and leaves the path as it was.
    std::filesystem::remove(Path("bgms/a"));
    std::u16string path = u"bgms/a";
    EXPECT_TRUE(GxGameSoundResolveFile(path));
    EXPECT_EQ(path, u"bgms/a.ogg");
    path = u"bgms/c";
    EXPECT_FALSE(GxGameSoundResolveFile(path));
    EXPECT_EQ(path, u"bgms/c");
}

TEST_F(GxGameSoundTest, VoicesAreFoundInTheFirstCharacterFolderThatHoldsThem)
{
    SetVoiceFolder(0, u"voices/zero/", 0);  // row 0 is never a character
    SetVoiceFolder(1, u"*", 0);
    SetVoiceFolder(3, u"voices/b/", 0);
    SetVoiceFolder(7, u"voices/a/", 0);
    for (const char* name : {"voices/zero/z.wav", "*only.wav", "bare.wav", "voices/b/both.wav", "voices/a/both.wav",
                             "voices/a/late.ogg", "voices/a/late.wav"}) {
        WriteFile(name, "x");
    }
    // The lowest row whose folder holds the file wins: "both" exists under rows 3 and 7 and
    // resolves to row 3. A name with an extension keeps it, and a bare "late" takes the Ogg over
    // the WAV. When nothing matches, 0 comes back and the name is unchanged.
    const struct {
        std::u16string name;
        int row;
        std::u16string path;
    } cases[] = {
        {u"both", 3, u"voices/b/both.wav"}, {u"late", 7, u"voices/a/late.ogg"}, {u"late.wav", 7, u"voices/a/late.wav"},
        {u"z", 0, u"z"},  {u"only", 0, u"only"},  // "*" is no folder
        {u"bare", 0, u"bare"},                    // nor is an empty one
    };
    for (const auto& c : cases) {
        std::u16string name = c.name;
        EXPECT_EQ(GxGameSoundFindVoiceFile(name), c.row) << GxUtf16ToUtf8(c.name);
        EXPECT_EQ(name, c.path);
    }
}

TEST_F(GxGameSoundTest, AVoicePlaysOnItsSlotsChannelAtItsCharactersVolumeAndIsRecorded)
{
    SetVoiceFolder(3, u"voices/b/", 5);
    SetVoiceFolder(7, u"voices/a/", 2);
    WriteConstant("voices/b/v01.wav", 44100, 1000);
    WriteConstant("voices/a/v01.wav", 44100, 3000);
    m_State.config.m_Volume_Voice[5] = 50;  // level 0.5: -1440
    std::u16string path = u"v01";
    const int row = GxGameSoundFindVoiceFile(path);
    ASSERT_EQ(row, 3);
    // Slot 3 plays on channel 11 at the volume of row 3's VoiceVolumeID 5, not row 7's ID 2.
    // Sample 100 of the mix is the file's 1000 scaled by the gain of -1440.
    GxGameSoundPlayVoice(3, path, row);
    EXPECT_TRUE(GxSoundIsPlaying(11));
    EXPECT_EQ(GxSoundGetChannel(11)->GetVolume(), -1440);
    EXPECT_NEAR(GxTestMix(m_Sound, 256)[100], 1000 * GxSoundAttenuationToGain(-1440), 1.0);
    // The slot's record keeps the resolved path rather than the bare name, the row as m_CharID,
    // and m_Loop 1. Stopping empties the name and zeros the row.
    const GxSoundRecord& record = m_Game.VoiceRecords()[3];
    EXPECT_EQ(record.m_FileName, u"voices/b/v01.wav");
    EXPECT_EQ(record.m_CharID, 3);
    EXPECT_EQ(record.m_Loop, 1);

    GxGameSoundStopVoice(3);
    EXPECT_FALSE(GxSoundIsPlaying(11));
    EXPECT_TRUE(record.m_FileName.empty());
    EXPECT_EQ(record.m_CharID, 0);
}

TEST_F(GxGameSoundTest, VoiceVolumesOfRowsAndIdsOutsideTheTablesAreThoseOfIdZero)
{
    // Row 4's ID 31 is in range and gets level 100, which is 0 attenuation. ID 32, ID -1 and rows
    // 80 and -1 all fall back to ID 0's level 50, which is -1440.
    m_State.config.m_Volume_Voice[0] = 50;
    m_State.config.m_Volume_Voice[31] = 100;
    SetVoiceFolder(4, u"v/", 31);
    SetVoiceFolder(5, u"v/", 32);
    SetVoiceFolder(6, u"v/", -1);
    EXPECT_EQ(GxGameSoundVoiceVolume(4), 0);
    for (int row : {5, 6, 80, -1}) {
        EXPECT_EQ(GxGameSoundVoiceVolume(row), -1440) << row;
    }
}

TEST_F(GxGameSoundTest, MusicCrossfadesUnlessTheSameFileIsSkippedAndStoppingClearsItsRecord)
{
    WriteConstant("bgms/a.wav", 44100, 100);
    WriteConstant("bgms/b.wav", 44100, 100);
    // The fourth argument is kept as m_FadeInTime and the fifth as m_LoopPosTime; the first piece
    // takes channel 0.
    GxGameSoundPlayBGM(u"bgms/a.wav", 0, 0, 500, 300, false);
    ASSERT_TRUE(GxSoundIsPlaying(0));
    EXPECT_EQ(GxSoundGetChannel(0)->GetTargetVolume(), -480);  // BGM 80 %
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_FileName, u"bgms/a.wav");
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_LoopPosTime, 300u);
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_FadeInTime, 500);

    // Same file with the last argument true: nothing starts on channel 1, channel 0 keeps fading
    // in, and the record keeps loop position 300.
    GxGameSoundPlayBGM(u"bgms/a.wav", 0, 0, 500, 0, true);
    EXPECT_FALSE(GxSoundIsPlaying(1));
    EXPECT_EQ(GxSoundGetChannel(0)->GetFadeMode(), kGxSoundFadeIn);
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_LoopPosTime, 300u);

    m_State.config.m_Volume_Master = 50;  // read when the next piece starts
    // Same file with false crossfades. Channel 0 fades out while channel 1 starts at master 0.5 ×
    // BGM 0.8, which is level 0.4, and the record takes the new loop position 0.
    GxGameSoundPlayBGM(u"bgms/a.wav", 0, 0, 500, 0, false);
    EXPECT_EQ(GxSoundGetChannel(0)->GetFadeMode(), kGxSoundFadeOut);
    ASSERT_TRUE(GxSoundIsPlaying(1));
    EXPECT_EQ(GxSoundGetChannel(1)->GetTargetVolume(), GxSoundLevelToAttenuation(0.4f));
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_LoopPosTime, 0u);

    // A different file with true still switches: the piece on channel 1 is the one that fades out,
    // and the record names the new file.
    GxGameSoundPlayBGM(u"bgms/b.wav", 0, 0, 500, 0, true);  // another file is never skipped
    EXPECT_EQ(GxSoundGetChannel(1)->GetFadeMode(), kGxSoundFadeOut);
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_FileName, u"bgms/b.wav");

    // Stopping empties the record at once but lets channel 0 fade. On the test clock it still
    // plays at 2999 and is gone at 3000, and neither channel plays after that update.
    GxGameSoundStopBGM(2000);
    EXPECT_TRUE(m_Game.SoundRecord(GxSoundRecordKind::Music)->m_FileName.empty());
    EXPECT_EQ(GxSoundGetChannel(0)->GetFadeMode(), kGxSoundFadeOut);
    GxTestSoundClock::Set(2999);
    GxSoundUpdate();
    EXPECT_TRUE(GxSoundIsPlaying(0));
    GxTestSoundClock::Set(3000);
    GxSoundUpdate();
    EXPECT_FALSE(GxSoundIsPlaying(0));
    EXPECT_FALSE(GxSoundIsPlaying(1));
}

TEST_F(GxGameSoundTest, LoopSettingZeroLoopsAndOnePlaysOnce)
{
    WriteConstant("sounds/se/knock.wav", 4410, 500);  // 0.1 s
    // Slot 0 plays once on channel 4 with loop setting 1; slot 1 loops on channel 5 with 0.
    GxGameSoundPlaySE(0, u"sounds/se/knock.wav", 1, 0, 0, 0);
    GxGameSoundPlaySE(1, u"sounds/se/knock.wav", 0, 0, 0, 0);
    const std::vector<int16_t> out = GxTestMix(m_Sound, 44100);
    // Sample 1000 lies inside the first 0.1 s, where both 500s add up. Index 2 × 44100 − 2 is the
    // left sample of the last frame of the one-second mix, where only the looping copy remains.
    EXPECT_EQ(out[1000], 1000);                // both
    EXPECT_EQ(out[2 * 44100 - 2], 500);        // only the loop, after a second
    EXPECT_FALSE(GxSoundIsPlaying(4));
    EXPECT_TRUE(GxSoundIsPlaying(5));
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Effect, 1)->m_Loop, 0);
}

TEST_F(GxGameSoundTest, EffectsAndAmbientVoicePlayOnTheirChannelsAtTheVolumesOfTheMoment)
{
    WriteConstant("sounds/se/rain.wav", 44100, 100);
    m_State.config.m_Volume_Sound = 55;
    m_State.config.m_Volume_Master = 55;  // level 0.30
    // Effect 0.55 × master 0.55 is 0.3025, checked as level 0.30; slot 2 plays on channel 6.
    GxGameSoundPlaySE(2, u"sounds/se/rain.wav", 0, 0, 0, 0);
    EXPECT_TRUE(GxSoundIsPlaying(6));
    EXPECT_EQ(GxSoundGetChannel(6)->GetVolume(), GxSoundLevelToAttenuation(0.30f));
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Effect, 2)->m_FileName, u"sounds/se/rain.wav");
    m_State.config.m_Volume_Sound = 100;
    m_State.config.m_Volume_Master = 100;
    // Playing again reads the volumes anew, so with both at 100 the channel gets 0 attenuation.
    GxGameSoundPlaySE(2, u"sounds/se/rain.wav", 0, 0, 0, 0);
    EXPECT_EQ(GxSoundGetChannel(6)->GetVolume(), 0);
    GxGameSoundStopSE(2, 0);
    EXPECT_FALSE(GxSoundIsPlaying(6));
    EXPECT_TRUE(m_Game.SoundRecord(GxSoundRecordKind::Effect, 2)->m_FileName.empty());

    m_State.config.m_Volume_BGV = 50;
    // The ambient voice plays on channel 2 at BGV level 0.5, -1440, and its fifth argument is kept
    // as m_LoopPosTime.
    GxGameSoundPlayBGV(u"sounds/se/rain.wav", 0, 0, 0, 250);
    EXPECT_TRUE(GxSoundIsPlaying(2));
    EXPECT_EQ(GxSoundGetChannel(2)->GetVolume(), -1440);
    EXPECT_EQ(m_Game.SoundRecord(GxSoundRecordKind::Ambient)->m_LoopPosTime, 250u);
    GxGameSoundStopBGV(0);
    EXPECT_FALSE(GxSoundIsPlaying(2));
    EXPECT_TRUE(m_Game.SoundRecord(GxSoundRecordKind::Ambient)->m_FileName.empty());
}

TEST_F(GxGameSoundTest, NothingPlaysWithoutAGameToRecordInto)
{
    WriteConstant("sounds/se/knock.wav", 4410, 500);
    m_State.config.m_Volume_Sound = 50;
    GxCurrentInstance<GxUserState> none{nullptr};  // hides the fixture's state while it lives
    ASSERT_EQ(GxGetUserState(), nullptr);
    GxGameSoundPlaySE(0, u"sounds/se/knock.wav", 1, 0, 0, 0);
    GxGameSoundPlayBGM(u"sounds/se/knock.wav", 1, 0, 0, 0, false);
    // Neither the effect nor the music starts, and the effect volume reads 0 rather than the 50
    // set on the hidden state.
    EXPECT_FALSE(GxSoundIsPlaying(4));
    EXPECT_FALSE(GxSoundIsPlaying(0));
    EXPECT_EQ(GxGameSoundEffectVolume(), 0);  // built-in settings
}
