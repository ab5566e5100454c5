// Open font faces by (face name, cell height), made once and kept: opening a
// face for every rasterised character would cost far more than drawing it.
// The first use of a face name reports its resolution in the device log.
#pragma once

#include <string_view>

class GxPlatformFontFace;

// Null when no Japanese font is installed at all.
GxPlatformFontFace* GxGetFontFace(std::u16string_view faceName, int cellHeight);
void GxReleaseFontFaces();
