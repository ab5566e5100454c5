/*
 * Feeds GxFileAddPackFile packs with deliberately wrong header or entry fields. A pack with an
 * impossible directory must be refused. A pack with only some bad entries must still register,
 * keep its good entries readable and log a message naming the fault. BuildPack lays out header,
 * directory and data so each field can be set by hand, and Load reads a registered entry back as a
 * string. A second test shrinks a pack after registration to check that reads still check the
 * file's length.
 */
#include <gtest/gtest.h>

#include "data/GxFile.h"
#include "data/GxPackFormat.h"
#include "support/GxTestSupport.h"

namespace {

// One directory entry exactly as BuildPack writes it.
struct RawEntry {
    uint32_t entrySize;  // 0 = computed
    uint32_t dataSize;
    uint64_t dataOffset;
    std::string name;    // written as given (wide), terminator added unless `unterminated`
    bool unterminated = false;
};

// Builds a wide-name, unscrambled pack from raw fields, so each field can be wrong.
std::string BuildPack(const std::vector<RawEntry>& entries, uint32_t count, int64_t directorySizeDelta,
                      const std::string& data)
{
    std::string directory;
    for (const RawEntry& e : entries) {
        std::string name;
        for (char c : e.name) {
            name.push_back(c);
            name.push_back('\0');
        }
        if (!e.unterminated) {
            name.append(2, '\0');
        }
        std::string entry(32, '\0');
        // For the name "good", 4 characters become 8 bytes plus a 2-byte terminator, so the
        // computed size is 32 + 10 = 42.
        const uint32_t size = e.entrySize ? e.entrySize : static_cast<uint32_t>(32 + name.size());
        // Entry layout: size at byte 0, data size at byte 4 and data offset at byte 24; the other
        // header bytes stay zero.
        GxWriteLE32(reinterpret_cast<uint8_t*>(entry.data()), size);
        GxWriteLE32(reinterpret_cast<uint8_t*>(entry.data()) + 4, e.dataSize);
        GxWriteLE64(reinterpret_cast<uint8_t*>(entry.data()) + 24, e.dataOffset);
        directory += entry + name;
    }
    GxPackHeader header;
    header.wideNames = 1;
    header.entryCount = count;
    // The delta lets the recorded directory size disagree with the bytes actually written.
    header.directorySize = static_cast<uint32_t>(static_cast<int64_t>(directory.size()) + directorySizeDelta);
    // Data starts right after the directory, so a data offset of 0 points at the first data byte.
    header.dataBase = kGxPackHeaderSize + directory.size();
    uint8_t raw[kGxPackHeaderSize];
    GxEncodePackHeader(header, raw);
    return std::string(reinterpret_cast<const char*>(raw), sizeof(raw)) + directory + data;
}

std::string Load(std::u16string_view path)
{
    GxBinBuffer buffer;
    if (!GxFileLoad(buffer, path, false, true)) {
        return "<missing>";
    }
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

class GxPackCorruptTest : public GxGameFolderTest {};

}  // namespace

TEST_F(GxPackCorruptTest, BrokenPacksAreRefusedOrTheirBadEntriesSkipped)
{
    struct Case {
        const char* what;
        std::string pack;
        bool registered;
        std::vector<std::u16string> readable;
        std::u16string logged;
    };
    // Every good entry is "good", holding the 4 bytes at data offset 0.
    const RawEntry good{0, 4, 0, "good"};
    const std::string data = "DATA";
    // The entry-size-zero case writes 1, because 0 asks BuildPack to compute the size. In the
    // data-past-end and overflow cases the bad entry comes first, so a skipped entry must not stop
    // later ones from loading.
    const Case cases[] = {
        {"directory size past the end", BuildPack({good}, 1, 1000, data), false, {}, u"ディレクトリ"},
        {"header cut short", std::string("GXPACK", 6), false, {}, u""},
        {"entry size zero", BuildPack({good, {1, 4, 0, "bad"}}, 2, 0, data), true, {u"good"}, u"エントリサイズ"},
        {"entry size past the directory", BuildPack({good, {400, 4, 0, "bad"}}, 2, 0, data), true, {u"good"},
         u"エントリサイズ"},
        {"data past the end", BuildPack({{0, 5000, 0, "huge"}, good}, 2, 0, data), true, {u"good"}, u"huge"},
        {"offset overflows", BuildPack({{0, 4, ~0ULL - 2, "wrap"}, good}, 2, 0, data), true, {u"good"}, u"wrap"},
        {"name without terminator", BuildPack({good, {0, 4, 0, "noend", true}}, 2, 0, data), true, {u"good"},
         u"終端"},
        {"count larger than the directory", BuildPack({good}, 1000000, 0, data), true, {u"good"}, u"エントリ数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Log.Clear();
        WriteFile("bad.gxp", c.pack);
        EXPECT_EQ(GxFileAddPackFile(u"bad.gxp"), c.registered);
        for (const std::u16string& name : c.readable) {
            EXPECT_EQ(Load(name), "DATA");
        }
        // An entry named "bad", where a case has one, must not be found after being skipped.
        EXPECT_EQ(GxFileExists(u"bad"), kGxFileNotFound);
        if (!c.logged.empty()) {
            EXPECT_TRUE(m_Log.Contains(c.logged));
        }
        // Removing packs between cases stops a pack registered by one case from answering the
        // next.
        GxFileRemoveAllPackFiles();
    }
}

TEST_F(GxPackCorruptTest, FileShrunkAfterRegistrationGivesAReadErrorNotGarbage)
{
    WriteFile("p.gxp", BuildPack({{0, 4, 0, "good"}}, 1, 0, "DATA"));
    ASSERT_TRUE(GxFileAddPackFile(u"p.gxp"));
    const std::string whole = ReadFile("p.gxp");
    // Cutting 2 bytes leaves only 2 of the entry's 4 data bytes, after registration has already
    // accepted the entry.
    WriteFile("p.gxp", whole.substr(0, whole.size() - 2));
    GxBinBuffer buffer;
    EXPECT_FALSE(GxFileLoad(buffer, u"good", false, false));
    // The failure must be logged as a read error on that entry.
    EXPECT_TRUE(m_Log.Contains(u"File read error:good"));
}
