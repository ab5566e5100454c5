/*
 * Checks each sound loader against files whose content is known: hand-built WAVs with odd chunk
 * layouts and broken headers, and Ogg, ADPCM, A-law and MP3-in-WAV tones encoded by ffmpeg.
 * GxSoundLoaderWav accepts PCM only, while GxSoundLoaderAcm also opens compressed WAVs and hands
 * out 16-bit PCM. Output is compared with the source bytes or with a decode made by libvorbisfile
 * or ffmpeg. ReadAll drains a loader through its Read loop, and Encode returns false without
 * ffmpeg so those tests skip. Further cases cover pack files, the loader factory, GxWavData and
 * the memory loader built on it.
 */
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cstring>

#include "GxSoundTestFiles.h"
#include "base/GxString.h"
#include "data/GxFile.h"
#include "data/GxPackWriter.h"
#include "sound/GxSoundLoaderAcm.h"
#include "sound/GxSoundLoaderFactory.h"
#include "sound/GxSoundLoaderMemory.h"
#include "sound/GxSoundLoaderOgg.h"
#include "sound/GxSoundLoaderWav.h"
#include "sound/GxWavData.h"
#include "support/GxTestSupport.h"

namespace {

// Two 16-bit channels, so each frame is 4 bytes: 1000 frames are the 4000 bytes of GetDataSize.
const GxSoundFormat kStereo16 = GxSoundFormatPcm(2, 44100, 16);

// Reads until Read fails or yields no bytes, so the result is everything from the current position
// to the end. A chunk such as 777, which is not a multiple of the 4-byte frame, makes reads end
// mid-frame.
std::string ReadAll(GxSoundLoaderBase& loader, uint32_t chunk = 10000)
{
    std::string out;
    std::string buffer(chunk, '\0');
    uint32_t got = 0;
    while (loader.Read(buffer.data(), chunk, &got) && got > 0) {
        out.append(buffer.data(), got);
    }
    return out;
}

// The whole decode of an Ogg file by libvorbisfile on its own.
std::string VorbisReference(const std::string& path)
{
    // Returns an empty string when the file does not open.
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return "";
    }
    std::string out;
    char buffer[4096];
    int section = 0;
    long got = 0;
    // ov_read is asked for little-endian (0), 16-bit (2), signed (1) samples, the layout the Ogg
    // loader's output is compared in.
    while ((got = ov_read(&file, buffer, sizeof(buffer), 0, 2, 1, &section)) > 0) {
        out.append(buffer, static_cast<size_t>(got));
    }
    ov_clear(&file);
    return out;
}

class GxSoundLoaderTest : public GxGameFolderTest {
protected:
    // Writes a tone as raw PCM and encodes it with ffmpeg; false without ffmpeg.
    bool Encode(const std::string& name, const std::string& codec, uint16_t channels, uint32_t rate, uint32_t frames)
    {
        // The raw tone is kept in m_Source as well as written to disk.
        m_Source = GxTestBytes(GxTestSine(frames, channels, rate, 441.0, 12000.0));
        WriteFile("tone.raw", m_Source);
        return GxTestHaveFfmpeg() && GxTestEncode(Path("tone.raw"), channels, rate, codec, Path(name));
    }

    std::string m_Source;
};

}  // namespace

