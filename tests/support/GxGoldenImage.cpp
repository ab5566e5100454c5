/*
 * Compares rendered pictures with golden PNG files. When GX_RECORD_GOLDEN is exactly 1,
 * GxCompareWithGolden saves the actual picture as the golden one. Otherwise it loads the golden
 * file, checks the size and counts pixels whose largest per-byte difference exceeds the tolerance.
 * On any mismatch it writes actual and difference PNGs into the output folder.
 * GxCompareFileWithGolden first loads a PNG a run wrote; the load and save helpers wrap the PNG
 * codec with file access.
 */
#include "support/GxGoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "gfx/GxPngCodec.h"

namespace {

bool RecordMode()
{
    const char* record = std::getenv("GX_RECORD_GOLDEN");
    // Any other value, such as "0" or "true", leaves record mode off.
    return record && std::string(record) == "1";
}

int ChannelDifference(uint32_t a, uint32_t b)
{
    int largest = 0;
    // Compares all four bytes and returns the largest gap; 0xFF102030 against 0xFF122A30 gives
    // max(0, 10, 2, 0) = 10.
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, difference);
    }
    return largest;
}

// Differing pixels in red over a dimmed copy of the golden picture, so a
// person sees where the change is.
GxImage DifferencePicture(const GxImage& actual, const GxImage& golden, int tolerance, size_t& differing)
{
    // Starts from a copy of golden, so its size carries over; the caller has already checked that
    // actual has the same size before it is indexed here.
    GxImage difference = golden;
    differing = 0;
    for (size_t i = 0; i < golden.pixels.size(); ++i) {
        // A pixel counts only when some byte differs by more than tolerance; a gap equal to the
        // tolerance passes.
        if (ChannelDifference(actual.pixels[i], golden.pixels[i]) > tolerance) {
            difference.pixels[i] = 0xFFFF0000;
            ++differing;
        } else {
            // Takes bits 8 to 15 of the golden pixel at a quarter brightness; 200 becomes 50,
            // written as 0xFF323232.
            const uint32_t grey = ((golden.pixels[i] >> 8) & 0xFF) / 4;
            difference.pixels[i] = 0xFF000000 | grey << 16 | grey << 8 | grey;
        }
    }
    return difference;
}

}  // namespace

bool GxLoadPngFile(const std::string& path, GxImage& image)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    // The whole file is read before decoding; a file that cannot be opened fails before the
    // decoder is reached.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodePng(bytes.data(), bytes.size(), image);
}

bool GxSavePngFile(const std::string& path, const GxImage& image)
{
    std::vector<uint8_t> png;
    if (!EncodePng(image.pixels.data(), image.width, image.height, png)) {
        return false;
    }
    // Makes the output folder if needed, so pictures can go into a build folder that does not
    // exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open or write leaves the stream not good and returns false.
    return file.good();
}

GxGoldenResult GxCompareWithGolden(const GxImage& actual, const std::string& goldenPath,
                                   const std::string& outputFolder, int tolerance)
{
    if (RecordMode()) {
        // Recording reports success without comparing, whatever the golden file held.
        const bool saved = GxSavePngFile(goldenPath, actual);
        return {saved, saved ? "" : "cannot record " + goldenPath};
    }
    const std::string name = std::filesystem::path(goldenPath).stem().string();
    // Outputs are named after the golden's stem: goldens/title.png with folder out gives
    // out/title.actual.png.
    const std::string actualPath = outputFolder + "/" + name + ".actual.png";
    GxImage golden;
    if (!GxLoadPngFile(goldenPath, golden)) {
        // The actual picture is saved even without a golden, so it can be inspected and recorded.
        GxSavePngFile(actualPath, actual);
        return {false, "no golden picture " + goldenPath + " (the run's picture is " + actualPath +
                           "; record it with GX_RECORD_GOLDEN=1)"};
    }
    if (golden.width != actual.width || golden.height != actual.height) {
        GxSavePngFile(actualPath, actual);
        return {false, "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " differs from " +
                           goldenPath + " (" + std::to_string(golden.width) + "x" + std::to_string(golden.height) +
                           "); actual: " + actualPath};
    }
    size_t differing = 0;
    const GxImage difference = DifferencePicture(actual, golden, tolerance, differing);
    // Nothing is written on a match.
    if (differing == 0) {
        return {true, ""};
    }
    const std::string differencePath = outputFolder + "/" + name + ".difference.png";
    GxSavePngFile(actualPath, actual);
    GxSavePngFile(differencePath, difference);
    return {false, std::to_string(differing) + " pixels differ from " + goldenPath + " by more than " +
                       std::to_string(tolerance) + "; actual: " + actualPath + ", difference: " + differencePath};
}

GxGoldenResult GxCompareFileWithGolden(const std::string& actualPath, const std::string& goldenPath,
                                       const std::string& outputFolder, int tolerance)
{
    GxImage actual;
    if (!GxLoadPngFile(actualPath, actual)) {
        return {false, "the run wrote no readable picture " + actualPath};
    }
    return GxCompareWithGolden(actual, goldenPath, outputFolder, tolerance);
}
