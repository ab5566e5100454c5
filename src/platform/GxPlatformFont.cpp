#include "platform/GxPlatformFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <mutex>

#include "base/GxString.h"

namespace {

// The usual Windows Japanese faces and the installed family that stands in
// for each; fontconfig alone maps these names to fonts without Japanese.
struct FaceAlias {
    std::u16string_view windowsName;
    const char* family;
};

// Each Windows name appears once, so the loop in Resolve replaces the family at most once.
constexpr FaceAlias kFaceAliases[] = {
    {u"ＭＳ ゴシック", "IPAGothic"},   {u"MS Gothic", "IPAGothic"},   {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"MS PGothic", "IPAPGothic"},     {u"MS UI Gothic", "IPAPGothic"}, {u"ＭＳ 明朝", "IPAMincho"},
    {u"MS Mincho", "IPAMincho"},       {u"ＭＳ Ｐ明朝", "IPAPMincho"}, {u"MS PMincho", "IPAPMincho"},
    {u"メイリオ", "IPAPGothic"},       {u"Meiryo", "IPAPGothic"},     {u"游ゴシック", "IPAPGothic"},
    {u"Yu Gothic", "IPAPGothic"},      {u"游明朝", "IPAPMincho"},     {u"Yu Mincho", "IPAPMincho"},
};

constexpr const char* kDefaultJapaneseFamily = "IPAGothic";

bool HasJapaneseGlyphs(FcPattern* font)
{
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
        return false;
    }
    // A font must cover both probe characters; a font that lacks either one counts as having no
    // Japanese glyphs.
    return FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x6F22);
}

// Asks fontconfig for `family` in Japanese; empty when the best match has no
// Japanese glyphs or is not that family.
GxFontResolution Match(const std::string& family, bool requireFamily)
{
    GxFontResolution result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    // The config and default substitutions must fill in the pattern before FcFontMatch, as
    // fontconfig's matching expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult matchResult = FcResultNoMatch;
    // FcFontMatch returns its best match even when that match is another family, which is why the
    // family is checked below.
    FcPattern* font = FcFontMatch(nullptr, pattern, &matchResult);
    FcPatternDestroy(pattern);
    if (!font) {
        return result;
    }
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    // The face index stays 0 when the match carries none.
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetString(font, FC_FAMILY, 0, &matchedFamily);
    // matchedFamily can be null, and a null family never counts as a match.
    const bool familyMatches = matchedFamily && FcStrCmpIgnoreCase(matchedFamily, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && HasJapaneseGlyphs(font) &&
        (familyMatches || !requireFamily)) {
        result.file = reinterpret_cast<const char*>(file);
        result.faceIndex = index;
        // When the match has no family string, its file path serves as the family name.
        result.family = GxUtf8ToUtf16(reinterpret_cast<const char*>(matchedFamily ? matchedFamily : file));
    }
    FcPatternDestroy(font);
    return result;
}

GxFontResolution Resolve(std::u16string_view faceName)
{
    std::string family = GxUtf16ToUtf8(faceName);
    for (const FaceAlias& alias : kFaceAliases) {
        if (alias.windowsName == faceName) {
            family = alias.family;
        }
    }
    // The strict match succeeds only for the named family itself. For "Arial", for example, the
    // best Japanese match is some other family, so the result is empty and the fallback runs;
    // fellBack is set even when that fallback is empty too.
    GxFontResolution result = Match(family, true);
    if (result.file.empty()) {
        result = Match(kDefaultJapaneseFamily, false);
        result.fellBack = true;
    }
    return result;
}

// Lives until the process ends: faces cached in other static objects are
// closed during static destruction, which must find the library still there.
FT_Library Library()
{
    // Function-local static initialization runs once, even across threads. It yields null when
    // FreeType fails to start, and Open then refuses every face.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return library;
}

}  // namespace

const GxFontResolution& GxPlatformResolveFontFace(std::u16string_view faceName)
{
    static std::mutex mutex;
    // std::less<> lets find take the string_view without building a string. Entries are never
    // erased and map nodes never move, so the references handed out stay valid.
    static std::map<std::u16string, GxFontResolution, std::less<>> resolved;
    std::lock_guard lock(mutex);
    auto it = resolved.find(faceName);
    if (it == resolved.end()) {
        it = resolved.emplace(std::u16string(faceName), Resolve(faceName)).first;
    }
    return it->second;
}