TEST_F(GxSoundLoaderTest, PcmWavChunkLayoutsOpenAndReadBack)
{
    const std::string pcm = GxTestBytes(GxTestRamp(1000, 2));
    struct Case {
        const char* name;
        std::vector<GxTestChunk> chunks;
        std::string fmtExtra;
    };
    // The layouts are: no extra chunk, a LIST chunk ahead of data, an 18-byte fmt chunk with two
    // extra bytes, and a fact chunk plus an even-sized junk chunk. Each must read back byte for
    // byte through both loaders.
    const Case cases[] = {
        {"plain", {}, ""},
        {"list before data", {{"LIST", std::string(26, 'x')}}, ""},
        {"fmt of 18 bytes", {}, std::string(2, '\0')},
        {"fact and even chunks", {{"fact", std::string(4, '\0')}, {"junk", "ab"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("a.wav", GxTestWav(kStereo16, pcm, c.chunks, c.fmtExtra));
        for (bool acm : {false, true}) {
            GxSoundLoaderWav wav;
            GxSoundLoaderAcm acmLoader;
            GxSoundLoaderBase& loader = acm ? static_cast<GxSoundLoaderBase&>(acmLoader) : wav;
            ASSERT_TRUE(acm ? acmLoader.Open(u"a.wav") : wav.Open(u"a.wav"));
            EXPECT_EQ(loader.GetLength(), 1000u);
            EXPECT_EQ(loader.GetDataSize(), 4000u);
            // 1000 frames at 44100 Hz last 22.68 ms, truncated to 22.
            EXPECT_EQ(loader.GetLengthMs(), 22u);
            EXPECT_EQ(loader.GetFormat().samplesPerSec, 44100u);
            EXPECT_EQ(ReadAll(loader, 777), pcm);
            EXPECT_TRUE(loader.IsEnd());
            // Frame 250 is byte 1000, so after the seek the rest equals pcm from offset 1000. A
            // seek to frame 1001, past the 1000 frames, fails.
            ASSERT_TRUE(loader.Seek(250));
            EXPECT_EQ(loader.Tell(), 250u);
            EXPECT_FALSE(loader.IsEnd());
            EXPECT_EQ(ReadAll(loader), pcm.substr(1000));
            EXPECT_FALSE(loader.Seek(1001));
        }
    }
    // None of the layouts may log an error.
    EXPECT_EQ(GetErrorCount(), 0);
}

TEST_F(GxSoundLoaderTest, BadWavHeadersFailWithTheirMessage)
{
    const std::string pcm = GxTestBytes(GxTestRamp(100, 2));
    const std::string good = GxTestWav(kStereo16, pcm);
    GxSoundFormat noChannels = kStereo16;
    noChannels.channels = 0;
    GxSoundFormat noBlock = kStereo16;
    noBlock.blockAlign = 0;
    GxSoundFormat unknownCodec = kStereo16;
    unknownCodec.formatTag = 0x7777;
    std::string hugeRiff = GxTestWav(kStereo16, pcm, {{"junk", "ab"}});
    // Offset 4 is the RIFF size field, set here to all ones.
    hugeRiff.replace(4, 4, "\xff\xff\xff\xff", 4);
    // A chunk size that wraps a 32-bit scan position back onto itself.
    std::string wrapping = hugeRiff;
    wrapping.replace(40, 4, "\xf8\xff\xff\xff", 4);
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string wavMessage;
        std::u16string acmMessage;
    };
    // For several headers the two loaders log different text, so each case names both. The WAV
    // loader refuses the unknown format tag outright, and the ACM loader fails on it with its own
    // message.
    const Case cases[] = {
        {"truncated header", good.substr(0, 12), u"Open riffヘッダが見つかりません(bad.wav)", u"Open riffヘッダが見つかりません(bad.wav)"},
        {"not riff", "RIFX" + good.substr(4), u"riffヘッダが見つかりません", u"riffヘッダが見つかりません"},
        {"zero channels", GxTestWav(noChannels, pcm), u"未対応の形式です(bad.wav)", u"変換フォーマットが識別できません"},
        {"zero block align", GxTestWav(noBlock, pcm), u"未対応の形式です(bad.wav)", u"変換フォーマットが識別できません"},
        {"odd chunk hides data", GxTestWav(kStereo16, pcm, {{"junk", "abc", true}}), u"dataチャンクが見つかりません。ファイルが壊れています(bad.wav)",
         u"dataチャンクが見つかりません。ファイルが壊れているか"},
        {"no data", good.substr(0, 36), u"dataチャンクが見つかりません", u"dataチャンクが見つかりません"},
        {"wrapping chunk size", wrapping, u"dataチャンクが見つかりません", u"dataチャンクが見つかりません"},
        {"non-pcm for streaming", GxTestWav(unknownCodec, pcm), u"PCMWAVEFORMATヘッダが読み込めませんでした", u"acmストリームがオープンできません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("bad.wav", c.bytes);
        m_Log.Clear();
        GxSoundLoaderWav wav;
        EXPECT_FALSE(wav.Open(u"bad.wav"));
        EXPECT_FALSE(wav.IsOpen());
        // A failed open must also leave the loader closed, and its log line carries the class
        // prefix. The first logged text is printed when the check fails.
        EXPECT_TRUE(m_Log.Contains(u"Error/GxSoundLoaderWav::")) << GxUtf16ToUtf8(m_Log.m_Texts.empty() ? u"" : m_Log.m_Texts[0].text);
        EXPECT_TRUE(m_Log.Contains(c.wavMessage));
        m_Log.Clear();
        GxSoundLoaderAcm acm;
        EXPECT_FALSE(acm.Open(u"bad.wav"));
        EXPECT_TRUE(m_Log.Contains(c.acmMessage)) << GxUtf16ToUtf8(m_Log.m_Texts.empty() ? u"" : m_Log.m_Texts[0].text);
    }
    GxSoundLoaderWav wav;
    EXPECT_FALSE(wav.Open(u"missing.wav"));
}

TEST_F(GxSoundLoaderTest, DataChunkPastTheEndIsCutToTheFile)
{
    const std::string pcm = GxTestBytes(GxTestRamp(100, 2));
    std::string file = GxTestWav(kStereo16, pcm);
    file.replace(40, 4, "\x00\x00\x01\x00", 4);  // claims 65536 bytes
    WriteFile("long.wav", file);
    GxSoundLoaderWav wav;
    ASSERT_TRUE(wav.Open(u"long.wav"));
    // Only the 100 frames the file holds are counted and read, and the overrun is logged with the
    // file name.
    EXPECT_EQ(wav.GetLength(), 100u);
    EXPECT_EQ(ReadAll(wav), pcm);
    EXPECT_TRUE(wav.IsEnd());
    EXPECT_TRUE(m_Log.Contains(u"dataチャンクがファイルの終わりを越えています(long.wav)"));
}

TEST_F(GxSoundLoaderTest, LoopPositionBeyondTheLengthReadsAsZero)
{
    WriteFile("a.wav", GxTestWav(kStereo16, GxTestBytes(GxTestRamp(1000, 2))));
    GxSoundLoaderWav wav;
    ASSERT_TRUE(wav.Open(u"a.wav"));
    // A loop position equal to the length is kept; one frame beyond it falls back to 0, and the
    // loop end stays at the length.
    wav.SetLoopPosition(1000);
    EXPECT_EQ(wav.GetLoopPosition(), 1000u);
    wav.SetLoopPosition(1001);
    EXPECT_EQ(wav.GetLoopPosition(), 0u);
    EXPECT_EQ(wav.GetLoopEnd(), 1000u);
}

TEST_F(GxSoundLoaderTest, ScrambledPackStreamsLikeLooseFiles)
{
    if (!Encode("tone.ogg", "libvorbis", 2, 44100, 30000)) {
        GTEST_SKIP() << "ffmpeg with libvorbis is not available";
    }
    const std::string ogg = ReadFile("tone.ogg");
    const std::string wav = GxTestWav(kStereo16, GxTestBytes(GxTestRamp(5000, 2)));
    // Both files go into one pack, written to s.gxp and added before any open. The loose WAV is
    // written with the same bytes for comparison.
    GxPackWriter writer({true, true});
    writer.AddBytes(u"snd/packed.ogg", std::vector<uint8_t>(ogg.begin(), ogg.end()), 1);
    writer.AddBytes(u"snd/packed.wav", std::vector<uint8_t>(wav.begin(), wav.end()), 1);
    std::string error;
    ASSERT_TRUE(writer.Write(Path("s.gxp"), error)) << error;
    ASSERT_TRUE(GxFileAddPackFile(u"s.gxp"));
    WriteFile("snd/loose.wav", wav);

    GxSoundLoaderOgg packed;
    GxSoundLoaderOgg loose;
    ASSERT_TRUE(packed.Open(u"snd/packed.ogg"));
    ASSERT_TRUE(loose.Open(u"tone.ogg"));
    EXPECT_EQ(packed.GetLength(), loose.GetLength());
    // After the same seek, the packed and loose Ogg must hand out identical bytes.
    ASSERT_TRUE(packed.Seek(12345));
    ASSERT_TRUE(loose.Seek(12345));
    EXPECT_EQ(ReadAll(packed), ReadAll(loose));

    // The factory finds the packed entry under an upper-case name and returns a loader that reads
    // it like the loose copy. A .mp3 name that no file carries gives null.
    auto packedWav = GxOpenSoundLoader(u"snd/PACKED.WAV");
    auto looseWav = GxOpenSoundLoader(u"snd/loose.wav");
    ASSERT_TRUE(packedWav && looseWav);
    EXPECT_EQ(ReadAll(*packedWav), ReadAll(*looseWav));
    EXPECT_EQ(GxOpenSoundLoader(u"snd/loose.mp3"), nullptr);
}

TEST_F(GxSoundLoaderTest, OggDecodesLikeLibvorbisfileAndSeeksExactly)
{
    if (!Encode("tone.ogg", "libvorbis", 2, 22050, 50000)) {
        GTEST_SKIP() << "ffmpeg with libvorbis is not available";
    }
    const std::string reference = VorbisReference(Path("tone.ogg"));
    GxSoundLoaderOgg ogg;
    ASSERT_TRUE(ogg.Open(u"tone.ogg"));
    EXPECT_EQ(ogg.GetFormat().samplesPerSec, 22050u);
    // Stereo 16-bit output, 4 bytes a frame; the data size must equal the full libvorbisfile
    // decode.
    EXPECT_EQ(ogg.GetFormat().blockAlign, 4);
    EXPECT_EQ(ogg.GetLength(), 50000u);
    EXPECT_EQ(ogg.GetDataSize(), reference.size());
    EXPECT_EQ(ReadAll(ogg), reference);
    EXPECT_TRUE(ogg.IsEnd());
    // Seeking to frame 0 after the end replays from the start.
    ASSERT_TRUE(ogg.Seek(0));
    EXPECT_FALSE(ogg.IsEnd());
    EXPECT_EQ(ReadAll(ogg), reference);
    // Frame 31111 starts at byte 124444 of the reference.
    ASSERT_TRUE(ogg.Seek(31111));
    EXPECT_EQ(ogg.Tell(), 31111u);
    EXPECT_EQ(ReadAll(ogg), reference.substr(31111 * 4));
}

TEST_F(GxSoundLoaderTest, CorruptOggEndsEarlyWithAnErrorLine)
{
    if (!Encode("tone.ogg", "libvorbis", 1, 44100, 200000)) {
        GTEST_SKIP() << "ffmpeg with libvorbis is not available";
    }
    std::string bytes = ReadFile("tone.ogg");
    // 200 bytes in the middle are changed by XOR while the start stays intact, so Open still
    // succeeds and the damage only shows while reading.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 200; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    WriteFile("bad.ogg", bytes);
    GxSoundLoaderOgg ogg;
    ASSERT_TRUE(ogg.Open(u"bad.ogg"));
    const std::string decoded = ReadAll(ogg);
    EXPECT_LT(decoded.size(), ogg.GetDataSize());
    EXPECT_TRUE(m_Log.Contains(u"Error/GxSoundLoaderOgg::Read デコードに失敗しました(bad.ogg)"));

    WriteFile("text.ogg", "not an ogg file at all");
    // A text file fails in OpenStream and a missing file fails in Open, each with its own line.
    EXPECT_FALSE(ogg.Open(u"text.ogg"));
    EXPECT_TRUE(m_Log.Contains(u"Error/GxSoundLoaderOgg::OpenStream ファイルのオープンに失敗しました"));
    EXPECT_FALSE(ogg.Open(u"none.ogg"));
    EXPECT_TRUE(m_Log.Contains(u"Error/GxSoundLoaderOgg::Open ファイルのオープンに失敗しました(none.ogg)"));
}

TEST_F(GxSoundLoaderTest, AdpcmDecodesLikeFfmpegWithTheExactFactLength)
{
    struct Case {
        const char* codec;
        uint16_t channels;
    };
    // GTEST_SKIP inside the loop returns from the whole test, so without ffmpeg all three codecs
    // are skipped.
    for (const Case c : {Case{"adpcm_ms", 2}, Case{"adpcm_ima_wav", 1}, Case{"pcm_alaw", 1}}) {
        SCOPED_TRACE(c.codec);
        if (!Encode("enc.wav", c.codec, c.channels, 22050, 40001)) {
            GTEST_SKIP() << "ffmpeg is not available";
        }
        const std::string reference = GxTestFfmpegDecode(Path("enc.wav"));
        ASSERT_FALSE(reference.empty());
        // ffmpeg counts whole blocks in "fact"; an exact count trims the padding.
        std::string bytes = ReadFile("enc.wav");
        // The fact chunk's sample count sits 8 bytes after its id, past the size field. Without a
        // fact chunk the file is left as encoded.
        const size_t fact = bytes.find("fact");
        if (fact != std::string::npos) {
            bytes.replace(fact + 8, 4, "\x41\x9c\x00\x00", 4);
        }
        WriteFile("enc.wav", bytes);
        GxSoundLoaderWav streaming;
        // The streaming loader refuses the compressed file and logs the message checked after the
        // loop.
        EXPECT_FALSE(streaming.Open(u"enc.wav"));
        GxSoundLoaderAcm acm;
        ASSERT_TRUE(acm.Open(u"enc.wav"));
        EXPECT_EQ(acm.GetFormat().formatTag, kGxWaveFormatPcm);
        EXPECT_EQ(acm.GetFormat().channels, c.channels);
        EXPECT_EQ(acm.GetFormat().bitsPerSample, 16);
        EXPECT_EQ(acm.GetLength(), 40001u);
        const std::string decoded = ReadAll(acm, 3001);
        // 40001 frames of 16-bit samples make 160004 bytes for stereo and 80002 for mono. Only
        // that prefix of ffmpeg's decode is compared.
        ASSERT_EQ(decoded.size(), 40001u * 2 * c.channels);
        EXPECT_TRUE(reference.compare(0, decoded.size(), decoded) == 0);
        EXPECT_TRUE(acm.IsEnd());

        // Seeks land on the source block that holds the frame.
        ASSERT_TRUE(acm.Seek(20000));
        EXPECT_EQ(acm.Tell(), 20000u);
        EXPECT_FALSE(acm.IsEnd());
        const std::string tail = ReadAll(acm);
        EXPECT_GT(tail.size(), 0u);
        // The tail may be no longer than the bytes after frame 20000, and its first 256 bytes must
        // occur in ffmpeg's decode. Frame 40002, past the 40001, cannot be sought.
        EXPECT_LE(tail.size(), decoded.size() - 20000u * 2 * c.channels);
        EXPECT_NE(reference.find(tail.substr(0, 256)), std::string::npos);
        EXPECT_FALSE(acm.Seek(40002));
    }
    EXPECT_TRUE(m_Log.Contains(u"PCMWAVEFORMATヘッダが読み込めませんでした。未対応の形式です(enc.wav)"));
}

TEST_F(GxSoundLoaderTest, Mp3InWavSeeksLikeAStraightDecode)
{
    if (!Encode("enc.wav", "libmp3lame", 2, 44100, 100000)) {
        GTEST_SKIP() << "ffmpeg with lame is not available";
    }
    GxSoundLoaderAcm acm;
    ASSERT_TRUE(acm.Open(u"enc.wav"));
    const std::string all = ReadAll(acm);
    EXPECT_EQ(all.size(), acm.GetDataSize());
    // The length may differ by up to 2000 frames from the 100000 encoded, while the full read must
    // match GetDataSize exactly.
    EXPECT_NEAR(static_cast<double>(acm.GetLength()), 100000.0, 2000.0);
    ASSERT_TRUE(acm.Seek(60000));
    // Frame 60000 starts at byte 240000 of the straight decode.
    EXPECT_EQ(ReadAll(acm), all.substr(60000 * 4));

    // A damaged frame in the middle ends the sound there with an error line.
    std::string bytes = ReadFile("enc.wav");
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 3000; ++i) {
        bytes[i] = static_cast<char>(0xFF);
    }
    WriteFile("bad.wav", bytes);
    GxWavData wav;
    // Loading may fail. If it succeeds, the size must equal the data size of the undamaged file
    // open in acm. Either way a log line names bad.wav.
    if (wav.Load(u"bad.wav")) {
        EXPECT_EQ(wav.GetSize(), acm.GetDataSize());
    }
    EXPECT_TRUE(m_Log.Contains(u"(bad.wav)"));
}

TEST_F(GxSoundLoaderTest, WavDataLoadsEveryKindAndGivesSamplePairs)
{
    const std::string mono8 = std::string("\x00\x80\xff", 3);
    WriteFile("m8.wav", GxTestWav(GxSoundFormatPcm(1, 8000, 8), mono8));
    WriteFile("s16.WAV", GxTestWav(kStereo16, GxTestBytes({100, -200, 300, -400})));
    GxWavData wav;
    ASSERT_TRUE(wav.Load(u"m8.wav"));
    EXPECT_EQ(wav.GetLength(), 3u);
    EXPECT_EQ(wav.GetUseCount(), 1);
    int32_t left = 0;
    int32_t right = 0;
    // The 8-bit sample 0xFF comes back as 255 × 257 = 65535 on both sides, the mono sample copied
    // to left and right.
    wav.GetSamplePair(2, left, right);
    EXPECT_EQ(left, 255 * 257);
    EXPECT_EQ(right, 255 * 257);
    ASSERT_TRUE(wav.Load(u"s16.WAV"));
    // The stored name is lower-cased: "s16.WAV" reads back as "s16.wav".
    EXPECT_EQ(wav.GetName(), u"s16.wav");
    wav.GetSamplePair(1, left, right);
    EXPECT_EQ(left, 300);
    EXPECT_EQ(right, -400);
    // Release returns 0 on both calls, so in these calls the count does not go below 0.
    EXPECT_EQ(wav.Release(), 0);
    EXPECT_EQ(wav.Release(), 0);

    GxSoundLoaderMemory memory;
    // The memory loader reads the two stereo frames from wav. After Seek(1) the rest is the second
    // frame, and frame 3 lies beyond its length.
    ASSERT_TRUE(memory.Open(&wav));
    EXPECT_EQ(memory.GetLength(), 2u);
    ASSERT_TRUE(memory.Seek(1));
    EXPECT_EQ(ReadAll(memory), GxTestBytes({300, -400}));
    EXPECT_TRUE(memory.IsEnd());
    EXPECT_FALSE(memory.Seek(3));

    WriteFile("x.mp3", "ID3");
    EXPECT_FALSE(wav.Load(u"x.mp3"));
    EXPECT_TRUE(m_Log.Contains(u"Error/GxWavData::Create 未対応の形式です(x.mp3)"));
}

TEST_F(GxSoundLoaderTest, AbsurdCompressedLengthsAreCutToWhatTheBytesCanHold)
{
    GxSoundFormat ima = GxSoundFormatPcm(1, 22050, 16);
    ima.formatTag = 0x11;
    ima.blockAlign = 256;
    ima.bitsPerSample = 4;
    // 2048 data bytes in 256-byte blocks: eight blocks of 4-bit mono.
    const std::string data(2048, '\x11');
    const std::string extra("\x02\x00\xf9\x01", 4);
    struct Case {
        const char* name;
        uint32_t avgBytes;
        std::vector<GxTestChunk> chunks;
    };
    // An all-ones fact count and a byte rate of 1 would each give an absurd length. Both are cut
    // to 2048 × 64 = 131072 frames, which GxWavData holds as 262144 bytes of 16-bit mono.
    const Case cases[] = {
        {"huge fact", 11155, {{"fact", std::string("\xff\xff\xff\xff", 4)}}},
        {"tiny byte rate", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ima.avgBytesPerSec = c.avgBytes;
        WriteFile("ima.wav", GxTestWav(ima, data, c.chunks, extra));
        GxSoundLoaderAcm acm;
        ASSERT_TRUE(acm.Open(u"ima.wav"));
        EXPECT_EQ(acm.GetLength(), 2048u * 64);
        GxWavData wav;
        ASSERT_TRUE(wav.Load(u"ima.wav"));
        EXPECT_EQ(wav.GetSize(), 2048u * 64 * 2);
    }
}
