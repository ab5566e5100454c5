// Sound fixtures made at test time: tones, hand-written WAV files and the
// ffmpeg command-line tool for the compressed forms (tests that need it skip
// when it is missing).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sound/GxSoundFormat.h"

// Interleaved 16-bit frames of a sine; each channel gets the same tone.
std::vector<int16_t> GxTestSine(uint32_t frames, uint16_t channels, uint32_t rate, double hertz, double amplitude);
// Frames whose value encodes their own index, so any gap or repeat shows.
std::vector<int16_t> GxTestRamp(uint32_t frames, uint16_t channels);
std::string GxTestBytes(const std::vector<int16_t>& samples);
std::vector<int16_t> GxTestSamples(const std::string& bytes);

struct GxTestChunk {
    std::string tag;
    std::string body;
    // Adds the RIFF pad byte after an odd-sized body (not counted in its size).
    bool padded = false;
};

// A RIFF/WAVE file: "fmt " (16 bytes, plus `fmtExtra` bytes when given),
// then `chunks`, then "data".
std::string GxTestWav(const GxSoundFormat& format, const std::string& data, const std::vector<GxTestChunk>& chunks = {},
                      const std::string& fmtExtra = "");

bool GxTestHaveFfmpeg();
// Runs ffmpeg quietly with the given arguments; true on exit status 0.
bool GxTestFfmpeg(const std::vector<std::string>& arguments);
// Encodes 16-bit PCM (native file `rawPath`) with ffmpeg into `outPath`.
bool GxTestEncode(const std::string& rawPath, uint16_t channels, uint32_t rate, const std::string& codec,
                  const std::string& outPath);
// Decodes any file with ffmpeg to 16-bit PCM bytes ("" on failure).
std::string GxTestFfmpegDecode(const std::string& path);
