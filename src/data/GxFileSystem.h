// The file layer's state as one owned object: the registered packs, the file
// cache, the folders outside the game folder that paths may reach, and the
// lock over all of them. The core owns one (so does a tool's run or a test);
// the file layer's free functions (GxFileLoad, GxFileAddPackFile, ...) reach
// the current one. Without any, loose files under the current folder still
// load: there are just no packs, no cache and no extra folders.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/GxCurrentInstance.h"
#include "base/GxMutex.h"
#include "base/GxObjectNotCopyable.h"
#include "data/GxFileCache.h"
#include "data/GxPackFileHeaderCache.h"

class GxFileSystem : GxObjectNotCopyable {
public:
    // Starts with fresh listings of the folders, so a new game folder is
    // never looked up through an old one's names.
    GxFileSystem();

    static GxFileSystem* Current() { return GxCurrentInstance<GxFileSystem>::Get(); }

    GxMutex& Lock() { return m_Lock; }
    std::vector<std::unique_ptr<GxPackFileHeaderCache>>& Packs() { return m_Packs; }
    GxFileCache& Cache() { return m_Cache; }

    void AllowRoot(const std::u16string& normalizedFolder);
    void ClearAllowedRoots();
    bool IsUnderAllowedRoot(const std::u16string& normalizedPath);

private:
    GxMutex m_Lock;
    std::vector<std::unique_ptr<GxPackFileHeaderCache>> m_Packs;
    GxFileCache m_Cache;
    std::mutex m_RootsLock;
    std::vector<std::u16string> m_AllowedRoots;
    GxCurrentInstance<GxFileSystem> m_Current{this};
};
