/*
 * Finds the file a script name refers to: the name itself is tried first, then the name with each
 * extension of its kind in the listed order, and `path` is rewritten only on a match.
 */
#include "data/GxContentFileResolve.h"

#include <initializer_list>
#include <string_view>

#include "data/GxFile.h"

namespace {

// `path` unchanged when it exists or when no extension makes it exist.
bool ResolveWith(std::u16string& path, std::initializer_list<std::u16string_view> extensions)
{
    if (GxFileExists(path) != 0) {
        return true;
    }
    // The order matters: with both "a.png" and "a.dds" present, "a" resolves to "a.png".
    for (const std::u16string_view extension : extensions) {
        std::u16string candidate = path + std::u16string(extension);
        if (GxFileExists(candidate) != 0) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}

} // namespace

bool GxResolvePictureFile(std::u16string& path)
{
    return ResolveWith(path, {u".png", u".dds", u".tga", u".jpg", u".bmp"});
}

bool GxResolveProjectFile(std::u16string& path)
{
    return ResolveWith(path, {u".gnc"});
}

bool GxResolveMovieFile(std::u16string& path)
{
    return ResolveWith(path, {u".mpg", u".avi"});
}
