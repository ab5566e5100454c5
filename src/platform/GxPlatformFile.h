// The engine's only door to the host file system. Engine paths are UTF-16 with
// "/" or "\" separators; games made on Windows name files in any ASCII case,
// so opening resolves each path component case-insensitively (cached per
// directory, refreshed when the directory changes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/GxObjectNotCopyable.h"

// Windows FILETIME: 100 ns units since 1601-01-01 UTC.
using GxFileTime = uint64_t;

// The native (UTF-8) path of an existing file or folder for `path`, matching
// each component case-insensitively when the exact name does not exist.
std::optional<std::string> GxPlatformResolveExisting(std::u16string_view path);
// The native path to create or replace `path`: existing folders and an
// existing file are matched case-insensitively, missing parts keep their case.
std::string GxPlatformResolveForWrite(std::u16string_view path);
// Forgets the cached folder listings (tests that rename files behind our back).
void GxPlatformForgetFolderListings();

enum class GxOpenRegular { Opened, Missing, NotAFile, Failed };

class GxNativeFile : GxObjectNotCopyable {
public:
    GxNativeFile() = default;
    ~GxNativeFile() { Close(); }

    bool OpenRead(std::u16string_view path);
    // Opens `path` only when it is (or links to) a regular file. A FIFO is
    // opened without waiting for a writer and refused with a folder or a
    // device, so nothing a player's file is replaced with can block a read
    // or feed it endless bytes.
    GxOpenRegular OpenRegularRead(std::u16string_view path);
    bool OpenNativeRead(const std::string& nativePath);
    void Close();
    bool IsOpen() const { return m_Fd >= 0; }
    // Reads up to `count` bytes; fewer only at the end of the file or on error.
    size_t Read(void* destination, size_t count);
    // origin: 0 start, 1 current, 2 end. Returns the new position.
    std::optional<int64_t> Seek(int64_t offset, int origin);
    std::optional<uint64_t> GetSize() const;
    GxFileTime GetFileTime() const;

private:
    int m_Fd = -1;
};

bool GxPlatformIsFile(std::u16string_view path);
bool GxPlatformIsDirectory(std::u16string_view path);
// One level only, like the Windows call it replaces.
bool GxPlatformCreateDirectory(std::u16string_view path);
bool GxPlatformDeleteFile(std::u16string_view path);
bool GxPlatformAppendToFile(std::u16string_view path, const void* data, size_t size, bool* createdNew = nullptr);
// Writes a temporary file of its own beside `path`, syncs it, renames it over
// `path` and syncs the folder, so a crash, a power loss or a full disk leaves
// either the old file or the new one, never a torn one. On false the old file
// is untouched, unless only the final folder sync failed (the new file is in
// place then, but may not survive a power loss). A file that already holds
// exactly these bytes is left as it is (true, nothing written).
bool GxPlatformWriteFileAtomically(std::u16string_view path, const void* data, size_t size);
// Removes the temporaries GxPlatformWriteFileAtomically left in `folder`
// ("NAME.tmpPID-N") when the process that wrote them is gone (killed in
// the middle of a write); those of a living process may still be renamed
// into place and stay. Returns how many were removed.
int GxPlatformRemoveStaleTemporaries(std::u16string_view folder);
// Renames a file, refusing to replace an existing `to`.
bool GxPlatformRenameFile(std::u16string_view from, std::u16string_view to);
std::optional<GxFileTime> GxPlatformGetFileTime(std::u16string_view path);

struct GxPlatformDirEntry {
    std::u16string name;
    bool isDirectory = false;
};
std::optional<std::vector<GxPlatformDirEntry>> GxPlatformListDirectory(std::u16string_view path);

// Current directory with "/" separators and no trailing "/".
std::u16string GxPlatformGetCurrentDirectory();
bool GxPlatformSetCurrentDirectory(std::u16string_view path);
// XDG_DOCUMENTS_DIR from the user-dirs file, else $HOME/Documents; empty when
// there is no home.
std::u16string GxPlatformGetDocumentsDirectory();

GxFileTime GxFileTimeFromUnix(int64_t seconds, int64_t nanoseconds);
