/*
 * Creates a uniquely named folder under the system temporary folder and registers it with the file
 * layer as an allowed root. The destructor deletes the folder and everything in it.
 */
#include "GxOvinRunSaveFolder.h"

#include <cstdlib>
#include <filesystem>

#include "base/GxString.h"
#include "data/GxFilePathGuard.h"

namespace fs = std::filesystem;

GxOvinRunSaveFolder::GxOvinRunSaveFolder()
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "ovinrun-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place. If it fails, both paths stay empty, so GetPath reports
    // no folder and the destructor removes nothing.
    if (error || !mkdtemp(pattern.data())) {
        return;
    }
    m_NativePath = pattern;
    m_Path = GxUtf8ToUtf16(pattern) + u"/";
    GxFileAllowRoot(m_Path);
}

GxOvinRunSaveFolder::~GxOvinRunSaveFolder()
{
    if (!m_NativePath.empty()) {
        std::error_code error;
        fs::remove_all(m_NativePath, error);
    }
}
