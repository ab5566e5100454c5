/*
 * Path helpers over the platform layer: the install and documents folders come back with "\"
 * turned into "/", and joining or closing a path adds "/" only where no separator already ends it.
 */
#include "data/GxPaths.h"

#include "platform/GxPlatformFile.h"

namespace {

bool EndsInSeparator(std::u16string_view a)
{
    return !a.empty() && (a.back() == u'/' || a.back() == u'\\');
}

// Rewrites every backslash, so platform paths take the engine's "/" form.
std::u16string ForwardSlashes(std::u16string text)
{
    for (char16_t& c : text) {
        if (c == u'\\') {
            c = u'/';
        }
    }
    return text;
}

}  // namespace

std::u16string GetInstallFolder()
{
    return EnsureTrailingSlash(ForwardSlashes(GxPlatformGetCurrentDirectory()));
}

std::u16string GetMyDocumentsFolder()
{
    return ForwardSlashes(GxPlatformGetDocumentsDirectory());
}

std::u16string JoinPath(std::u16string_view a, std::u16string_view b)
{
    if (a.empty()) {
        return std::u16string(b);
    }
    std::u16string joined(a);
    if (!EndsInSeparator(a)) {
        joined += u'/';
    }
    joined += b;
    return joined;
}

std::u16string EnsureTrailingSlash(std::u16string_view a)
{
    std::u16string result(a);
    // An empty path stays empty rather than becoming "/".
    if (!a.empty() && !EndsInSeparator(a)) {
        result += u'/';
    }
    return result;
}

bool IsDirectory(std::u16string_view path)
{
    return GxPlatformIsDirectory(path);
}

bool CreateFolder(std::u16string_view path)
{
    return GxPlatformCreateDirectory(path);
}

bool FileExists(std::u16string_view path)
{
    // A file counts as present only if it opens for reading.
    GxNativeFile file;
    return file.OpenRead(path);
}
