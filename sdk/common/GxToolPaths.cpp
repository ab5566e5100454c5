/*
 * Resolves command-line paths for the engine's file layer and explains unusable inputs. The
 * problem checks run before any read, so a missing item, a wrong kind and an unreadable one each
 * get their own message.
 */
#include "GxToolPaths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/GxString.h"
#include "data/GxFilePathGuard.h"
#include "platform/GxPlatformFile.h"

namespace fs = std::filesystem;

namespace {

std::string InputProblem(const std::string& path, bool folder)
{
    // With no existing native path, the status stays default, which reports as missing.
    const std::optional<std::string> native = GxPlatformResolveExisting(GxUtf8ToUtf16(path));
    std::error_code error;
    const fs::file_status status = native ? fs::status(*native, error) : fs::file_status();
    if (!fs::exists(status)) {
        return path + (folder ? ": no such folder" : ": no such file");
    }
    // Catches both mismatches: a file where a folder is wanted, and the reverse.
    if (fs::is_directory(status) != folder) {
        return path + (folder ? ": is a file, not a folder" : ": is a folder, not a file");
    }
    // A folder needs execute permission as well as read to be listed and entered, and errno
    // explains a refusal.
    if (access(native->c_str(), folder ? R_OK | X_OK : R_OK) != 0) {
        return path + ": cannot be read (" + std::strerror(errno) + ")";
    }
    return {};
}

}  // namespace

std::u16string GxToolFileLayerPath(const std::string& path)
{
    const std::u16string given = GxUtf8ToUtf16(path);
    std::u16string normalized;
    // A path that normalizes to a relative one is handed over unchanged. Anything else becomes
    // absolute.
    if (GxNormalizePath(given, normalized) && !normalized.starts_with(u'/')) {
        return given;
    }
    const fs::path absolute = fs::absolute(path).lexically_normal();
    // The parent folder becomes an allowed root so the file layer will open a path outside the
    // current folder.
    GxFileAllowRoot(GxUtf8ToUtf16(absolute.parent_path().string()));
    return GxUtf8ToUtf16(absolute.string());
}

std::string GxToolFileProblem(const std::string& path)
{
    return InputProblem(path, false);
}

std::string GxToolFolderProblem(const std::string& path)
{
    return InputProblem(path, true);
}

bool GxToolReadFile(const std::string& path, std::string& bytes, std::string& problem)
{
    // The specific problem comes first. A later open, size or short-read failure gets only the
    // generic "cannot be read".
    problem = GxToolFileProblem(path);
    if (!problem.empty()) {
        return false;
    }
    GxNativeFile file;
    const std::optional<uint64_t> size = file.OpenRead(GxUtf8ToUtf16(path)) ? file.GetSize() : std::nullopt;
    if (size) {
        bytes.resize(*size);
        if (file.Read(bytes.data(), bytes.size()) == bytes.size()) {
            return true;
        }
    }
    problem = path + ": cannot be read";
    return false;
}
