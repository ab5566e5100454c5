/*
 * Checks that a path named by content stays inside the game folder or inside a folder the file
 * system allows. GxNormalizePath resolves "." and ".." by text alone. GxFileCheckPath refuses
 * drive letters and shares outright, accepts relative paths once they normalize, and tests
 * absolute paths first against the current directory, then against the allowed roots.
 */
#include "data/GxFilePathGuard.h"

#include <vector>

#include "base/GxLog.h"
#include "data/GxFileSystem.h"
#include "platform/GxPlatformFile.h"

namespace {

bool HasDriveOrShare(std::u16string_view path)
{
    // A ':' as the second character marks a drive such as "C:", and two leading slashes of either
    // kind mark a network share.
    return (path.size() >= 2 && path[1] == u':') || path.starts_with(u"//") || path.starts_with(u"\\\\");
}

}  // namespace

bool GxPathIsUnder(const std::u16string& path, const std::u16string& root)
{
    if (root == u"/") {
        return true;
    }
    // The character after the prefix must be a separator, so "/game" covers "/game/a" but not
    // "/gamefoo".
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == u'/');
}

bool GxNormalizePath(std::u16string_view path, std::u16string& normalized)
{
    const bool absolute = !path.empty() && (path[0] == u'/' || path[0] == u'\\');
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    // Using <= lets the last part, whether it follows the final separator or there is no separator
    // at all, go through the same loop.
    while (start <= path.size()) {
        size_t end = path.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        const std::u16string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == u".") {
            continue;
        }
        if (part == u"..") {
            // A ".." with nothing left to remove, as in "../x" or "a/../..", would leave the
            // starting folder.
            if (parts.empty()) {
                return false;
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    normalized.clear();
    if (absolute) {
        normalized.push_back(u'/');
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            normalized += u'/';
        }
        normalized += parts[i];
    }
    return true;
}

bool GxFileCheckPath(std::u16string_view path)
{
    std::u16string normalized;
    bool allowed = !HasDriveOrShare(path) && GxNormalizePath(path, normalized);
    // A relative path that normalized cleanly cannot climb out, so only absolute paths need a root
    // check.
    if (allowed && !normalized.empty() && normalized[0] == u'/') {
        std::u16string current;
        allowed = GxNormalizePath(GxPlatformGetCurrentDirectory(), current) && GxPathIsUnder(normalized, current);
        if (!allowed) {
            GxFileSystem* files = GxFileSystem::Current();
            allowed = files && files->IsUnderAllowedRoot(normalized);
        }
    }
    if (!allowed) {
        ErrorLog(u"Error/GxFile ゲームフォルダの外を指すパスを拒否しました (%s)\n", path);
    }
    return allowed;
}

void GxFileAllowRoot(std::u16string_view absoluteFolder)
{
    std::u16string normalized;
    if (!GxNormalizePath(absoluteFolder, normalized) || normalized.empty() || normalized[0] != u'/') {
        return;
    }
    if (GxFileSystem* files = GxFileSystem::Current()) {
        files->AllowRoot(normalized);
    }
}
