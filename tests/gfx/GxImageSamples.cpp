// Picture builders for tests and fuzz seeds; see the header.
#include "GxImageSamples.h"

#include <png.h>

#include <cstring>

namespace {

// Overwrites four bytes in place, little-endian, so the string must already reach at + 4.
void Put32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// Low byte first; Append32 joins two halves, so the whole word is little-endian.
void Append16(std::string& s, uint32_t v)
{
    s.push_back(static_cast<char>(v));
    s.push_back(static_cast<char>(v >> 8));
}

void Append32(std::string& s, uint32_t v)
{
    Append16(s, v & 0xFFFF);
    Append16(s, v >> 16);
}

std::string DdsHeader(uint32_t width, uint32_t height)
{
    // 128 zero bytes: the magic and the header after it, with height written before width at 12
    // and 16.
    std::string header(128, '\0');
    std::memcpy(header.data(), "DDS ", 4);
    Put32(header, 4, 124);
    Put32(header, 8, 0x1007);
    Put32(header, 12, height);
    Put32(header, 16, width);
    Put32(header, 76, 32);
    return header;
}

void AppendBgr(std::string& out, uint32_t argb)
{
    // Blue, green, red in that order; the alpha byte is dropped.
    out.push_back(static_cast<char>(argb));
    out.push_back(static_cast<char>(argb >> 8));
    out.push_back(static_cast<char>(argb >> 16));
}

void WriteToString(png_structp png, png_bytep data, png_size_t size)
{
    // The libpng write callback; its I/O pointer is the string WritePng passes to
    // png_set_write_fn.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

}  // namespace

std::string MakeDdsFourCC(const char* fourCC, uint32_t width, uint32_t height, const std::string& payload)
{
    std::string file = DdsHeader(width, height);
    Put32(file, 80, 0x4);
    std::memcpy(file.data() + 84, fourCC, 4);
    // The payload is not checked against the size, so tests can build short or oversized files.
    return file + payload;
}

std::string MakeDdsArgb(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels)
{
    std::string file = DdsHeader(width, height);
    // The masks place channels as in an ARGB word, so each pixel is written as it is, least
    // significant byte first.
    Put32(file, 80, 0x41);
    Put32(file, 88, 32);
    Put32(file, 92, 0x00FF0000);
    Put32(file, 96, 0x0000FF00);
    Put32(file, 100, 0x000000FF);
    Put32(file, 104, 0xFF000000);
    for (uint32_t p : pixels) Append32(file, p);
    return file;
}

std::string MakeTga(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels)
{
    std::string file(18, '\0');
    file[2] = 2;  // uncompressed true colour
    // Width and height are 16-bit little-endian at 12 and 14, followed by 24 bits per pixel.
    file[12] = static_cast<char>(width), file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height), file[15] = static_cast<char>(height >> 8);
    file[16] = 24;
    file[17] = 0x20;  // top-down
    for (uint32_t p : pixels) AppendBgr(file, p);
    return file;
}

std::string MakeBmp(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels)
{
    // Rows are padded to a multiple of 4 bytes: width 3 gives 9 bytes, rounded up to 12.
    const uint32_t rowBytes = (width * 3 + 3) & ~3u;
    std::string file = "BM";
    // 54 bytes of headers: 14 for the file header and 40 for the info header, whose last 24 bytes
    // are the six zero words below.
    Append32(file, 54 + rowBytes * height);
    Append32(file, 0);
    Append32(file, 54);
    Append32(file, 40);
    Append32(file, width);
    Append32(file, height);
    Append16(file, 1);
    Append16(file, 24);
    for (int i = 0; i < 6; ++i) Append32(file, 0);
    // `y-- > 0` walks rows from height - 1 down to 0, because BMP stores the bottom row first.
    for (uint32_t y = height; y-- > 0;) {
        for (uint32_t x = 0; x < width; ++x) AppendBgr(file, pixels[y * width + x]);
        file.append(rowBytes - width * 3, '\0');
    }
    return file;
}

namespace {

// A PNG written by libpng into memory: `write` gives the header and what
// follows it; empty when libpng gives up.
template <typename Write>
std::string WritePng(Write write)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on error; both structures are freed and an empty string is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, WriteToString, nullptr);
    write(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::string MakePalettePngWithTransparency()
{
    return WritePng([](png_structp png, png_infop info) {
        png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_color palette[2] = {{255, 0, 0}, {0, 255, 0}};
        png_set_PLTE(png, info, palette, 2);
        // Entry 0 keeps alpha 255 and entry 1 gets 0; the row's two 8-bit indices pick red then
        // transparent green.
        png_byte transparent[2] = {255, 0};
        png_set_tRNS(png, info, transparent, 2, nullptr);
        png_write_info(png, info);
        png_byte row[2] = {0, 1};
        png_write_row(png, row);
        png_write_end(png, nullptr);
    });
}

std::string MakeCutPng(uint32_t width, uint32_t height)
{
    // png_write_info writes the signature and IHDR, and nothing after them.
    const std::string header = WritePng([width, height](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
    });
    // An image-data chunk of 8 bytes of which none follow.
    return header + std::string("\0\0\0\x08IDAT", 8);
}
