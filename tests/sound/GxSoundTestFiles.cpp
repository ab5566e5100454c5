/*
 * Builds sound fixtures in memory and runs the ffmpeg tool for tests. The sample generators fill
 * interleaved 16-bit frames. GxTestBytes turns samples into little-endian bytes, and GxTestSamples
 * turns bytes back into samples. GxTestWav wraps bytes in a RIFF/WAVE container through the local
 * PutU16, PutU32 and PutChunk writers. GxTestFfmpeg spawns ffmpeg from PATH and waits for it;
 * GxTestEncode and GxTestFfmpegDecode build its argument lists, and GxTestHaveFfmpeg uses it to
 * probe for the tool.
 */
#include "GxSoundTestFiles.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>


extern char** environ;

namespace {

// Writes the low byte first, so output is little-endian as RIFF uses whatever the host is; 0x1234
// appends 0x34 then 0x12.
void PutU16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Two little-endian halves, low half first: 0x00010002 becomes the bytes 02 00 01 00.
void PutU32(std::string& out, uint32_t v)
{
    PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

// The tag is copied as given, so callers pass four characters. The size field counts only the
// body, and no pad byte is added here.
void PutChunk(std::string& out, const std::string& tag, const std::string& body)
{
    out += tag;
    PutU32(out, static_cast<uint32_t>(body.size()));
    out += body;
}

}  // namespace

std::vector<int16_t> GxTestSine(uint32_t frames, uint16_t channels, uint32_t rate, double hertz, double amplitude)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        // Phase in radians at frame i; 440 Hz at 44100 Hz advances about 0.0627 rad per frame.
        // Callers keep amplitude within int16_t, because the cast does not clamp.
        const double v = amplitude * std::sin(2.0 * M_PI * hertz * i / rate);
        for (uint16_t c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return samples;
}

std::vector<int16_t> GxTestRamp(uint32_t frames, uint16_t channels)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        for (uint16_t c = 0; c < channels; ++c) {
            // Each frame adds 7 and each channel adds 1000, wrapping at 30000 so values stay
            // positive; frame 3, channel 1 is 21 + 1000 = 1021. Since 7 and 30000 share no factor,
            // a channel's values repeat only after 30000 frames.
            samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>((i * 7 + c * 1000) % 30000);
        }
    }
    return samples;
}

std::string GxTestBytes(const std::vector<int16_t>& samples)
{
    std::string bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t s : samples) {
        PutU16(bytes, static_cast<uint16_t>(s));
    }
    return bytes;
}

std::vector<int16_t> GxTestSamples(const std::string& bytes)
{
    // An odd trailing byte is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

std::string GxTestWav(const GxSoundFormat& format, const std::string& data, const std::vector<GxTestChunk>& chunks,
                      const std::string& fmtExtra)
{
    // The fixed 16-byte fmt body in field order; fmtExtra is appended raw after it and counted in
    // the fmt chunk's size.
    std::string fmt;
    PutU16(fmt, format.formatTag);
    PutU16(fmt, format.channels);
    PutU32(fmt, format.samplesPerSec);
    PutU32(fmt, format.avgBytesPerSec);
    PutU16(fmt, format.blockAlign);
    PutU16(fmt, format.bitsPerSample);
    fmt += fmtExtra;
    std::string body = "WAVE";
    PutChunk(body, "fmt ", fmt);
    for (const GxTestChunk& chunk : chunks) {
        PutChunk(body, chunk.tag, chunk.body);
        // The pad byte follows the chunk but is not in its size field; it still counts in the RIFF
        // size because it is part of body.
        if (chunk.padded && chunk.body.size() % 2 == 1) {
            body.push_back('\0');
        }
    }
    // data always comes last, after any extra chunks, and never gets a pad byte.
    PutChunk(body, "data", data);
    std::string file = "RIFF";
    // The RIFF size covers everything after itself, the WAVE tag and all chunks: file length minus
    // 8.
    PutU32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

bool GxTestHaveFfmpeg()
{
    // The fixed path is checked first, so the common case starts no process; otherwise a run of
    // ffmpeg -version found via PATH decides.
    return access("/usr/bin/ffmpeg", X_OK) == 0 || GxTestFfmpeg({"-version"});
}

bool GxTestFfmpeg(const std::vector<std::string>& arguments)
{
    // The fixed leading options hide the banner, log only errors and make ffmpeg overwrite outputs
    // without asking.
    std::vector<std::string> argv = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // The pointers alias argv's strings, so argv must outlive the spawn; the null entry ends the
    // list as exec needs.
    for (std::string& a : argv) {
        pointers.push_back(a.data());
    }
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and passes this process's environment; a nonzero return means no
    // child started.
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, pointers.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    // A child killed by a signal, or a failed wait, counts as failure just like a nonzero exit.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool GxTestEncode(const std::string& rawPath, uint16_t channels, uint32_t rate, const std::string& codec,
                  const std::string& outPath)
{
    // The input is headerless signed 16-bit little-endian PCM, so rate and channel count must come
    // before -i.
    return GxTestFfmpeg({"-f", "s16le", "-ar", std::to_string(rate), "-ac", std::to_string(channels), "-i", rawPath,
                         "-c:a", codec, outPath});
}

std::string GxTestFfmpegDecode(const std::string& path)
{
    // The decoded bytes go next to the input and are left there after reading.
    const std::string out = path + ".decoded.raw";
    // Raw s16le output, so the result compares directly with GxTestBytes output.
    if (!GxTestFfmpeg({"-i", path, "-f", "s16le", "-c:a", "pcm_s16le", out})) {
        return "";
    }
    std::ifstream in(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
