/*
 * Keeps the window placement as five "key=value" lines, read through the INI reader and written
 * with one atomic platform write; loading fills a scratch value and copies it out only when the
 * size is usable.
 */
#include "data/GxWindowPlacementFile.h"

#include <string>

#include "data/GxINIFile.h"
#include "platform/GxPlatformFile.h"

bool GxLoadWindowPlacement(std::u16string_view path, GxWindowPlacement& placement)
{
    GxINIFile file;
    if (!file.Load(path, true)) {
        return false;
    }
    GxWindowPlacement read;
    read.x = file.GetInt(u"x", 0);
    read.y = file.GetInt(u"y", 0);
    read.width = file.GetInt(u"width", 0);
    read.height = file.GetInt(u"height", 0);
    read.maximized = file.GetBool(u"maximized", false);
    // A missing key reads as 0, so a file without a width or height is refused and the caller's
    // placement stays as it was.
    if (read.width <= 0 || read.height <= 0) {
        return false;
    }
    placement = read;
    return true;
}

bool GxSaveWindowPlacement(std::u16string_view path, const GxWindowPlacement& placement)
{
    const std::string text = "x=" + std::to_string(placement.x) + "\ny=" + std::to_string(placement.y) +
                             "\nwidth=" + std::to_string(placement.width) +
                             "\nheight=" + std::to_string(placement.height) +
                             "\nmaximized=" + std::to_string(placement.maximized ? 1 : 0) + "\n";
    return GxPlatformWriteFileAtomically(path, text.data(), text.size());
}
