/*
 * Maps engine paths, written with backslashes and in any letter case, onto the case-sensitive
 * native file system, and builds reading, appending, atomic replacement, renaming and listing on
 * top. Most public calls resolve their path first: a path that exists as written is used as is,
 * otherwise each component is matched ignoring ASCII case against cached folder listings. A
 * listing is refilled whenever its folder's modification time changes. Replacing writes go through
 * a uniquely named temporary that is synced and renamed, then the folder is synced. Temporaries
 * left by dead processes can be swept later. Times become 100-nanosecond counts from the FILETIME
 * origin.
 */
#include "platform/GxPlatformFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/GxString.h"

namespace {

// Used by GxFileTimeFromUnix to move the Unix epoch onto the FILETIME origin.
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
// Temporaries of an atomic write are "NAME" + this + "PID-N".
constexpr std::string_view kTemporaryMark = ".tmp";

// Only the separator is rewritten, so save\a.dat becomes save/a.dat and the rest stays as
// GxUtf16ToUtf8 produced it.
std::string ToNative(std::u16string_view path)
{
    std::string native = GxUtf16ToUtf8(path);
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    return native;
}

// Lowers only A to Z and leaves bytes above 0x7F alone, so names that differ only in non-ASCII
// case never match.
std::string FoldAscii(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return out;
}

// Folder listings keyed by native folder path, each valid while the folder's
// modification time is unchanged.
class FolderListingCache {
public:
    // Returns the actual name in `folder` that equals `name` ignoring ASCII case. It gives none
    // when the folder cannot be stat'ed, is not a folder, or has no such name. The time is taken
    // before the refill, so a change during the refill only costs one more refill on the next
    // lookup.
    std::optional<std::string> Find(const std::string& folder, const std::string& name)
    {
        struct stat st {};
        if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            return std::nullopt;
        }
        std::lock_guard lock(m_Mutex);
        // operator[] makes an empty, invalid listing for a folder seen for the first time, and the
        // check below then fills it.
        Listing& listing = m_Listings[folder];
        if (!listing.valid || listing.mtimeSec != st.st_mtim.tv_sec || listing.mtimeNsec != st.st_mtim.tv_nsec) {
            Refill(folder, listing);
            listing.mtimeSec = st.st_mtim.tv_sec;
            listing.mtimeNsec = st.st_mtim.tv_nsec;
        }
        auto it = listing.names.find(FoldAscii(name));
        if (it == listing.names.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    // After this, each folder is read again on its next lookup.
    void Clear()
    {
        std::lock_guard lock(m_Mutex);
        m_Listings.clear();
    }

private:
    struct Listing {
        bool valid = false;
        int64_t mtimeSec = 0;
        int64_t mtimeNsec = 0;
        // Folded name -> actual name; the alphabetically first actual name wins
        // when several differ only in case, so the choice is stable.
        std::map<std::string, std::string> names;
    };

    // A folder that cannot be opened still counts as valid with no names, so its lookups fail
    // until its modification time changes.
    static void Refill(const std::string& folder, Listing& listing)
    {
        listing.names.clear();
        listing.valid = true;
        DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
        if (!dir) {
            return;
        }
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            // Example: with README and Readme both present, the key readme maps to README, because
            // 'E' (0x45) sorts before 'e' (0x65).
            auto [it, inserted] = listing.names.emplace(FoldAscii(name), name);
            if (!inserted && name < it->second) {
                it->second = name;
            }
        }
        closedir(dir);
    }

