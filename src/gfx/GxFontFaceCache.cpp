#include "gfx/GxFontFaceCache.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/GxLog.h"
#include "platform/GxPlatformFont.h"

namespace {

using FaceKey = std::pair<std::u16string, int>;

std::map<FaceKey, std::unique_ptr<GxPlatformFontFace>>& Faces()
{
    static std::map<FaceKey, std::unique_ptr<GxPlatformFontFace>> faces;
    return faces;
}

std::map<std::u16string, bool, std::less<>>& ReportedNames()
{
    static std::map<std::u16string, bool, std::less<>> names;
    return names;
}

const GxFontResolution& ResolveAndReport(std::u16string_view faceName)
{
    const GxFontResolution& resolution = GxPlatformResolveFontFace(faceName);
    if (ReportedNames().emplace(std::u16string(faceName), true).second) {
        DeviceLog(u"フォント \"%s\" → %s (%s)\n", faceName, resolution.family, resolution.file);
        if (resolution.fellBack) {
            WarningLog(u"Warning/フォント \"%s\" が見つからないため %s で代用します\n", faceName, resolution.family);
        }
        if (resolution.file.empty()) {
            ErrorLog(u"Error/日本語フォントが見つかりません (%s)\n", faceName);
        }
    }
    return resolution;
}

}  // namespace

GxPlatformFontFace* GxGetFontFace(std::u16string_view faceName, int cellHeight)
{
    FaceKey key(std::u16string(faceName), cellHeight);
    auto it = Faces().find(key);
    if (it != Faces().end()) {
        return it->second.get();
    }
    auto face = std::make_unique<GxPlatformFontFace>();
    if (!face->Open(ResolveAndReport(faceName), cellHeight)) {
        return nullptr;
    }
    return Faces().emplace(std::move(key), std::move(face)).first->second.get();
}

void GxReleaseFontFaces()
{
    Faces().clear();
}
