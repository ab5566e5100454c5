// Screenshots checked against reviewed golden pictures kept in the
// repository. A mismatch writes the actual picture and a difference picture
// into the build folder and names them; GX_RECORD_GOLDEN=1 writes the actual
// picture over the golden one instead (look at it before committing).
#pragma once

#include <string>

#include "gfx/GxImage.h"

struct GxGoldenResult {
    bool matches = false;
    // Why not, with the paths of the pictures written for a person to see.
    std::string message;
};

// Every pixel may differ by `tolerance` per channel: llvmpipe rounds the
// same on one Mesa version, and the margin absorbs rounding, not layout.
inline constexpr int kGxGoldenTolerance = 3;

GxGoldenResult GxCompareWithGolden(const GxImage& actual, const std::string& goldenPath,
                                   const std::string& outputFolder, int tolerance = kGxGoldenTolerance);
// The same for a PNG file a run wrote.
GxGoldenResult GxCompareFileWithGolden(const std::string& actualPath, const std::string& goldenPath,
                                       const std::string& outputFolder, int tolerance = kGxGoldenTolerance);
bool GxLoadPngFile(const std::string& path, GxImage& image);
bool GxSavePngFile(const std::string& path, const GxImage& image);
