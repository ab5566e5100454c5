/*
 * Tests the file cache on its own with a fake clock, then through GxFileLoad on real files in a
 * temporary game folder. The cache stores buffers under a key and a file time, and it has a total
 * capacity, a size limit for each file and an on/off switch. A lookup with a different file time
 * misses. When the cache is full, the entries least recently used are removed first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "data/GxFile.h"
#include "data/GxFileCache.h"
#include "support/GxTestSupport.h"

namespace {

GxBinBuffer Buffer(uint32_t size)
{
    // Only the size matters; the cache counts bytes, not contents.
    return GxBinBuffer(size);
}

class GxFileCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Cache.SetCapacity(1000);
        m_Cache.SetFileSizeLimit(400);
        m_Cache.SetEnabled(true);
        // The fake clock returns m_Now, so each test sets the time of every insert and lookup
        // itself.
        m_Cache.SetClock([this] { return m_Now; });
    }

    GxFileCache m_Cache;
    uint32_t m_Now = 0;
};

}  // namespace

TEST_F(GxFileCacheTest, SizeLimitsAndDisabledCache)
{
    // The size limit includes its own value: 400 bytes are stored and 401 are refused. Turning the
    // cache off makes lookups miss and inserts fail, but keeps the stored entries.
    EXPECT_TRUE(m_Cache.Insert(u"a", Buffer(400), 1));
    EXPECT_FALSE(m_Cache.Insert(u"b", Buffer(401), 1));
    EXPECT_EQ(m_Cache.GetTotal(), 400u);
    m_Cache.SetEnabled(false);
    EXPECT_EQ(m_Cache.Find(u"a", 1), nullptr);
    EXPECT_FALSE(m_Cache.Insert(u"c", Buffer(10), 1));
    m_Cache.SetEnabled(true);
    EXPECT_NE(m_Cache.Find(u"a", 1), nullptr);
}

TEST_F(GxFileCacheTest, StaleFileTimeMissesUntilReplaced)
{
    m_Cache.Insert(u"a", Buffer(100), 1);
    // A different file time misses, but the old entry stays and the total is unchanged. Inserting
    // with the new time replaces it, and the total goes from 100 to 50.
    EXPECT_EQ(m_Cache.Find(u"a", 2), nullptr);
    EXPECT_EQ(m_Cache.GetTotal(), 100u);
    m_Cache.Insert(u"a", Buffer(50), 2);
    EXPECT_EQ(m_Cache.GetTotal(), 50u);
    ASSERT_NE(m_Cache.Find(u"a", 2), nullptr);
    EXPECT_EQ(m_Cache.Find(u"a", 2)->GetSize(), 50u);
}

TEST_F(GxFileCacheTest, FullCacheFreesAQuarterOldestUseFirst)
{
    // Five entries of 200 bytes fill the 1000-byte cache.
    const char16_t* keys[] = {u"k0", u"k1", u"k2", u"k3", u"k4"};
    for (int i = 0; i < 5; ++i) {
        // The inserts get times 10 to 14, so k0 is the oldest until the lookup at time 100.
        m_Now = 10 + i;
        ASSERT_TRUE(m_Cache.Insert(keys[i], Buffer(200), 0));
    }
    m_Now = 100;
    ASSERT_NE(m_Cache.Find(u"k0", 0), nullptr);  // k0 is now the most recent
    // 100 more bytes: at least max(100, 250) must go, so k1 and k2 (the two oldest).
    ASSERT_TRUE(m_Cache.Insert(u"new", Buffer(100), 0));
    EXPECT_EQ(m_Cache.Find(u"k1", 0), nullptr);
    EXPECT_EQ(m_Cache.Find(u"k2", 0), nullptr);
    EXPECT_NE(m_Cache.Find(u"k0", 0), nullptr);
    EXPECT_NE(m_Cache.Find(u"k3", 0), nullptr);
    // 1000 − 400 removed + 100 inserted = 700.
    EXPECT_EQ(m_Cache.GetTotal(), 700u);
}

class GxFileLoadCacheTest : public GxGameFolderTest {};

TEST_F(GxFileLoadCacheTest, ModifiedLooseFileIsReadAgain)
{
    // The capacity is 180 × 1048576 bytes, and the limit for each file is 1048576 bytes.
    GxFileSetCacheCapacity(188743680);
    GxFileSetCacheFileSizeLimit(1048576);
    GxFileSetCacheEnabled(true);
    WriteFile("cg/a.png", "old");
    GxBinBuffer buffer;
    // The key is lower-cased, so "CG/A.png" and "cg/a.png" use the same entry. The 3 bytes of
    // "old" are cached.
    ASSERT_TRUE(GxFileLoad(buffer, u"CG/A.png", true, false));
    EXPECT_EQ(m_Files.Cache().GetTotal(), 3u);

    WriteFile("cg/a.png", "newer");
    // Changing the modification time changes the file time, so the cached entry misses and the
    // file is read again.
    struct utimbuf times {1000000000, 1000000000};
    ASSERT_EQ(utime(Path("cg/a.png").c_str(), &times), 0);
    ASSERT_TRUE(GxFileLoad(buffer, u"cg/a.png", true, false));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.GetData()), buffer.GetSize()), "newer");
    EXPECT_EQ(m_Files.Cache().GetTotal(), 5u);  // the same folded key was replaced
}

TEST_F(GxFileLoadCacheTest, FileOfExactlyTheLimitIsCachedOneByteMoreIsNot)
{
    GxFileSetCacheCapacity(188743680);
    GxFileSetCacheFileSizeLimit(1048576);
    GxFileSetCacheEnabled(true);
    WriteFile("fit.bin", std::string(1048576, 'a'));
    WriteFile("over.bin", std::string(1048577, 'b'));
    GxBinBuffer buffer;
    ASSERT_TRUE(GxFileLoad(buffer, u"fit.bin", true, false));
    ASSERT_TRUE(GxFileLoad(buffer, u"over.bin", true, false));
    EXPECT_EQ(buffer.GetSize(), 1048577u);
    // Only the file of exactly the limit was stored. The larger file is still loaded, but it is
    // not cached.
    EXPECT_EQ(m_Files.Cache().GetTotal(), 1048576u);
}

TEST_F(GxFileLoadCacheTest, EmptyAndMissingFilesAndTextLoads)
{
    WriteFile("empty.txt", "");
    WriteFile("t.txt", "ab");
    GxBinBuffer buffer;
    EXPECT_TRUE(GxFileLoad(buffer, u"empty.txt", true, false));
    EXPECT_EQ(buffer.GetSize(), 0u);
    // An empty file loads successfully, and GetFirstByte returns 0.
    EXPECT_EQ(buffer.GetFirstByte(), 0);

    // With the last argument set to true, a missing file is not logged. With it false, the open
    // error is logged.
    EXPECT_FALSE(GxFileLoad(buffer, u"none.txt", false, true));
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_FALSE(GxFileLoad(buffer, u"none.txt", false, false));
    EXPECT_TRUE(m_Log.Contains(u"File open error or not exist:none.txt"));

    // The text load adds two zero bytes, so "ab" becomes 4 bytes.
    ASSERT_TRUE(GxFileLoadText(buffer, u"t.txt", false));
    ASSERT_EQ(buffer.GetSize(), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.GetData()), 4), std::string("ab\0\0", 4));
}
