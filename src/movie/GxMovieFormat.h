// The kinds of movie file the players accept, known by the extension (the
// text after the last dot, ASCII letters in any case). Anything else is
// refused before the file is opened.
#pragma once

#include <string_view>

enum class GxMovieSubtype {
    None,
    Avi,
    Mpeg1System,
    Mpeg1Video,
    Mpeg1VideoCD,
    QuickTime,
    Mpeg1Audio,
    Wave,
    Mp4,
    WebM,
    Matroska,
    Ogg,
};

// None for an extension not in the table.
GxMovieSubtype GxMovieSubtypeForPath(std::u16string_view path);
