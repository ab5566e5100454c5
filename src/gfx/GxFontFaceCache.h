// Open font faces by (face name, cell height), made once and kept: opening a
// face for every rasterised character would cost far more than drawing it.
// The first use of a face name reports its resolution in the device log.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/GxObjectNotCopyable.h"

class GxPlatformFontFace;
struct GxFontResolution;

class GxFontFaceCache : GxObjectNotCopyable {
public:
    GxFontFaceCache();
    ~GxFontFaceCache();

    // Null when no Japanese font is installed at all.
    GxPlatformFontFace* Get(std::u16string_view faceName, int cellHeight);
    // Closes every face; a name already reported is not reported again.
    void Clear();

private:
    const GxFontResolution& ResolveAndReport(std::u16string_view faceName);

    std::map<std::pair<std::u16string, int>, std::unique_ptr<GxPlatformFontFace>> m_Faces;
    std::set<std::u16string, std::less<>> m_ReportedNames;
};
