// Name rules shared by the content loaders.
#include "scene/GxNcNames.h"

std::u16string GxNcReplaceExtension(std::u16string_view name, std::u16string_view extension)
{
    // The search includes separators, so a dot in a directory name is never taken for an
    // extension. For example, "img.png" with "gis" becomes "img.gis", while "a.b/c" comes back
    // unchanged.
    const size_t last = name.find_last_of(u".\\/:");
    if (last == std::u16string_view::npos || name[last] != u'.') return std::u16string(name);
    std::u16string result(name.substr(0, last + 1));
    result += extension;
    return result;
}

std::u16string GxNcDirectoryPart(std::u16string_view name)
{
    const size_t last = name.find_last_of(u"\\/:");
    if (last == std::u16string_view::npos) return {};
    return std::u16string(name.substr(0, last + 1));
}