    std::mutex m_Mutex;
    std::unordered_map<std::string, Listing> m_Listings;
};

// Built on first use and shared by all threads; its own mutex guards the listings.
FolderListingCache& Listings()
{
    static FolderListingCache cache;
    return cache;
}

bool Exists(const std::string& native)
{
    struct stat st {};
    return stat(native.c_str(), &st) == 0;
}

// Walks the components, keeping the exact name where it exists and otherwise
// the case-insensitive match. `keepLastMissing` lets a missing last component
// through unchanged (for files about to be created).
std::optional<std::string> Resolve(std::u16string_view path, bool keepLastMissing)
{
    // The path is first converted once; an empty path resolves to nothing.
    const std::string native = ToNative(path);
    if (native.empty()) {
        return std::nullopt;
    }
    // A path that exists exactly as written needs no listing.
    if (Exists(native)) {
        return native;
    }
    // An absolute path keeps its leading slash; a relative one is resolved from the current
    // folder.
    std::string resolved = native[0] == '/' ? "/" : "";
    size_t pos = resolved.size();
    // Using <= lets the last component, which ends at the string's end, be read. Empty components
    // from doubled or trailing slashes are skipped.
    while (pos <= native.size()) {
        size_t slash = native.find('/', pos);
        if (slash == std::string::npos) {
            slash = native.size();
        }
        const std::string component = native.substr(pos, slash - pos);
        pos = slash + 1;
        if (component.empty()) {
            continue;
        }
        const bool last = slash >= native.size();
        std::string candidate = resolved.empty() || resolved.back() == '/' ? resolved + component : resolved + "/" + component;
        // '.' and '..' are taken literally, and an exact match on disk wins over any
        // case-insensitive one.
        if (component == "." || component == ".." || Exists(candidate)) {
            resolved = std::move(candidate);
            continue;
        }
        // Example: for Save/DATA.bin where only save/data.bin exists, the listing of . turns Save
        // into save. The listing of save then turns DATA.bin into data.bin.
        std::optional<std::string> actual = Listings().Find(resolved.empty() ? "." : resolved, component);
        if (!actual) {
            // Only the last component may be missing, and only for writes. A missing folder
            // earlier in the path fails the whole lookup.
            if (last && keepLastMissing) {
                return candidate;
            }
            return std::nullopt;
        }
        resolved = resolved.empty() || resolved.back() == '/' ? resolved + *actual : resolved + "/" + *actual;
    }
    return resolved;
}

}  // namespace

// Example: 0 seconds and 150 nanoseconds give kSecondsFrom1601To1970 * 10^7 + 1, because
// nanoseconds are cut to whole 100-nanosecond ticks.
GxFileTime GxFileTimeFromUnix(int64_t seconds, int64_t nanoseconds)
{
    return static_cast<GxFileTime>((seconds + kSecondsFrom1601To1970) * 10000000LL + nanoseconds / 100);
}

std::optional<std::string> GxPlatformResolveExisting(std::u16string_view path)
{
    return Resolve(path, false);
}

// Never fails: when the path cannot be resolved, it comes back with only its separators converted,
// and the later open or mkdir reports the error.
std::string GxPlatformResolveForWrite(std::u16string_view path)
{
    std::optional<std::string> resolved = Resolve(path, true);
    return resolved ? *resolved : ToNative(path);
}

// Without this, entries stay until their folder's modification time changes.
void GxPlatformForgetFolderListings()
{
    Listings().Clear();
}

bool GxNativeFile::OpenRead(std::u16string_view path)
{
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    return native && OpenNativeRead(*native);
}

// Any earlier descriptor is closed first, so one object holds at most one file. A folder opens,
// but is then closed and refused.
bool GxNativeFile::OpenNativeRead(const std::string& nativePath)
{
    Close();
    m_Fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_Fd < 0) {
        return false;
    }
    struct stat st {};
    if (fstat(m_Fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        Close();
        return false;
    }
    return true;
}

