// libpng glue. libpng reports errors by longjmp, so nothing with a destructor
// lives between setjmp and the calls that may jump.
#include "gfx/GxPngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// The source bytes and the read position, which never moves past size.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Compared as a remainder so that position + count cannot overflow. png_error jumps out
    // through ErrorJump and never returns here.
    if (count > reader->size - reader->position) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// Output goes into a vector in memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

void SilentWarning(png_structp, png_const_charp) {}

// libpng requires its error handler not to return. Jumping back with 1 makes the active setjmp
// return nonzero, and its function then reports failure.
void ErrorJump(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Turns every colour type into 8-bit B, G, R, A: palettes and low-depth grey expand, tRNS becomes
// alpha, 16-bit samples drop to 8, grey becomes RGB, and a 0xFF filler is added where alpha is
// missing. png_read_update_info comes last so the row size reflects all of these.
void SetExpansions(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Lets png_read_image run every pass of an interlaced file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool ReadRows(png_structp png, png_bytep* rows)
{
    // Needs its own setjmp, because the one in ReadHeader belongs to a frame that has already
    // returned.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Deflate makes at most 1032 bytes of one: a file whose rows (each with its
// filter byte) could not come out of all its bytes is refused before the
// picture's memory is taken, so a few bytes cannot claim a gigabyte.
constexpr uint64_t kMaxInflateRatio = 1032;

bool RowsFitTheData(png_structp png, png_infop info, uint32_t height, size_t size)
{
    // Uses the row size from before SetExpansions, which is the size actually stored. Example: a
    // 16384-wide 8-bit RGBA picture has 65536-byte rows, so 16384 rows need a file of at least
    // 65537 x 16384 / 1032 bytes, about a million.
    const uint64_t rowBytes = png_get_rowbytes(png, info);
    return (rowBytes + 1) * height <= kMaxInflateRatio * size;
}

bool ReadHeader(png_structp png, png_infop info, size_t size, uint32_t& width, uint32_t& height)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (!RowsFitTheData(png, info, height, size)) return false;
    SetExpansions(png, info);
    // Confirms the transforms left exactly 4 bytes per pixel, the size of one row of image.pixels.
    return png_get_rowbytes(png, info) == static_cast<size_t>(width) * 4;
}

}  // namespace

bool DecodePng(const uint8_t* bytes, size_t size, GxImage& image)
{
    image = GxImage();
    if (!bytes || size < sizeof(kSignature) || std::memcmp(bytes, kSignature, sizeof(kSignature)) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorJump, SilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{bytes, size, 0};
    png_set_read_fn(png, &reader, ReadFromMemory);
    // A header over kGxMaxImageSide on either side makes png_read_info fail before any pixel
    // memory is taken.
    png_set_user_limits(png, kGxMaxImageSide, kGxMaxImageSide);
    uint32_t width = 0;
    uint32_t height = 0;
    bool ok = info && ReadHeader(png, info, size, width, height) && width > 0 && height > 0;
    if (ok) {
        // The header has been checked against the size limits: now the memory.
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<size_t>(width) * height, 0);
        // The row pointers point straight into image.pixels, so libpng writes each row into its
        // ARGB words without a copy.
        std::unique_ptr<png_bytep[]> rows(new png_bytep[height]);
        for (uint32_t y = 0; y < height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(&image.pixels[static_cast<size_t>(y) * width]);
        // rows lives in this frame, outside ReadRows where the jump lands, so an error skips no
        // destructor.
        ok = ReadRows(png, rows.get());
    }
    // Passes null for info when it was never created.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) image = GxImage();
    return ok;
}

bool EncodePng(const uint32_t* pixels, uint32_t width, uint32_t height, std::vector<uint8_t>& out,
               int zlibMemoryLevel)
{
    out.clear();
    if (!pixels || width == 0 || height == 0) return false;
    // The row pointers are built before the setjmp below, so no object with a destructor is
    // created between it and the calls that may jump.
    std::unique_ptr<png_bytep[]> rows(new png_bytep[height]);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(reinterpret_cast<const uint8_t*>(pixels + static_cast<size_t>(y) * width));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorJump, SilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        if (setjmp(png_jmpbuf(png))) {
            ok = false;
        } else {
            png_set_write_fn(png, &out, WriteToVector, FlushNothing);
            // zlibMemoryLevel goes straight to zlib's memLevel, which trades memory for
            // compression speed.
            png_set_compression_mem_level(png, zlibMemoryLevel);
            png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            // Each word's bytes sit in memory as B, G, R, A; this swaps them into the RGBA order
            // the header declares.
            png_set_bgr(png);
            png_write_image(png, rows.get());
            png_write_end(png, nullptr);
            ok = true;
        }
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // A failed write leaves out empty rather than holding part of a file.
    if (!ok) out.clear();
    return ok;
}
