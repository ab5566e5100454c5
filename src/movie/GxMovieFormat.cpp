/*
 * Maps a movie path to a subtype by the text from its last dot, folded to lower case and looked up
 * in a fixed table.
 */
#include "movie/GxMovieFormat.h"

#include <string>

#include "base/GxString.h"

namespace {

struct ExtensionSubtype {
    std::u16string_view extension;
    GxMovieSubtype subtype;
};

constexpr ExtensionSubtype kExtensions[] = {
    {u".avi", GxMovieSubtype::Avi},          {u".mpg", GxMovieSubtype::Mpeg1System},
    {u".mpeg", GxMovieSubtype::Mpeg1System}, {u".mpv", GxMovieSubtype::Mpeg1Video},
    {u".dat", GxMovieSubtype::Mpeg1VideoCD}, {u".mov", GxMovieSubtype::QuickTime},
    {u".mpa", GxMovieSubtype::Mpeg1Audio},   {u".wav", GxMovieSubtype::Wave},
    {u".mp4", GxMovieSubtype::Mp4},          {u".webm", GxMovieSubtype::WebM},
    {u".mkv", GxMovieSubtype::Matroska},     {u".ogv", GxMovieSubtype::Ogg},
};

}  // namespace

GxMovieSubtype GxMovieSubtypeForPath(std::u16string_view path)
{
    // The last dot in the whole path is used, so "a.dir/file" yields ".dir/file" and None.
    const size_t dot = path.rfind(u'.');
    if (dot == std::u16string_view::npos) {
        return GxMovieSubtype::None;
    }
    const std::u16string extension = GxFoldAsciiLower(path.substr(dot));
    for (const ExtensionSubtype& entry : kExtensions) {
        // The comparison includes the dot: "Clip.MPG" folds to ".mpg" and gives Mpeg1System.
        if (entry.extension == extension) {
            return entry.subtype;
        }
    }
    return GxMovieSubtype::None;
}
