// Picture preparation for texture storage; see the header.
#include "gfx/GxImagePrepare.h"

#include <algorithm>
#include <cmath>

#include "gfx/GxDxt.h"
#include "gfx/GxPixelFormat.h"

namespace {

// One source pixel index and its share of a destination sample; after normalising, the shares of
// one sample add up to 1.
struct Tap {
    uint32_t index;
    float weight;
};

// Taps of each destination sample along one axis. Shrinking widens the tent
// to the scale so that every source pixel contributes.
std::vector<std::vector<Tap>> TentTaps(uint32_t sourceSize, uint32_t destinationSize)
{
    // Example, 4 source pixels into 2: scale is 2 and radius is 2. Sample 0 is centred at 0.5 and
    // takes pixels -1 to 2 with weights 0.25, 0.75, 0.75, 0.25, normalised to 0.125, 0.375, 0.375,
    // 0.125. Pixel -1 is clamped to 0, so the edge pixel counts twice.
    std::vector<std::vector<Tap>> taps(destinationSize);
    const float scale = static_cast<float>(sourceSize) / static_cast<float>(destinationSize);
    // When enlarging, the radius stays at 1, which gives linear interpolation between the two
    // nearest source pixels.
    const float radius = std::max(1.0f, scale);
    for (uint32_t d = 0; d < destinationSize; ++d) {
        const float centre = (static_cast<float>(d) + 0.5f) * scale - 0.5f;
        const int first = static_cast<int>(std::floor(centre - radius)) + 1;
        const int last = static_cast<int>(std::ceil(centre + radius)) - 1;
        float total = 0.0f;
        for (int s = first; s <= last; ++s) {
            const float weight = 1.0f - std::fabs(static_cast<float>(s) - centre) / radius;
            // The ends of the range can land exactly on the radius, where the weight is zero. With
            // a radius of at least 1, some pixel always lies strictly inside, so total is never
            // zero.
            if (weight <= 0.0f) continue;
            const int clamped = std::clamp(s, 0, static_cast<int>(sourceSize) - 1);
            taps[d].push_back({static_cast<uint32_t>(clamped), weight});
            total += weight;
        }
        for (Tap& tap : taps[d]) tap.weight /= total;
    }
    return taps;
}

// Four float sums, indexed by the byte of the ARGB word they come from: 0 blue, 1 green, 2 red, 3
// alpha.
struct Channels {
    float c[4] = {0, 0, 0, 0};
};

}  // namespace

void GxApplyColorKey(GxImage& image, uint32_t colorKey)
{
    // Key 0 means no key. A match must equal the whole word, alpha included, so opaque and
    // translucent pixels of one colour are treated differently.
    if (colorKey == 0) return;
    for (uint32_t& pixel : image.pixels)
        if (pixel == colorKey) pixel = 0;
}

void GxResampleTriangle(const GxImage& source, uint32_t width, uint32_t height, GxImage& destination)
{
    const auto columns = TentTaps(source.width, width);
    const auto rows = TentTaps(source.height, height);
    // Horizontal pass into floats, then vertical pass into the result.
    std::vector<Channels> horizontal(static_cast<size_t>(width) * source.height);
    // The intermediate holds width x source.height samples as unrounded floats, so rounding
    // happens only once, in the vertical pass.
    for (uint32_t y = 0; y < source.height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            Channels& out = horizontal[static_cast<size_t>(y) * width + x];
            for (const Tap& tap : columns[x]) {
                const uint32_t p = source.At(tap.index, y);
                for (int k = 0; k < 4; ++k) out.c[k] += static_cast<float>((p >> (8 * k)) & 0xFF) * tap.weight;
            }
        }
    destination.width = width;
    destination.height = height;
    destination.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            Channels sum;
            for (const Tap& tap : rows[y]) {
                const Channels& in = horizontal[static_cast<size_t>(tap.index) * width + x];
                for (int k = 0; k < 4; ++k) sum.c[k] += in.c[k] * tap.weight;
            }
            uint32_t pixel = 0;
            for (int k = 0; k < 4; ++k)
                pixel |= static_cast<uint32_t>(std::clamp(std::lround(sum.c[k]), 0L, 255L)) << (8 * k);
            destination.At(x, y) = pixel;
        }
}

void GxPlaceTopLeft(const GxImage& source, uint32_t width, uint32_t height, GxImage& destination)
{
    destination.width = width;
    destination.height = height;
    destination.pixels.assign(static_cast<size_t>(width) * height, 0);
    // A larger source is cropped to the given size; where the source is smaller, the uncovered
    // pixels stay 0, which is transparent black.
    const uint32_t w = std::min(width, source.width);
    for (uint32_t y = 0; y < std::min(height, source.height); ++y)
        std::copy_n(&source.pixels[static_cast<size_t>(y) * source.width], w, &destination.At(0, y));
}

bool GxConvertToFormat(const GxImage& image, uint32_t format, std::vector<uint8_t>& out)
{
    if (GxIsCompressedFormat(format)) {
        GxDxtEncode(format, image, out);
        return true;
    }
    const uint32_t bytesPerPixel = GxBytesPerPixel(format);
    // Zero bytes per pixel marks a format with no uncompressed layout here, such as kGxFmtR5G6B5
    // or kGxFmtDXT2, and the call returns false.
    if (bytesPerPixel == 0) return false;
    out.assign(image.pixels.size() * bytesPerPixel, 0);
    for (size_t i = 0; i < image.pixels.size(); ++i) GxWritePixelArgb(format, &out[i * bytesPerPixel], image.pixels[i]);
    return true;
}

void GxConvertToArgb(const uint8_t* memory, uint32_t format, uint32_t width, uint32_t height, GxImage& image)
{
    if (GxIsCompressedFormat(format)) {
        GxDxtDecode(format, memory, width, height, image);
        return;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    const uint32_t bytesPerPixel = GxBytesPerPixel(format);
    // memory must hold width x height pixels tightly packed, with no row padding. For a format
    // GxReadPixelArgb does not know, every pixel comes out 0.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = GxReadPixelArgb(format, memory + i * bytesPerPixel);
}
