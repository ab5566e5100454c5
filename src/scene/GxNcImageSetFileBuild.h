// The file side of building an image set: the description and the pictures
// are read from a source folder, and the atlases and the set are written so
// that a failed build leaves the previous set as it was.
#pragma once

#include <string>
#include <string_view>

#include "scene/GxNcImageSetBuild.h"

// Builds the set described by sourceFolder/imageset.txt and writes it to
// `setPath` with its atlases beside it ("<set name>_00.png", ...). Every
// check runs before the first file is written. False with an author-facing
// message.
bool GxNcBuildImageSetFiles(std::u16string_view sourceFolder, std::u16string_view setPath,
                            const GxNcBuildOptions& options, bool textForm, std::string& error);

// The lower-cased file name of `setPath` without folder and extension.
std::u16string GxNcImageSetBaseName(std::u16string_view setPath);
