/*
 * Checks packed-file reading end to end. It covers packs written by GxPackWriter in every scramble
 * and name-width form, and a pack laid out by hand in another tool's style. It also covers lookup
 * order between loose files and packs, positioned reads through GxFileHandle, and GxPackScramble
 * on its own. Tests register packs with GxFileAddPackFile and read through GxFileLoad,
 * GxFileExists, GxFileGetSize or a handle.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/GxString.h"
#include "data/GxFile.h"
#include "data/GxFileHandle.h"
#include "data/GxPackFormat.h"
#include "data/GxPackScramble.h"
#include "data/GxPackWriter.h"
#include "support/GxTestSupport.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The generator is seeded, so the same size and seed always give the same bytes.
std::vector<uint8_t> RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) {
        b = static_cast<uint8_t>(random());
    }
    return bytes;
}

// Returning "<missing>" on failure keeps a failed load from being mistaken for an empty file's
// empty string.
std::string Load(std::u16string_view path)
{
    GxBinBuffer buffer;
    if (!GxFileLoad(buffer, path, false, true)) {
        return "<missing>";
    }
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

class GxPackTest : public GxGameFolderTest {
protected:
    // Writes a pack into the test's game folder, giving every entry the same fixed file time that
    // a test later reads back.
    void WritePack(const std::string& name, GxPackWriter::Options options,
                   const std::vector<std::pair<std::u16string, std::vector<uint8_t>>>& files)
    {
        GxPackWriter writer(options);
        for (const auto& [entry, bytes] : files) {
            writer.AddBytes(entry, bytes, 0x01D9000000000000ULL);
        }
        std::string error;
        ASSERT_TRUE(writer.Write(Path(name), error)) << error;
    }
};

}  // namespace

TEST_F(GxPackTest, EveryPackFormReadsBackByteExact)
{
    // Random content makes any misplaced or wrongly unscrambled byte show as a mismatch.
    const std::vector<uint8_t> big = RandomBytes(300000, 1);
    for (bool scramble : {false, true}) {
        for (bool wide : {true, false}) {
            SCOPED_TRACE(testing::Message() << "scramble=" << scramble << " wide=" << wide);
            // Options are {scramble, wide}; the entries cover a non-ASCII name, a tab and newline
            // in content, and a zero-length file.
            WritePack("p.gxp", {scramble, wide},
                      {{u"cg/bg/空.png", big}, {u"data/db.txt", Bytes("a\tb\n")}, {u"empty.bin", {}}});
            ASSERT_TRUE(GxFileAddPackFile(u"p.gxp"));
            EXPECT_EQ(Load(u"cg/bg/空.png"), std::string(big.begin(), big.end()));
            // Upper case and backslashes in the request still find the lower-case stored name.
            EXPECT_EQ(Load(u"DATA\\DB.TXT"), "a\tb\n");
            EXPECT_EQ(Load(u"empty.bin"), "");
            EXPECT_EQ(GxFileGetSize(u"cg/bg/空.png"), big.size());
            GxFileHandle handle;
            ASSERT_TRUE(handle.Open(u"data/db.txt"));
            EXPECT_TRUE(handle.IsPacked());
            EXPECT_EQ(handle.GetFileTime(), 0x01D9000000000000ULL);
            // The same pack file is rewritten in the next round, so its registration must go
            // first.
            GxFileRemoveAllPackFiles();
        }
    }
}

TEST_F(GxPackTest, PackOfAnotherToolWithCp932NamesIsRead)
{
    // Laid out by hand: its own identifier, padded entries, data before the
    // directory's end offset, names with "\" and "/" separators.
    const std::string names[] = {"cg/\x83\x65\x83\x58\x83\x67.png", "snd\\se.wav", "Data/Upper.TXT"};
    const std::string contents[] = {"PNGDATA", "WAVE", "text"};
    std::vector<uint8_t> directory;
    // Each file follows the last, so with sizes 7, 4 and 4 the offsets run 3, 10 and 14.
    uint64_t offset = 3;  // unused bytes before the first file
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> entry(names[i].begin(), names[i].end());
        entry.insert(entry.begin(), 32, 0xAA);
        entry.push_back(0);
        // Example: "snd\se.wav" is 10 bytes, so 32 + 10 + 1 = 43, which rounds up to 48 with five
        // 0xEE bytes after the NUL.
        entry.resize((entry.size() + 7) / 8 * 8, 0xEE);  // padding after the terminator
        // Only size, data size, the time at 16 and the offset at 24 are written, so bytes 8 to 15
        // keep their 0xAA filler.
        GxWriteLE32(entry.data(), static_cast<uint32_t>(entry.size()));
        GxWriteLE32(entry.data() + 4, static_cast<uint32_t>(contents[i].size()));
        GxWriteLE64(entry.data() + 16, 1000 + i);
        GxWriteLE64(entry.data() + 24, offset);
        offset += contents[i].size();
        directory.insert(directory.end(), entry.begin(), entry.end());
    }
    GxPackHeader header;
    // Filling raw with 0x55 means no header byte starts out as zero.
    std::fill(std::begin(header.raw), std::end(header.raw), 0x55);
    header.wideNames = 0;
    header.scrambled = 0;
    header.entryCount = 3;
    header.directorySize = static_cast<uint32_t>(directory.size());
    // Data begins 16 bytes after the directory; the 16 + 3 zero bytes appended below cover this
    // gap and the 3 unused bytes before offset 3.
    header.dataBase = kGxPackHeaderSize + directory.size() + 16;
    uint8_t raw[kGxPackHeaderSize];
    GxEncodePackHeader(header, raw);
    std::string file(reinterpret_cast<const char*>(raw), sizeof(raw));
    file.append(directory.begin(), directory.end());
    file.append(16 + 3, '\0');
    for (const std::string& content : contents) {
        file += content;
    }
    WriteFile("other.gxp", file);

    ASSERT_TRUE(GxFileAddPackFile(u"other.gxp"));
    // The non-ASCII stored name must match this wide request, whatever its letter case.
    EXPECT_EQ(Load(u"CG/テスト.PNG"), "PNGDATA");
    EXPECT_EQ(Load(u"data\\upper.txt"), "text");
    // Stored "\" separators are never found, whatever the request uses.
    EXPECT_EQ(GxFileExists(u"snd/se.wav"), kGxFileNotFound);
    EXPECT_EQ(GxFileExists(u"snd\\se.wav"), kGxFileNotFound);
    // Padding, filler bytes and the gap must produce no log messages.
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(GxPackTest, LooseFilesWinAndTheFirstPackWins)
{
    // first.gxp uses default options while second.gxp is scrambled with wide names, so lookup
    // order is checked across both forms.
    WritePack("first.gxp", {}, {{u"a.txt", Bytes("first")}, {u"b.txt", Bytes("packed")}});
    WritePack("second.gxp", {true, true}, {{u"a.txt", Bytes("second")}, {u"c.txt", Bytes("only2")}});
    WriteFile("b.txt", "loose");
    ASSERT_TRUE(GxFileAddPackFile(u"first.gxp"));
    ASSERT_TRUE(GxFileAddPackFile(u"second.gxp"));
    // Both packs hold a.txt, and the one registered first answers.
    EXPECT_EQ(Load(u"a.txt"), "first");
    // A loose b.txt beats the packed one.
    EXPECT_EQ(Load(u"b.txt"), "loose");
    EXPECT_EQ(Load(u"c.txt"), "only2");
    EXPECT_EQ(GxFileExists(u"b.txt"), kGxFileLoose);
    EXPECT_EQ(GxFileExists(u"c.txt"), kGxFilePacked);
    EXPECT_EQ(GxFileExists(u"d.txt"), kGxFileNotFound);
    EXPECT_EQ(GxFileGetSize(u"b.txt"), 5u);
    // A file found nowhere reports size 0.
    EXPECT_EQ(GxFileGetSize(u"d.txt"), 0u);
    EXPECT_FALSE(GxFileAddPackFile(u"missing.gxp"));
    EXPECT_EQ(m_Log.Count(), 0u);  // a missing pack is not an error
}

TEST_F(GxPackTest, ScrambledReadsFromAnyPositionMatchReadingFromTheStart)
{
    const std::vector<uint8_t> data = RandomBytes(5000, 2);
    WritePack("s.gxp", {true, true}, {{u"x.bin", data}});
    ASSERT_TRUE(GxFileAddPackFile(u"s.gxp"));
    GxFileHandle handle;
    ASSERT_TRUE(handle.Open(u"x.bin"));
    // Each read asks for 300 bytes; near the end the count is cut short, e.g. from 4999 only 1
    // byte remains.
    for (int64_t start : {0, 1, 22, 23, 255, 256, 4097, 4999}) {
        ASSERT_TRUE(handle.Seek(start, 0));
        std::vector<uint8_t> chunk(300);
        const uint32_t read = handle.Read(chunk.data(), 300);
        ASSERT_EQ(read, std::min<int64_t>(300, 5000 - start));
        // Only the bytes read are compared against the plain data at the same offset, so
        // unscrambling must follow the start position.
        EXPECT_TRUE(std::equal(chunk.begin(), chunk.begin() + read, data.begin() + start)) << start;
    }
}

TEST_F(GxPackTest, SeekClampsAndReadStopsAtTheEnd)
{
    WritePack("p.gxp", {true, true}, {{u"pad.bin", Bytes("zz")}, {u"x.bin", Bytes("0123456789")}});
    ASSERT_TRUE(GxFileAddPackFile(u"p.gxp"));
    WriteFile("loose.bin", "0123456789");
    // The packed and the loose handle must behave the same.
    for (const char16_t* name : {u"x.bin", u"loose.bin"}) {
        GxFileHandle handle;
        ASSERT_TRUE(handle.Open(name));
        char buffer[16] = {};
        // Origin 2 counts from the end: -3 from size 10 gives 7.
        EXPECT_TRUE(handle.Seek(-3, 2));
        EXPECT_EQ(handle.GetPosition(), 7);
        EXPECT_EQ(handle.Read(buffer, 16), 3u);
        EXPECT_EQ(std::string(buffer, 3), "789");
        EXPECT_TRUE(handle.IsEnd());
        EXPECT_EQ(handle.Read(buffer, 16), 0u);
        // Seeks outside the file clamp to its ends and still succeed; only an unknown origin such
        // as 3 fails.
        EXPECT_TRUE(handle.Seek(100, 0));
        EXPECT_EQ(handle.GetPosition(), 10);
        EXPECT_TRUE(handle.Seek(-100, 1));
        EXPECT_EQ(handle.GetPosition(), 0);
        EXPECT_FALSE(handle.IsEnd());
        // The failed seek leaves the position at 0, which the following read of "0123" shows.
        EXPECT_FALSE(handle.Seek(0, 3));
        EXPECT_EQ(handle.Read(buffer, 4), 4u);
        EXPECT_EQ(std::string(buffer, 4), "0123");
    }
}

TEST_F(GxPackTest, ScrambleIsItsOwnInverseAndDependsOnPosition)
{
    std::vector<uint8_t> bytes(600, 0);
    // Scrambling all-zero bytes exposes the key stream itself, and a second pass must restore the
    // zeros.
    GxPackScramble(bytes.data(), bytes.size(), 0);
    EXPECT_NE(bytes[0], bytes[23]);  // the table and the position both take part
    EXPECT_NE(bytes[1], bytes[257]);
    GxPackScramble(bytes.data(), bytes.size(), 0);
    EXPECT_EQ(bytes, std::vector<uint8_t>(600, 0));
}
