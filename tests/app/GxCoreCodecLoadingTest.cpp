// FFmpeg's demuxers and codecs come with the codec module, loaded when the
// first movie or compressed sound is opened: a start-up that plays neither
// must not map them (they cost a large part of start-up time and memory).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/GxCore.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "platform/GxPlatformAudioDecoder.h"
#include "platform/GxPlatformCodecModule.h"
#include "support/GxCoreDriver.h"
#include "support/GxTestSupport.h"

namespace {

std::string MappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::ostringstream text;
    text << maps.rdbuf();
    return text.str();
}

bool IsMapped(const std::string& maps, const char* library)
{
    return maps.find(std::string("/") + library) != std::string::npos;
}

// A mono IMA ADPCM sound as a WAV "fmt " chunk describes it.
GxPlatformAudioCodecParams ImaAdpcmParams()
{
    GxPlatformAudioCodecParams params;
    params.formatTag = 0x11;
    params.channels = 1;
    params.samplesPerSec = 22050;
    params.avgBytesPerSec = 11100;
    params.blockAlign = 256;
    params.bitsPerSample = 4;
    return params;
}

class GxCoreCodecLoadingTest : public GxGameFolderTest {};

}  // namespace

TEST_F(GxCoreCodecLoadingTest, StartupAndAFrameLeaveTheCodecsUnloadedUntilACompressedSoundOpens)
{
    if (GxPlatformCodecModuleLoaded()) {
        GTEST_SKIP() << "an earlier test in this process loaded the codec module";
    }
    WriteFile("system/sysconf.ini",
              "APP_TITLE=CodecLoading" + std::to_string(getpid()) + "\nSAVE_TO_MYDOCUMENTS=0\nAPP_SAVEDIR=save\n");
    GxCoreOptions options;
    options.headless = true;
    GxCore core(std::make_unique<GxGraphicsCoreDisplay>(), options);
    ASSERT_TRUE(core.Startup());
    ASSERT_FALSE(core.HasDisplayFailed());
    GxCoreDriver(core).Step(2);

    const std::string started = MappedFiles();
    EXPECT_FALSE(GxPlatformCodecModuleLoaded());
    for (const char* library : {"libgxcodecs.so", "libavformat.so", "libavcodec.so", "libswscale.so"}) {
        EXPECT_FALSE(IsMapped(started, library)) << library << " is mapped after start-up";
    }

    GxPlatformAudioDecoder decoder;
    ASSERT_TRUE(decoder.Open(ImaAdpcmParams()));
    EXPECT_EQ(decoder.GetSampleRate(), 22050u);
    EXPECT_TRUE(GxPlatformCodecModuleLoaded());
    const std::string opened = MappedFiles();
    EXPECT_TRUE(IsMapped(opened, "libgxcodecs.so"));
    EXPECT_TRUE(IsMapped(opened, "libavcodec.so"));
    core.Shutdown();
}
