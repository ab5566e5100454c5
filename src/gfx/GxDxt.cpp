// S3TC decoding follows the published block layouts; encoding uses the
// stb_dxt encoder from the system's stb library.
#include "gfx/GxDxt.h"

#include <stb_dxt.h>

#include <algorithm>

#include "gfx/GxGraphicsTypes.h"

namespace {

// Widens 5:6:5 to 8 bits a channel by repeating each field's top bits below it, so a full field
// gives 255. For example, red 16 becomes 16<<3 | 16>>2 = 132. Alpha stays zero.
uint32_t Expand565(uint16_t c)
{
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// Rounded-down weighted average of the low three bytes. Weights 2 and 1 over 3, between 255 and 0,
// give 170. The alpha byte comes out zero.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb, uint32_t total)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * wa + cb * wb) / total) << shift;
    }
    return out;
}

uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// The colour half of a block; `opaque` forces the four-colour mode (DXT3/5).
void DecodeColors(const uint8_t* block, bool opaque, uint32_t out[16])
{
    const uint16_t c0 = Read16(block), c1 = Read16(block + 2);
    uint32_t palette[4] = {Expand565(c0) | 0xFF000000u, Expand565(c1) | 0xFF000000u, 0, 0};
    // c0 > c1 (or forced) gives four opaque colours at thirds. Otherwise index 2 is the midpoint
    // and index 3 is transparent black.
    if (opaque || c0 > c1) {
        palette[2] = Mix(palette[0], palette[1], 2, 1, 3) | 0xFF000000u;
        palette[3] = Mix(palette[0], palette[1], 1, 2, 3) | 0xFF000000u;
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1, 2) | 0xFF000000u;
        palette[3] = 0;
    }
    // Texel i, counted row by row, takes bits 2i and 2i+1.
    const uint32_t bits = static_cast<uint32_t>(block[4]) | block[5] << 8 | block[6] << 16 | static_cast<uint32_t>(block[7]) << 24;
    for (int i = 0; i < 16; ++i) out[i] = palette[(bits >> (2 * i)) & 3];
}

// Leaves the low 24 bits alone, so the colour half must be decoded into out first.
void DecodeAlpha5(const uint8_t* block, uint32_t out[16])
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint32_t values[8] = {a0, a1};
    if (a0 > a1) {
        // Six steps between the endpoints. With a0 = 255 and a1 = 0, values[2] = 6 * 255 / 7 =
        // 218.
        for (uint32_t i = 1; i < 7; ++i) values[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        // Four steps, then fixed fully transparent and fully opaque entries.
        for (uint32_t i = 1; i < 5; ++i) values[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        values[6] = 0;
        values[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) out[i] = (out[i] & 0x00FFFFFFu) | values[(bits >> (3 * i)) & 7] << 24;
}

void DecodeAlpha3(const uint8_t* block, uint32_t out[16])
{
    for (int i = 0; i < 16; ++i) {
        // Two texels a byte, lower nibble first; multiplying by 17 maps 0..15 onto 0..255.
        const uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 0xF;
        out[i] = (out[i] & 0x00FFFFFFu) | (nibble * 17) << 24;
    }
}

}  // namespace

// Any format but DXT1, known or not, counts as 16 bytes.
uint32_t GxDxtBlockBytes(uint32_t format)
{
    return format == kGxFmtDXT1 ? 8 : 16;
}

size_t GxDxtLevelBytes(uint32_t format, uint32_t width, uint32_t height)
{
    // For example, 10 x 6 in DXT1 rounds up to 3 * 2 blocks of 8, which is 48 bytes.
    return static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4) * GxDxtBlockBytes(format);
}

void GxDxtDecode(uint32_t format, const uint8_t* blocks, uint32_t width, uint32_t height, GxImage& image)
{
    image.width = width;
    image.height = height;
    // Zeroed first; texels of edge blocks that fall outside the picture are dropped.
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    const uint32_t blockBytes = GxDxtBlockBytes(format);
    const uint32_t columns = (width + 3) / 4;
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
        for (uint32_t bx = 0; bx < columns; ++bx) {
            const uint8_t* block = blocks + (static_cast<size_t>(by) * columns + bx) * blockBytes;
            uint32_t texels[16];
            if (format == kGxFmtDXT1) {
                DecodeColors(block, false, texels);
            } else {
                // Alpha half first, then the colour half at +8 in four-colour mode. Any format but
                // DXT1 and DXT3 decodes as DXT5.
                DecodeColors(block + 8, true, texels);
                format == kGxFmtDXT3 ? DecodeAlpha3(block, texels) : DecodeAlpha5(block, texels);
            }
            for (uint32_t i = 0; i < 16; ++i) {
                const uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                if (x < width && y < height) image.At(x, y) = texels[i];
            }
        }
    }
}

void GxDxtEncode(uint32_t format, const GxImage& image, std::vector<uint8_t>& blocks)
{
    // Zeroed to the level's size and filled block by block, in the same row-major order the
    // decoder reads.
    blocks.assign(GxDxtLevelBytes(format, image.width, image.height), 0);
    const uint32_t blockBytes = GxDxtBlockBytes(format);
    const uint32_t columns = (image.width + 3) / 4;
    for (uint32_t by = 0; by < (image.height + 3) / 4; ++by) {
        for (uint32_t bx = 0; bx < columns; ++bx) {
            uint8_t rgba[64];
            for (uint32_t i = 0; i < 16; ++i) {
                // Edge blocks repeat the last row and column.
                const uint32_t x = std::min(bx * 4 + i % 4, image.width - 1);
                const uint32_t y = std::min(by * 4 + i / 4, image.height - 1);
                const uint32_t c = image.At(x, y);
                // ARGB words become the R, G, B, A byte order that stb_compress_dxt_block takes.
                rgba[i * 4 + 0] = static_cast<uint8_t>(c >> 16);
                rgba[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
                rgba[i * 4 + 2] = static_cast<uint8_t>(c);
                rgba[i * 4 + 3] = static_cast<uint8_t>(c >> 24);
            }
            uint8_t* out = blocks.data() + (static_cast<size_t>(by) * columns + bx) * blockBytes;
            if (format == kGxFmtDXT3) {
                // Keeps the top four bits of each alpha, packed the way DecodeAlpha3 reads them;
                // the colour half goes after, at +8.
                for (uint32_t i = 0; i < 16; i += 2)
                    out[i / 2] = static_cast<uint8_t>((rgba[i * 4 + 3] >> 4) | (rgba[(i + 1) * 4 + 3] >> 4) << 4);
                stb_compress_dxt_block(out + 8, rgba, 0, STB_DXT_NORMAL);
            } else {
                // Alpha flag 1 makes stb write a 16-byte DXT5 block; 0 gives an 8-byte DXT1 block.
                stb_compress_dxt_block(out, rgba, format == kGxFmtDXT5 ? 1 : 0, STB_DXT_NORMAL);
            }
        }
    }
}
