/*
 * Keeps one opened platform face per (face name, cell height), opening it on first request. A face
 * that fails to open is not stored, so the next request tries again. Each face name's resolution
 * is logged only the first time, and Clear does not reset that.
 */
#include "gfx/GxFontFaceCache.h"

#include "base/GxLog.h"
#include "platform/GxPlatformFont.h"

GxFontFaceCache::GxFontFaceCache() = default;
GxFontFaceCache::~GxFontFaceCache() = default;

const GxFontResolution& GxFontFaceCache::ResolveAndReport(std::u16string_view faceName)
{
    const GxFontResolution& resolution = GxPlatformResolveFontFace(faceName);
    // emplace reports false for a name already logged.
    if (m_ReportedNames.emplace(faceName).second) {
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

GxPlatformFontFace* GxFontFaceCache::Get(std::u16string_view faceName, int cellHeight)
{
    std::pair<std::u16string, int> key(std::u16string(faceName), cellHeight);
    auto it = m_Faces.find(key);
    if (it != m_Faces.end()) {
        return it->second.get();
    }
    auto face = std::make_unique<GxPlatformFontFace>();
    if (!face->Open(ResolveAndReport(faceName), cellHeight)) {
        return nullptr;
    }
    return m_Faces.emplace(std::move(key), std::move(face)).first->second.get();
}

void GxFontFaceCache::Clear()
{
    m_Faces.clear();
}
