/*
 * Keeps the allowed roots under their own mutex, separate from the main lock, so path checks can
 * run on their own; a root added twice is simply listed twice.
 */
#include "data/GxFileSystem.h"

#include "data/GxFilePathGuard.h"
#include "platform/GxPlatformFile.h"

GxFileSystem::GxFileSystem()
{
    GxPlatformForgetFolderListings();
}

void GxFileSystem::AllowRoot(const std::u16string& normalizedFolder)
{
    std::lock_guard lock(m_RootsLock);
    m_AllowedRoots.push_back(normalizedFolder);
}

void GxFileSystem::ClearAllowedRoots()
{
    std::lock_guard lock(m_RootsLock);
    m_AllowedRoots.clear();
}

bool GxFileSystem::IsUnderAllowedRoot(const std::u16string& normalizedPath)
{
    std::lock_guard lock(m_RootsLock);
    for (const std::u16string& root : m_AllowedRoots) {
        if (GxPathIsUnder(normalizedPath, root)) {
            return true;
        }
    }
    return false;
}
