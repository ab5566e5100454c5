// Writes the seed corpus of the WAV fuzz target with the tests' WAV writer:
// make_wav_seeds CORPUS_DIR/wav (the folder must exist). PCM layouts for the
// chunk walk, and compressed tags for the decoder path.
#include <cstdio>
#include <string>

#include "GxSoundTestFiles.h"

namespace {

bool WriteSeed(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

GxSoundFormat Compressed(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t avgBytes, uint16_t blockAlign,
                         uint16_t bits)
{
    GxSoundFormat format = GxSoundFormatPcm(channels, rate, 16);
    format.formatTag = tag;
    format.avgBytesPerSec = avgBytes;
    format.blockAlign = blockAlign;
    format.bitsPerSample = bits;
    return format;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_wav_seeds CORPUS_DIR/wav\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string tone = GxTestBytes(GxTestSine(2000, 2, 22050, 440.0, 9000.0));
    const std::string imaExtra("\x02\x00\xf9\x01", 4);  // cbSize 2, 505 samples per block
    const bool ok =
        WriteSeed(dir + "/pcm16.wav", GxTestWav(GxSoundFormatPcm(2, 22050, 16), tone)) &&
        WriteSeed(dir + "/pcm8_list.wav", GxTestWav(GxSoundFormatPcm(1, 8000, 8), std::string(500, '\x80'),
                                                    {{"LIST", "INFOgxs", true}})) &&
        WriteSeed(dir + "/ima_fact.wav", GxTestWav(Compressed(0x11, 1, 22050, 11155, 256, 4), tone.substr(0, 2048),
                                                   {{"fact", std::string("\xd0\x07\x00\x00", 4)}}, imaExtra)) &&
        WriteSeed(dir + "/alaw.wav", GxTestWav(Compressed(6, 1, 8000, 8000, 1, 8), tone.substr(0, 1000)));
    return ok ? 0 : 1;
}
