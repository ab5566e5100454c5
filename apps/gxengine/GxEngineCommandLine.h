// gxengine's command line: what it means and how it is checked. Everything
// wrong with it is found before anything starts, so a bad run costs nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GxScreenshotRequest {
    // The frame after which the picture is taken; 0 = the last frame drawn.
    int64_t frame = 0;
    // Absolute, so that entering the game folder does not move it.
    std::string path;
};

struct GxEngineCommandLine {
    std::string gameFolder;
    bool headless = false;
    int64_t frames = 0;
    bool fixedStep = false;
    std::optional<uint32_t> seed;
    // As given (it is read before the game folder is entered); empty
    // without --input.
    std::string inputFile;
    std::vector<GxScreenshotRequest> screenshots;
    // A script label to start a new game at, skipping boot and title.
    std::string label;
    bool help = false;
};

// Parses argv; on failure returns false with `error` saying what is wrong.
bool GxParseEngineCommandLine(int argc, const char* const* argv, GxEngineCommandLine& commandLine,
                              std::string& error);
const char* GxEngineUsage();
