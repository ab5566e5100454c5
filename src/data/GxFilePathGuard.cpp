#include "data/GxFilePathGuard.h"

#include <mutex>
#include <vector>

#include "base/GxLog.h"
#include "platform/GxPlatformFile.h"

namespace {

struct AllowedRoots {
    std::mutex mutex;
    std::vector<std::u16string> roots;
};

AllowedRoots& Roots()
{
    static AllowedRoots roots;
    return roots;
}

bool IsUnder(const std::u16string& path, const std::u16string& root)
{
    if (root == u"/") {
        return true;
    }
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == u'/');
}

bool HasDriveOrShare(std::u16string_view path)
{
    return (path.size() >= 2 && path[1] == u':') || path.starts_with(u"//") || path.starts_with(u"\\\\");
}

}  // namespace

bool GxNormalizePath(std::u16string_view path, std::u16string& normalized)
{
    const bool absolute = !path.empty() && (path[0] == u'/' || path[0] == u'\\');
    std::vector<std::u16string_view> parts;
    size_t start = 0;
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
    if (allowed && !normalized.empty() && normalized[0] == u'/') {
        std::u16string current;
        allowed = GxNormalizePath(GxPlatformGetCurrentDirectory(), current) && IsUnder(normalized, current);
        if (!allowed) {
            std::lock_guard lock(Roots().mutex);
            for (const std::u16string& root : Roots().roots) {
                allowed = allowed || IsUnder(normalized, root);
            }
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
    std::lock_guard lock(Roots().mutex);
    Roots().roots.push_back(normalized);
}

void GxFileClearAllowedRoots()
{
    std::lock_guard lock(Roots().mutex);
    Roots().roots.clear();
}
