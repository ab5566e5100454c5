// Content names as scripts write them, without extensions: each finder tries
// the name as given, then with each extension its kind may have, and takes the
// first that exists as a loose file or inside a pack.
#pragma once

#include <string>

// ".png", ".dds", ".tga", ".jpg", ".bmp".
bool GxResolvePictureFile(std::u16string& path);
// ".gnc".
bool GxResolveProjectFile(std::u16string& path);
// ".mpg", ".avi".
bool GxResolveMovieFile(std::u16string& path);