// O_NONBLOCK keeps the open from waiting on a FIFO or device node. The type check below then
// rejects anything that is not a regular file.
GxOpenRegular GxNativeFile::OpenRegularRead(std::u16string_view path)
{
    Close();
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    if (!native) {
        return GxOpenRegular::Missing;
    }
    m_Fd = open(native->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_Fd < 0) {
        // ENOENT here means the file vanished between resolving and opening.
        return errno == ENOENT ? GxOpenRegular::Missing : GxOpenRegular::Failed;
    }
    struct stat st {};
    if (fstat(m_Fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        return GxOpenRegular::NotAFile;
    }
    // Regular files never block; later reads should wait as usual.
    fcntl(m_Fd, F_SETFL, fcntl(m_Fd, F_GETFL) & ~O_NONBLOCK);
    return GxOpenRegular::Opened;
}

void GxNativeFile::Close()
{
    if (m_Fd >= 0) {
        close(m_Fd);
        m_Fd = -1;
    }
}

// Loops until `count` bytes arrive, the file ends or an error occurs, retrying on EINTR. A short
// total is the only sign of the end or an error. It returns 0 when no file is open.
size_t GxNativeFile::Read(void* destination, size_t count)
{
    if (m_Fd < 0) {
        return 0;
    }
    size_t total = 0;
    auto* out = static_cast<char*>(destination);
    while (total < count) {
        const ssize_t n = read(m_Fd, out + total, count - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        total += static_cast<size_t>(n);
    }
    return total;
}

std::optional<int64_t> GxNativeFile::Seek(int64_t offset, int origin)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // Origins 0, 1 and 2 select SEEK_SET, SEEK_CUR and SEEK_END through kWhence; any other value
    // gives none.
    if (m_Fd < 0 || origin < 0 || origin > 2) {
        return std::nullopt;
    }
    const off_t result = lseek(m_Fd, static_cast<off_t>(offset), kWhence[origin]);
    if (result < 0) {
        return std::nullopt;
    }
    return static_cast<int64_t>(result);
}

// The size is read from the open descriptor, so it follows changes made to the file after opening.
std::optional<uint64_t> GxNativeFile::GetSize() const
{
    struct stat st {};
    if (m_Fd < 0 || fstat(m_Fd, &st) != 0) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(st.st_size);
}

// 0 stands for no time when no file is open or fstat fails.
GxFileTime GxNativeFile::GetFileTime() const
{
    struct stat st {};
    if (m_Fd < 0 || fstat(m_Fd, &st) != 0) {
        return 0;
    }
    return GxFileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// stat follows symbolic links, so a link to a regular file counts as a file.
bool GxPlatformIsFile(std::u16string_view path)
{
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    struct stat st {};
    return native && stat(native->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool GxPlatformIsDirectory(std::u16string_view path)
{
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    struct stat st {};
    return native && stat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates one level only, so the parent must already exist. A missing last component keeps the
// caller's case.
bool GxPlatformCreateDirectory(std::u16string_view path)
{
    return mkdir(GxPlatformResolveForWrite(path).c_str(), 0755) == 0;
}

// Only an entry found by the case-insensitive lookup is removed; unlink refuses folders.
bool GxPlatformDeleteFile(std::u16string_view path)
{
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    return native && unlink(native->c_str()) == 0;
}

namespace {

// Retries partial writes and EINTR. A write that returns 0 counts as failure, so the loop cannot
// spin.
bool WriteAll(int fd, const void* data, size_t size)
{
    const auto* in = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, in, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        in += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Each call opens, appends and closes, and O_APPEND puts every write at the current end.
// `createdNew` is true whenever the file is empty right after opening, and that includes an
// existing empty file.
bool GxPlatformAppendToFile(std::u16string_view path, const void* data, size_t size, bool* createdNew)
{
    const std::string native = GxPlatformResolveForWrite(path);
    const int fd = open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    if (createdNew) {
        struct stat st {};
        *createdNew = fstat(fd, &st) == 0 && st.st_size == 0;
    }
    const bool ok = WriteAll(fd, data, size);
    // The file is closed even when writing failed, and a failing close also makes the call fail.
    return close(fd) == 0 && ok;
}

namespace {

// Example: a/b gives a, /b gives /, and b gives the current folder.
std::string FolderOf(const std::string& native)
{
    const size_t slash = native.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : native.substr(0, slash);
}

// A temporary file beside `native` that no other writer uses: the process id
// keeps two processes apart, the counter two threads (or two files with the
// same name) of one process, and O_EXCL a stale file left by a crash.
int CreateTemporaryBeside(const std::string& native, std::string& temporary)
{
    // Shared by all threads; the atomic increment gives every attempt its own suffix.
    static std::atomic<uint32_t> counter{0};
    // Example: save.dat in process 4321 tries save.dat.tmp4321-0, then the next counter value if
    // that name exists. Any other error returns at once, and 100 collisions give -1.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = native + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The rename lives in the folder's own data: without this a power loss may
// bring back the old name (or neither) even though the file was synced.
// File systems that cannot sync a folder say EINVAL; they have nothing to lose.
bool SyncFolder(const std::string& folder)
{
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return synced;
}

// True when `native` is a regular file holding exactly these bytes. Only a
// file of the same size is read, so a changed file costs one stat.
bool HoldsExactly(const std::string& native, const void* data, size_t size)
{
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == size;
    // A size mismatch allocates nothing and skips reading. A failed or short read ends the
    // comparison as different.
    std::vector<char> held(same ? size : 0);
    size_t got = 0;
    while (same && got < size) {
        const ssize_t n = read(fd, held.data() + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        same = n > 0;
        got += same ? static_cast<size_t>(n) : 0;
    }
    close(fd);
    return same && std::memcmp(held.data(), data, size) == 0;
}

}  // namespace

// The temporary is written, synced and closed, then renamed over the target, so readers see either
// the old file or the whole new one. On any failure before the rename, the temporary is removed
// and the target is left as it was. A failed folder sync after the rename returns false even
// though the new data is already in place.
bool GxPlatformWriteFileAtomically(std::u16string_view path, const void* data, size_t size)
{
    const std::string native = GxPlatformResolveForWrite(path);
    // The settings and permanent data are written at every shutdown, mostly
    // unchanged: replacing a file with its own bytes would only wait for two
    // syncs.
    if (HoldsExactly(native, data, size)) {
        return true;
    }
    std::string temporary;
    const int fd = CreateTemporaryBeside(native, temporary);
    if (fd < 0) {
        return false;
    }
    // The data is synced before the rename, so the new name can never point at bytes that were not
    // yet written.
    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temporary.c_str(), native.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(FolderOf(native));
}

namespace {

// The writing process of a temporary named by CreateTemporaryBeside; none
// when the name is not of that form.
std::optional<pid_t> WriterOfTemporary(const std::string& name)
{
    // Example: save.dat.tmp4321-7 leaves 4321-7 and gives writer 4321. The last .tmp is used, and
    // a name that starts with it is refused.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) {
        return std::nullopt;
    }
    const std::string rest = name.substr(mark + kTemporaryMark.size());
    const size_t dash = rest.find('-');
    const auto allDigits = [](std::string_view text) {
        // Limiting the digits keeps each number small enough to convert and range-check.
        return !text.empty() && text.size() <= 10 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    const long pid = std::stol(rest.substr(0, dash));
    return pid > 0 && pid <= INT32_MAX ? std::optional<pid_t>(static_cast<pid_t>(pid)) : std::nullopt;
}

// Signal 0 sends nothing and only checks the process. Only ESRCH counts as gone, so EPERM, meaning
// the process lives but belongs to another user, keeps the file.
bool IsProcessGone(pid_t pid)
{
    return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

// Removes regular files named like temporaries whose writer is not this process and no longer
// exists, and returns how many were removed. A folder that cannot be resolved or opened gives 0.
// If a process id has been reused, a stale file is only kept, never a live writer's file removed.
int GxPlatformRemoveStaleTemporaries(std::u16string_view folder)
{
    std::optional<std::string> native = GxPlatformResolveExisting(folder);
    DIR* dir = native ? opendir(native->c_str()) : nullptr;
    if (!dir) {
        return 0;
    }
    int removed = 0;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<pid_t> writer = WriterOfTemporary(name);
        struct stat st {};
        const std::string path = *native + "/" + name;
        // lstat does not follow links, so symbolic links and folders with matching names are left
        // alone.
        if (writer && *writer != getpid() && IsProcessGone(*writer) && lstat(path.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    closedir(dir);
    return removed;
}

// Renames without replacing an existing target. RENAME_NOREPLACE makes the check and the rename
// one step.
bool GxPlatformRenameFile(std::u16string_view from, std::u16string_view to)
{
    std::optional<std::string> source = GxPlatformResolveExisting(from);
    if (!source) {
        return false;
    }
    const std::string target = GxPlatformResolveForWrite(to);
    if (renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return SyncFolder(FolderOf(target));
    }
    // Some file systems cannot refuse a replacement themselves.
    if (errno != EINVAL || Exists(target) || rename(source->c_str(), target.c_str()) != 0) {
        // Where EINVAL is returned, a separate existence check is made before a plain rename.
        return false;
    }
    return SyncFolder(FolderOf(target));
}

// None when the path cannot be resolved or stat fails; stat follows links.
std::optional<GxFileTime> GxPlatformGetFileTime(std::u16string_view path)
{
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    struct stat st {};
    if (!native || stat(native->c_str(), &st) != 0) {
        return std::nullopt;
    }
    return GxFileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

// Names come in readdir order, without . and ... isDir follows links and is false when stat fails.
// Gives none when the folder cannot be resolved or opened.
std::optional<std::vector<GxPlatformDirEntry>> GxPlatformListDirectory(std::u16string_view path)
{
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    DIR* dir = native ? opendir(native->c_str()) : nullptr;
    if (!dir) {
        return std::nullopt;
    }
    std::vector<GxPlatformDirEntry> entries;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat st {};
        const bool isDir = stat((*native + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({GxUtf8ToUtf16(name), isDir});
    }
    closedir(dir);
    return entries;
}

std::u16string GxPlatformGetCurrentDirectory()
{
    std::string buffer(4096, '\0');
    // Starts with 4096 bytes and doubles the buffer while getcwd reports ERANGE. Any other error
    // gives an empty string.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) {
            return u"";
        }
        buffer.resize(buffer.size() * 2);
    }
    // getcwd writes a terminated string, so the buffer is cut at the first zero.
    buffer.resize(buffer.find('\0'));
    return GxUtf8ToUtf16(buffer);
}

bool GxPlatformSetCurrentDirectory(std::u16string_view path)
{
    std::optional<std::string> native = GxPlatformResolveExisting(path);
    return native && chdir(native->c_str()) == 0;
}

namespace {

// Reads XDG_DOCUMENTS_DIR="$HOME/..." from the user-dirs file, as xdg-user-dir does.
std::optional<std::string> ReadXdgDocumentsDir(const std::string& home)
{
    // Uses XDG_CONFIG_HOME when it is set and not empty, otherwise .config under home.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string config = configHome && *configHome ? configHome : home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    // The first XDG_DOCUMENTS_DIR line decides, even when its value is unusable. Leading blanks
    // are allowed, and a missing file just ends the loop.
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        const size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) {
            continue;
        }
        std::string value = line.substr(at + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // Only a leading $HOME is expanded. Example: $HOME/Docs with home /home/u gives
        // /home/u/Docs.
        if (value.starts_with("$HOME")) {
            value = home + value.substr(5);
        }
        // An empty or relative value is refused, so the caller falls back to Documents under home.
        if (value.empty() || value[0] != '/') {
            return std::nullopt;
        }
        // Trailing slashes are dropped, but a lone / stays.
        while (value.size() > 1 && value.back() == '/') {
            value.pop_back();
        }
        return value;
    }
    return std::nullopt;
}

}  // namespace

// Empty when HOME is unset or empty. Otherwise it gives the configured documents folder, or
// Documents under home. Neither folder is checked to exist.
std::u16string GxPlatformGetDocumentsDirectory()
{
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        return u"";
    }
    std::string homeDir = home;
    // Stripping trailing slashes keeps home plus /Documents from doubling a slash.
    while (homeDir.size() > 1 && homeDir.back() == '/') {
        homeDir.pop_back();
    }
    std::optional<std::string> documents = ReadXdgDocumentsDir(homeDir);
    return GxUtf8ToUtf16(documents ? *documents : homeDir + "/Documents");
}