struct GxPlatformFontFace::Impl {
    FT_Face face = nullptr;
    ~Impl()
    {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

GxPlatformFontFace::GxPlatformFontFace() : m_Impl(std::make_unique<Impl>()) {}
GxPlatformFontFace::~GxPlatformFontFace() = default;

bool GxPlatformFontFace::IsOpen() const
{
    return m_Impl->face != nullptr;
}

bool GxPlatformFontFace::Open(const GxFontResolution& resolution, int cellHeight)
{
    // Replacing Impl destroys the previous one, which closes any face that was open, before a new
    // one is tried.
    m_Impl = std::make_unique<Impl>();
    m_Ascent = m_Descent = 0;
    if (resolution.file.empty() || cellHeight <= 0 || !Library() ||
        FT_New_Face(Library(), resolution.file.c_str(), resolution.faceIndex, &m_Impl->face) != 0) {
        // The face is cleared after a failure so that IsOpen reports false and the destructor
        // frees nothing.
        m_Impl->face = nullptr;
        return false;
    }
    FT_Face face = m_Impl->face;
    // Windows sizes a font by its cell, ascent plus descent. The Windows
    // Japanese gothic has ascent + descent = em; the substitute faces keep that
    // relation in their typographic metrics, while their Windows metrics add a
    // line gap, so the typographic ones give the glyph sizes games were laid
    // out with.
    double ascentUnits = face->ascender;
    double descentUnits = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        ascentUnits + descentUnits <= 0 && os2 && os2->usWinAscent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    const double cellUnits = ascentUnits + descentUnits > 0 ? ascentUnits + descentUnits : face->units_per_EM;
    // Example with units_per_EM 1000, ascender 880, descender -120 and cellHeight 16: cellUnits is
    // 1000, emPixels is 16, the ascent is lround(14.08) = 14 and the descent is 2. With ascent
    // plus descent at 1160 units instead, emPixels is 16 * 1000 / 1160 ≈ 13.79.
    const double emPixels = cellHeight * face->units_per_EM / cellUnits;
    // At 72 dpi a point equals a pixel. The size is given in 26.6 fixed point, so 13.79 px becomes
    // 883.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72);
    m_Ascent = static_cast<int>(std::lround(cellHeight * ascentUnits / cellUnits));
    // The descent is taken as the remainder, so the cell stays exactly cellHeight after rounding.
    m_Descent = cellHeight - m_Ascent;
    return true;
}

bool GxPlatformFontFace::Render(char32_t code, GxGlyphBitmap& glyph)
{
    // The glyph is reset first, so a failed render leaves an empty glyph.
    glyph = GxGlyphBitmap{};
    FT_Face face = m_Impl->face;
    // FT_LOAD_NO_BITMAP skips embedded bitmap strikes, so every size is rendered from the outline.
    if (!face || FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    // Glyph index 0 is the font's missing-glyph box. FT_Load_Char loads that box for an unmapped
    // character, so the render still succeeds and only this flag tells the two cases apart.
    glyph.missing = FT_Get_Char_Index(face, code) == 0;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.boxWidth = static_cast<int>(bitmap.width);
    glyph.boxHeight = static_cast<int>(bitmap.rows);
    glyph.originX = slot->bitmap_left;
    glyph.originY = slot->bitmap_top;
    // The advance is in 26.6 fixed point, and the shift drops the fraction: 928 (14.5 px) gives
    // 14.
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.levels.resize(static_cast<size_t>(glyph.boxWidth) * glyph.boxHeight);
    for (int row = 0; row < glyph.boxHeight; ++row) {
        // Source rows are stepped by pitch, which can be wider than the bitmap; the levels are
        // stored packed at boxWidth per row.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < glyph.boxWidth; ++column) {
            // Example: 255 gives (16320 + 127) / 255 = 64, and 128 gives (8192 + 127) / 255 = 32.
            glyph.levels[static_cast<size_t>(row) * glyph.boxWidth + column] = GxGrayLevel65(source[column]);
        }
    }
    return true;
}
