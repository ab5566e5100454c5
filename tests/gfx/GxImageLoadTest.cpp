// Picture readers without a device: sizes from headers, PNG decoding with
// its expansions, DDS layouts, the stb formats, and refusal of bad files.
#include "GxImageSamples.h"
#include "gfx/GxDdsCodec.h"
#include "gfx/GxDxt.h"
#include "gfx/GxGraphicsTypes.h"
#include "gfx/GxImageDecode.h"
#include "gfx/GxImageInfo.h"
#include "gfx/GxPngCodec.h"
#include "support/GxTestSupport.h"

#include <fstream>

namespace {

std::string PngOf(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png;
    // EncodePng's result is not checked; a failed encode shows up as a failed decode in the test.
    EncodePng(pixels.data(), width, height, png);
    return std::string(png.begin(), png.end());
}

// DecodeImage's return value is dropped; callers judge by the image, and failures are expected to
// leave pixels empty.
GxImage Decode(const std::string& bytes)
{
    GxImage image;
    DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
    return image;
}

// The process's peak resident memory since the last reset (Linux keeps it
// in /proc/self/status and resets it through clear_refs).
void ResetPeakResident()
{
    // On Linux, writing 5 to clear_refs resets the VmHWM peak.
    std::ofstream("/proc/self/clear_refs") << "5";
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void PutLittleEndian(std::string& file, size_t at, uint32_t value, int bytes)
{
    // Writes the low `bytes` bytes of value, least significant first; 16384 with bytes 2 gives
    // 0x00 then 0x40.
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

class GxImageLoadTest : public GxGameFolderTest {};

TEST_F(GxImageLoadTest, InfoComesFromTheHeaderByExtension)
{
    std::string png = PngOf(std::vector<uint32_t>(4 * 3, 0xFF0000FF), 4, 3);
    // Only the first 32 bytes matter: the rest may be anything.
    std::string big = png.substr(0, 32);
    // IHDR's big-endian width sits at bytes 16..19 and height at 20..23; width 4 is 00 00 00 04,
    // so setting byte 18 to 4 and byte 19 to 0 makes 00 00 04 00, 1024, and height 3 becomes 768
    // the same way.
    big[18] = 4, big[19] = 0, big[22] = 3, big[23] = 0;  // 1024 x 768
    WriteFile("big.PNG", big + std::string(100, 'z'));
    WriteFile("tiny.dds", MakeDdsArgb(2, 5, std::vector<uint32_t>(10, 0)));
    WriteFile("bitmap.bmp", MakeBmp(3, 2, std::vector<uint32_t>(6, 0)));
    // BMP content under a .png name fails as not PNG, so the reader is picked by extension, not by
    // content.
    WriteFile("other.png", MakeBmp(3, 2, std::vector<uint32_t>(6, 0)));
    WriteFile("short.dds", "DDS ");
    struct Case {
        const char16_t* name;
        bool ok;
        uint32_t width, height, depth;
        const char16_t* message;
    } cases[] = {
        {u"big.PNG", true, 1024, 768, 0, nullptr},
        {u"tiny.dds", true, 2, 5, 0, nullptr},
        {u"bitmap.bmp", true, 3, 2, 1, nullptr},
        {u"other.png", false, 0, 0, 0, u"Error/GetInfoFromFile This file is not PNG image(Name:\"other.png\")"},
        {u"short.dds", false, 0, 0, 0, u"Error/GetInfoFromFile Read error(Name:\"short.dds\")"},
        {u"none.jpg", false, 0, 0, 0, u"Error/GetInfoFromFile Failed(Name:\"none.jpg\")"},
    };
    for (const Case& c : cases) {
        // Presetting 9 in each field shows that every one is written, and zeroed on failure.
        GxImageInfo info{9, 9, 9};
        m_Log.Clear();
        EXPECT_EQ(GetInfoFromFile(c.name, info), c.ok);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.depth, c.depth);
        if (c.message) {
            EXPECT_TRUE(m_Log.Contains(c.message));
        }
    }
    GxImageInfo info;
    EXPECT_FALSE(GetInfoFromMemory(reinterpret_cast<const uint8_t*>("nothing"), 7, info));
    EXPECT_TRUE(m_Log.Contains(u"Error/GetInfoFromMemory Failed("));
}

TEST_F(GxImageLoadTest, PngExpansions)
{
    const GxImage palette = Decode(MakePalettePngWithTransparency());
    ASSERT_EQ(palette.width, 2u);
    EXPECT_EQ(palette.At(0, 0), 0xFFFF0000u);
    // Only alpha is checked for the transparent entry.
    EXPECT_EQ(palette.At(1, 0) >> 24, 0u);
    const GxImage plain = Decode(PngOf({0x80123456, 0xFF000000}, 1, 2));
    // Alpha 0x80 comes back with colour unchanged, not premultiplied.
    EXPECT_EQ(plain.At(0, 0), 0x80123456u);
    EXPECT_EQ(plain.At(0, 1), 0xFF000000u);
}

TEST_F(GxImageLoadTest, DdsLayouts)
{
    const GxImage argb = Decode(MakeDdsArgb(2, 1, {0x80102030, 0xFFFFFFFF}));
    ASSERT_EQ(argb.width, 2u);
    EXPECT_EQ(argb.At(0, 0), 0x80102030u);
    // One DXT1 block: colour 0 = pure red (0xF800), colour 1 = pure blue, indices all 0 then row 1 all 1.
    const std::string block = std::string("\x00\xF8\x1F\x00", 4) + std::string("\x00\x55\x00\x00", 4);
    const GxImage dxt1 = Decode(MakeDdsFourCC("DXT1", 4, 4, block));
    ASSERT_EQ(dxt1.width, 4u);
    EXPECT_EQ(dxt1.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(dxt1.At(3, 1), 0xFF0000FFu);
    GxDdsHeader header;
    const std::string unsupported = MakeDdsFourCC("ATI2", 4, 4, std::string(16, '\0'));
    EXPECT_FALSE(ReadDdsHeader(reinterpret_cast<const uint8_t*>(unsupported.data()), unsupported.size(), header));
    // Four DXT5 blocks of 16 bytes are needed for 8 x 8, 64 bytes, but only 40 follow.
    const std::string truncated = MakeDdsFourCC("DXT5", 8, 8, std::string(40, '\0'));
    EXPECT_FALSE(ReadDdsHeader(reinterpret_cast<const uint8_t*>(truncated.data()), truncated.size(), header));
    // A single 8-byte block under a 100000 x 100000 header decodes to no pixels.
    std::string huge = MakeDdsFourCC("DXT1", 100000, 100000, block);
    EXPECT_TRUE(Decode(huge).pixels.empty());
}

TEST_F(GxImageLoadTest, StbFormatsAndDxtRoundTrip)
{
    // All alphas are 0xFF because the 24-bit TGA and BMP files drop alpha; only opaque input
    // round-trips exactly.
    const std::vector<uint32_t> pixels = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
    // Width 3 also makes each BMP row 9 bytes padded to 12.
    for (const std::string& file : {MakeTga(3, 2, pixels), MakeBmp(3, 2, pixels)}) {
        const GxImage image = Decode(file);
        ASSERT_EQ(image.width, 3u);
        ASSERT_EQ(image.height, 2u);
        EXPECT_EQ(image.pixels, pixels);
    }
    GxImage solid;
    solid.width = solid.height = 4;
    // One 4 x 4 block of a single opaque pure green, a colour the block encodings hold exactly, so
    // all three formats must give it back unchanged.
    solid.pixels.assign(16, 0xFF00FF00);
    for (uint32_t format : {kGxFmtDXT1, kGxFmtDXT3, kGxFmtDXT5}) {
        std::vector<uint8_t> blocks;
        GxDxtEncode(format, solid, blocks);
        GxImage back;
        GxDxtDecode(format, blocks.data(), 4, 4, back);
        EXPECT_EQ(back.pixels, solid.pixels) << format;
    }
}

// Each file is a few dozen bytes claiming a 16384 x 16384 picture (a GiB of
// pixels), with its data cut short: refused before that memory is taken, so
// the process's peak resident memory barely moves.
TEST_F(GxImageLoadTest, TinyFilesClaimingHugePicturesTakeNoMemory)
{
    // 16384 x 16384 x 4 bytes is 1 GiB of pixels.
    constexpr uint32_t kSide = 16384;
    std::string bmp = MakeBmp(1, 1, {0});
    PutLittleEndian(bmp, 18, kSide, 4);
    PutLittleEndian(bmp, 22, kSide, 4);
    std::string tga = MakeTga(1, 1, {0});
    PutLittleEndian(tga, 12, kSide, 2);
    PutLittleEndian(tga, 14, kSide, 2);
    // Six signature bytes, then width and height as 16-bit little-endian at 6 and 8 among seven
    // zero bytes, then the ';' trailer.
    std::string gif = std::string("GIF89a") + std::string(7, '\0') + ";";
    PutLittleEndian(gif, 6, kSide, 2);
    PutLittleEndian(gif, 8, kSide, 2);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {{"png", MakeCutPng(kSide, kSide)}, {"bmp", bmp}, {"tga", tga}, {"gif", gif}};
    for (const auto& c : cases) {
        uint32_t width = 0, height = 0, depth = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.file.data());
        // The size is still read from the header, so only the decode may refuse.
        ASSERT_TRUE(PeekImageSize(bytes, c.file.size(), width, height, depth)) << c.name;
        ASSERT_EQ(width, kSide) << c.name;
        // The peak is reset just before each decode so earlier cases do not count.
        ResetPeakResident();
        const long before = PeakResidentKiB();
        ASSERT_GT(before, 0);
        EXPECT_TRUE(Decode(c.file).pixels.empty()) << c.name;
        // The ceiling is 64 MiB (64 * 1024 KiB), far below the 1 GiB the header claims.
        EXPECT_LT(PeakResidentKiB() - before, 64 * 1024) << c.name;
    }
}

TEST_F(GxImageLoadTest, BrokenPngsAreRefused)
{
    const std::string good = PngOf(std::vector<uint32_t>(64, 0xFF00FF00), 8, 8);
    // Cuts fall at nothing, the 8-byte signature alone, inside the 25-byte IHDR chunk (which ends
    // at 33), mid-data, and 13 bytes short: the last 12 bytes are the IEND chunk, so this drops it
    // and one byte before.
    for (size_t cut : {size_t(0), size_t(8), size_t(30), good.size() / 2, good.size() - 13}) {
        GxImage image;
        EXPECT_FALSE(DecodePng(reinterpret_cast<const uint8_t*>(good.data()), cut, image)) << cut;
        EXPECT_TRUE(image.pixels.empty());
    }
    std::string corrupt = good;
    corrupt[40] ^= 0x5A;  // inside the image data: the checksum fails
    GxImage image;
    EXPECT_FALSE(DecodePng(reinterpret_cast<const uint8_t*>(corrupt.data()), corrupt.size(), image));
    // A null pointer with a non-zero size is refused.
    EXPECT_FALSE(DecodePng(nullptr, 100, image));
}
