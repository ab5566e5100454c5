/*
 * Free functions of the file layer. Each one reaches the current GxFileSystem for its pack list
 * and cache, and does nothing or reports not found when there is none. Most of them hold
 * GxFileLock for their whole body. GxFileExists and GxFileGetSize call GxPackFileFind while
 * already holding that lock, so the same thread locks it twice. GxFileLoad takes only the cache's
 * own lock around the lookup, and reads through GxFileHandle.
 */
#include "data/GxFile.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/GxLog.h"
#include "base/GxMutex.h"
#include "base/GxString.h"
#include "data/GxFileCache.h"
#include "data/GxFileHandle.h"
#include "data/GxFilePathGuard.h"
#include "data/GxFileSystem.h"
#include "platform/GxPlatformFile.h"

namespace {

// The packs and the cache belong to the current file system; without one
// there are none and loose files load uncached.
GxFileCache* Cache()
{
    GxFileSystem* files = GxFileSystem::Current();
    return files ? &files->Cache() : nullptr;
}

// Reads the whole open handle into `buffer` (plus `extra` zero bytes). After
// a short read the unread rest is zero, as if the block had been zeroed first.
bool ReadWhole(GxFileHandle& handle, GxBinBuffer& buffer, uint32_t extra)
{
    // With size 0 nothing is read, and the buffer holds only the extra zero bytes. For example, a
    // text load of 10 bytes where Read returns 6 zeroes bytes 6-11 and returns false.
    const uint32_t size = handle.GetSize();
    uint8_t* data = buffer.AllocateForOverwrite(size + extra);
    const uint32_t read = size == 0 ? 0 : handle.Read(data, size);
    if (data) {
        std::memset(data + read, 0, size + extra - read);
    }
    return read == size;
}

}  // namespace

GxMutex& GxFileLock()
{
    // Without a file system there is no shared state to guard, only the
    // platform's folder listings; one lock stands in for it.
    static GxMutex standIn;
    GxFileSystem* files = GxFileSystem::Current();
    // Both branches return one process-wide mutex, so callers always serialise with one another.
    return files ? files->Lock() : standIn;
}

bool GxFileAddPackFile(std::u16string_view path)
{
    GxMutexScopedLock lock(GxFileLock());
    GxFileSystem* files = GxFileSystem::Current();
    // The path is checked before the pack is opened, and a pack that fails to open is discarded.
    if (!files || !GxFileCheckPath(path)) {
        return false;
    }
    auto pack = std::make_unique<GxPackFileHeaderCache>();
    if (!pack->Open(path)) {
        return false;
    }
    // Appending keeps registration order, which is the order GxPackFileFind searches.
    files->Packs().push_back(std::move(pack));
    return true;
}

void GxFileRemoveAllPackFiles()
{
    GxMutexScopedLock lock(GxFileLock());
    if (GxFileSystem* files = GxFileSystem::Current()) {
        files->Packs().clear();
    }
}

void GxFileSetCacheCapacity(uint32_t bytes)
{
    GxMutexScopedLock lock(GxFileLock());
    if (GxFileCache* cache = Cache()) {
        cache->SetCapacity(bytes);
    }
}

void GxFileSetCacheFileSizeLimit(uint32_t bytes)
{
    GxMutexScopedLock lock(GxFileLock());
    if (GxFileCache* cache = Cache()) {
        cache->SetFileSizeLimit(bytes);
    }
}

void GxFileSetCacheEnabled(bool enabled)
{
    GxMutexScopedLock lock(GxFileLock());
    if (GxFileCache* cache = Cache()) {
        cache->SetEnabled(enabled);
    }
}

void GxFileClearCache()
{
    GxMutexScopedLock lock(GxFileLock());
    if (GxFileCache* cache = Cache()) {
        cache->Clear();
    }
}

const GxPackEntry* GxPackFileFind(std::u16string_view path, const GxPackFileHeaderCache** pack,
                                  const GxPackEntry** entry)
{
    GxMutexScopedLock lock(GxFileLock());
    GxFileSystem* files = GxFileSystem::Current();
    if (!files) {
        return nullptr;
    }
    for (const auto& candidate : files->Packs()) {
        // The first pack that has the entry wins. The out-parameters are written only on a hit,
        // and either may be null.
        if (const GxPackEntry* found = candidate->Find(path)) {
            if (pack) {
                *pack = candidate.get();
            }
            if (entry) {
                *entry = found;
            }
            return found;
        }
    }
    return nullptr;
}

int GxFileExists(std::u16string_view path)
{
    GxMutexScopedLock lock(GxFileLock());
    if (path.empty() || !GxFileCheckPath(path)) {
        return kGxFileNotFound;
    }
    // A loose file is tested first, so it shadows a packed entry with the same path.
    if (GxPlatformIsFile(path)) {
        return kGxFileLoose;
    }
    return GxPackFileFind(path, nullptr, nullptr) ? kGxFilePacked : kGxFileNotFound;
}

uint32_t GxFileGetSize(std::u16string_view path)
{
    GxMutexScopedLock lock(GxFileLock());
    if (path.empty() || !GxFileCheckPath(path)) {
        return 0;
    }
    GxNativeFile file;
    // A loose file's own size wins over any pack entry; an unknown size counts as 0.
    if (file.OpenRead(path)) {
        return static_cast<uint32_t>(file.GetSize().value_or(0));
    }
    const GxPackEntry* entry = GxPackFileFind(path, nullptr, nullptr);
    return entry ? entry->dataSize : 0;
}

bool GxFileLoad(GxBinBuffer& buffer, std::u16string_view path, bool useCache, bool quiet)
{
    // The key is folded to lowercase ASCII, so paths differing only in letter case share one cache
    // entry.
    const std::u16string key = GxFoldAsciiLower(path);
    GxFileHandle handle;
    if (!handle.Open(path)) {
        if (!quiet) {
            ErrorLog(u"File open error or not exist:%s\n", path);
        }
        return false;
    }
    GxFileCache* cache = useCache ? Cache() : nullptr;
    if (cache) {
        GxMutexScopedLock lock(cache->GetLock());
        // A hit needs the same file time as the opened file. The bytes are copied while the cache
        // lock is held, since the entry may be evicted once it is released.
        if (const GxFileCacheBuffer* hit = cache->Find(key, handle.GetFileTime())) {
            if (uint8_t* data = buffer.Allocate(hit->GetSize())) {
                std::memcpy(data, hit->GetData(), hit->GetSize());
            }
            return true;
        }
    }
    // A cache miss, a disabled cache or useCache false all read the file directly.
    if (!ReadWhole(handle, buffer, 0)) {
        if (!quiet) {
            ErrorLog(u"File read error:%s\n", path);
        }
        return false;
    }
    // Empty files are never cached; Insert takes the cache lock itself.
    if (cache && buffer.GetSize() > 0) {
        cache->Insert(key, buffer, handle.GetFileTime());
    }
    return true;
}

bool GxFileLoadText(GxBinBuffer& buffer, std::u16string_view path, bool quiet)
{
    GxFileHandle handle;
    if (!handle.Open(path)) {
        if (!quiet) {
            ErrorLog(u"File open error:%s\n", path);
        }
        return false;
    }
    // The two extra zero bytes terminate UTF-16 text; text loads bypass the cache.
    if (!ReadWhole(handle, buffer, 2)) {
        if (!quiet) {
            ErrorLog(u"File read error:%s\n", path);
        }
        return false;
    }
    return true;
}
