/*
 * Tests the gxsound command-line tool in process through GxSoundToolRun, checking its info and
 * decode output, its error messages and its exit codes. Fixtures are written into the fixture's
 * folder. Tests that need ffmpeg-made files skip when ffmpeg or a codec is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GxSoundCommands.h"
#include "GxSoundTestFiles.h"
#include "data/GxPackWriter.h"
#include "support/GxTestSupport.h"

namespace {

class GxSoundToolTest : public GxGameFolderTest {
protected:
    // Both streams are cleared before each run, so every expectation sees only that run's output.
    int Run(const std::vector<std::string>& args)
    {
        m_Out.str("");
        m_Err.str("");
        return GxSoundToolRun(args, m_Out, m_Err);
    }

    std::ostringstream m_Out;
    std::ostringstream m_Err;
};

}  // namespace

TEST_F(GxSoundToolTest, InfoAndDecodeShowWhatTheLoadersSee)
{
    // One second of mono ramp at 22050 Hz: 22050 two-byte frames, which is the 44100 bytes and
    // 1000 ms that info reports.
    const std::string pcm = GxTestBytes(GxTestRamp(22050, 1));
    // The LIST chunk sits between fmt and data; the decoded file is expected without it.
    const std::string wav = GxTestWav(GxSoundFormatPcm(1, 22050, 16), pcm, {{"LIST", "abcd"}});
    GxPackWriter writer({true, true});
    WriteFile("game/readme.txt", "");
    writer.AddBytes(u"sounds/se/ramp.wav", std::vector<uint8_t>(wav.begin(), wav.end()), 1);
    std::string error;
    ASSERT_TRUE(writer.Write(Path("game/system.gxp"), error)) << error;

    // The sound exists only inside the pack game/system.gxp, so info must find it through the
    // pack.
    ASSERT_EQ(Run({"--game", Path("game"), "info", "sounds/se/ramp.wav"}), 0) << m_Err.str();
    EXPECT_EQ(m_Out.str(), "loader: wav\nformat: 1 ch, 22050 Hz, 16 bit, block 2\n"
                           "length: 22050 frames, 1000 ms, 44100 bytes\nloop: 0 to 22050\n");
    ASSERT_EQ(Run({"--game", Path("game"), "decode", "sounds/se/ramp.wav", Path("out.wav")}), 0) << m_Err.str();
    EXPECT_EQ(ReadFile("out.wav"), GxTestWav(GxSoundFormatPcm(1, 22050, 16), pcm));

    // Without --game, a missing sound exits 1 with the path in the message.
    EXPECT_EQ(Run({"info", "sounds/se/none.wav"}), 1);
    EXPECT_EQ(m_Err.str(), "gxsound: sounds/se/none.wav: no such file\n");
    // decode with no output path returns 2, distinct from the 1 of a failed load.
    EXPECT_EQ(Run({"decode", "x.ogg"}), 2);
}

TEST_F(GxSoundToolTest, FilesNamedOnTheCommandLineMayLieOutsideTheCurrentFolder)
{
    WriteFile("snd/tone.wav", GxTestWav(GxSoundFormatPcm(1, 22050, 16), GxTestBytes(GxTestRamp(2205, 1))));
    WriteFile("snd/notes.wav", "not a sound");
    WriteFile("game/readme.txt", "");
    // From inside game, the same file is reached both by the full path and by a path going up one
    // level.
    std::filesystem::current_path(Path("game"));
    for (const std::string& path : {Path("snd/tone.wav"), std::string("../snd/tone.wav")}) {
        ASSERT_EQ(Run({"info", path}), 0) << m_Err.str();
        EXPECT_TRUE(m_Out.str().starts_with("loader: wav\nformat: 1 ch, 22050 Hz, 16 bit")) << m_Out.str();
    }
    const struct {
        std::string path;
        const char* problem;
    } failures[] = {
        {Path("snd/none.wav"), ": no such file\n"},
        {"../snd/notes.wav", ": not a sound file the engine can load\n"},
        {"../snd", ": is a folder, not a file\n"},
    };
    // Each failure kind (missing, not loadable as sound, a folder) exits 1 with its own message
    // after the path.
    for (const auto& failure : failures) {
        EXPECT_EQ(Run({"info", failure.path}), 1);
        EXPECT_EQ(m_Err.str(), "gxsound: " + failure.path + failure.problem);
    }
}

TEST_F(GxSoundToolTest, DecodeOfAdpcmMatchesFfmpeg)
{
    WriteFile("tone.raw", GxTestBytes(GxTestSine(20000, 2, 44100, 440.0, 9000.0)));
    // Skips unless ffmpeg is found and can encode the tone as MS ADPCM in a WAV file.
    if (!GxTestHaveFfmpeg() || !GxTestEncode(Path("tone.raw"), 2, 44100, "adpcm_ms", Path("tone.wav"))) {
        GTEST_SKIP() << "ffmpeg is not available";
    }
    ASSERT_EQ(Run({"info", "tone.wav"}), 0);
    EXPECT_NE(m_Out.str().find("loader: acm\nformat: 2 ch, 44100 Hz, 16 bit"), std::string::npos);
    ASSERT_EQ(Run({"decode", "tone.wav", Path("out.wav")}), 0) << m_Err.str();
    // Both files go through ffmpeg's decoder, so samples are compared whatever each file's header
    // looks like.
    EXPECT_EQ(GxTestFfmpegDecode(Path("out.wav")), GxTestFfmpegDecode(Path("tone.wav")));
}

TEST_F(GxSoundToolTest, DamagedDataFailsWithTheLoadersMessage)
{
    WriteFile("tone.raw", GxTestBytes(GxTestSine(44100, 2, 44100, 440.0, 9000.0)));
    if (!GxTestHaveFfmpeg() || !GxTestEncode(Path("tone.raw"), 2, 44100, "libmp3lame", Path("tone.wav"))) {
        GTEST_SKIP() << "ffmpeg with lame is not available";
    }
    std::string bytes = ReadFile("tone.wav");
    // Overwrites 3000 bytes from the middle of the encoded file with 0xFF, damaging the compressed
    // stream.
    std::fill(bytes.begin() + static_cast<long>(bytes.size() / 2), bytes.begin() + static_cast<long>(bytes.size() / 2 + 3000), '\xff');
    WriteFile("bad.wav", bytes);
    EXPECT_EQ(Run({"decode", "bad.wav", Path("out.wav")}), 1);
    // The loader's own message follows the tool's prefix unchanged.
    EXPECT_EQ(m_Err.str(), "gxsound: Error/GxSoundLoaderAcm::Read acmストリームの変換に失敗しました(bad.wav)\n");
    // The undamaged file still decodes, so the failure above comes from the damage and not from
    // the encoding.
    EXPECT_EQ(Run({"decode", "tone.wav", Path("out.wav")}), 0) << m_Err.str();
}
