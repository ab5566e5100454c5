// Image set records: reading them from a content document and tying each
// pattern to its atlas.
#include "scene/GxNcCrammedImageSet.h"

#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "gfx/GxTextureFactory.h"
#include "scene/GxNcNames.h"

namespace {

// Smallest binary encodings of one element (5 bytes per 32-bit value), so a
// damaged count cannot size anything beyond what the file holds.
constexpr uint32_t kMinCrammedImageBytes = 20;
constexpr uint32_t kMinOriginImageBytes = 20;
constexpr uint32_t kMinPatternBytes = 64;

// Opens the named list, then has the reader check the stored count against minBytes per element. A
// false from either step stops the caller before any vector is sized from that count.
bool BeginList(GxContentReaderBase& reader, std::string_view name, uint32_t minBytes, uint32_t& count)
{
    return reader.ListBegin(name, count) && reader.CheckCount(count, minBytes);
}

void ReadCrammedImage(GxContentReaderBase& reader, GxNcCrammedImage& image)
{
    image.m_FileName = reader.ReadWideString("m_FileName");
    image.m_ImageWidth = reader.ReadS32("m_ImageWidth");
    image.m_ImageHeight = reader.ReadS32("m_ImageHeight");
    image.m_Count = reader.ReadS32("m_Count");
    image.m_PreserveFlag = reader.ReadU32("m_PreserveFlag");
}

// The 32-bit integer fields of a pattern, in file order.
struct PatternIntField {
    const char* name;
    // A pointer to member, so the single loop in ReadPattern can fill each of the eleven integer
    // fields through one table.
    int32_t GxNcPattern::*member;
};
constexpr PatternIntField kPatternIntFields[] = {
    {"m_Left", &GxNcPattern::m_Left},
    {"m_Top", &GxNcPattern::m_Top},
    {"m_Width", &GxNcPattern::m_Width},
    {"m_Height", &GxNcPattern::m_Height},
    {"m_CrammedImageIndex", &GxNcPattern::m_CrammedImageIndex},
    {"m_CrammedOffsetLeft", &GxNcPattern::m_CrammedOffsetLeft},
    {"m_CrammedOffsetTop", &GxNcPattern::m_CrammedOffsetTop},
    {"m_CrammedLeft", &GxNcPattern::m_CrammedLeft},
    {"m_CrammedTop", &GxNcPattern::m_CrammedTop},
    {"m_CrammedWidth", &GxNcPattern::m_CrammedWidth},
    {"m_CrammedHeight", &GxNcPattern::m_CrammedHeight},
};

void ReadPattern(GxContentReaderBase& reader, GxNcPattern& pattern)
{
    // Each entry writes its own member, so this table's order is the order in which the values are
    // read.
    for (const PatternIntField& field : kPatternIntFields) pattern.*field.member = reader.ReadS32(field.name);
    pattern.m_CenterPosX = reader.ReadF32("m_CenterPosX");
    pattern.m_CenterPosY = reader.ReadF32("m_CenterPosY");
    // Sets from older tools carry no texture-coordinate rectangle.
    if (reader.PeekValueType() == VALTYPE_GxFRect) pattern.m_CrammedRawUV = reader.ReadFRect("m_CrammedRawUV");
    pattern.m_NoCutoffFlag = reader.ReadU32("m_NoCutoffFlag");
    // The stored selection flag is read to step past it and then dropped; GxNcPattern has no field
    // for it.
    reader.ReadU32("m_Selected");
}

bool ReadOriginImage(GxContentReaderBase& reader, GxNcOriginImage& image)
{
    image.m_FileName = reader.ReadWideString("m_FileName");
    // The stored pattern count is read and discarded; the list header's count sizes the patterns
    // instead.
    reader.ReadS32("m_PatternCount");
    image.m_ImageWidth = reader.ReadS32("m_ImageWidth");
    image.m_ImageHeight = reader.ReadS32("m_ImageHeight");
    image.m_PreserveFlag = reader.ReadU32("m_PreserveFlag");
    uint32_t count = 0;
    if (!BeginList(reader, "m_PatternArray", kMinPatternBytes, count)) return false;
    // Fresh patterns keep their defaults. A file without the texture-coordinate rectangle leaves
    // m_CrammedRawUV default-constructed, and atlas stays null until ResolveAtlases runs.
    image.patterns.resize(count);
    for (GxNcPattern& pattern : image.patterns) ReadPattern(reader, pattern);
    return reader.ListEnd();
}

bool IsInside(int64_t start, int64_t size, int64_t limit)
{
    // Sums in 64 bits so start + size cannot overflow. Start 100 with size 28 fits a limit of 128;
    // size 29 does not.
    return start >= 0 && size >= 0 && start + size <= limit;
}

// Negative sizes and packed rectangles reaching out of the atlas would read
// texels that belong to other patterns or to nothing at all.
bool PatternFitsAtlas(const GxNcPattern& pattern, const GxNcCrammedImage& atlas)
{
    // The source size is only checked for sign, while the packed rectangle must lie wholly inside
    // the atlas. Left 200 and width 60 on a 256-wide atlas fails.
    return pattern.m_Width >= 0 && pattern.m_Height >= 0 &&
           IsInside(pattern.m_CrammedLeft, pattern.m_CrammedWidth, atlas.m_ImageWidth) &&
           IsInside(pattern.m_CrammedTop, pattern.m_CrammedHeight, atlas.m_ImageHeight);
}

}  // namespace

// The directory part of the key becomes m_Folder, which the factory passes to LoadAttachedTexture
// as the place to load atlases from.
GxNcCrammedImageSet::GxNcCrammedImageSet(std::u16string_view path, std::u16string_view key)
    : m_FilePath(path), m_Folder(GxNcDirectoryPart(key))
{
    // The constructor takes the first reference, so the caller of the first request already holds
    // one.
    AddRef();
}

GxNcCrammedImageSet::~GxNcCrammedImageSet()
{
    ReleaseAll();
    DestroyRecords();
}

void GxNcCrammedImageSet::Release()
{
    GxObjectRefCountNotAutoDelete::Release();
    // The base class never deletes at zero. Only a release that reaches zero clears the paths and
    // records, leaving an empty object for its owner to delete.
    if (GetRefCount() > 0) return;
    m_FilePath.clear();
    m_Folder.clear();
    DestroyRecords();
}

void GxNcCrammedImageSet::DestroyRecords()
{
    // Without a graphics system no texture was made, or its factory has
    // already destroyed them all.
    if (GxTextureFactory* textures = GxGetTextureFactory()) {
        for (GxNcOriginImage& image : m_OriginImages) {
            if (image.wholeImageTexture) textures->Release(image.wholeImageTexture);
        }
        for (GxNcCrammedImage& image : m_CrammedImages) {
            if (image.texture) textures->Release(image.texture);
        }
    }
    // Both vectors are emptied even without a texture factory, so a second call finds nothing left
    // to release.
    m_OriginImages.clear();
    m_CrammedImages.clear();
}

// Reads the economy flag, then the atlas list, then the origin list with its nested pattern lists.
// The first failure returns with the vectors partly filled.
bool GxNcCrammedImageSet::Read(GxContentReaderBase& reader)
{
    m_EconomyMode = reader.ReadBool("m_EconomyMode");
    uint32_t count = 0;
    if (!BeginList(reader, "m_CrammedImageArray", kMinCrammedImageBytes, count)) return false;
    // Sized only after the count passed CheckCount.
    m_CrammedImages.resize(count);
    for (GxNcCrammedImage& image : m_CrammedImages) ReadCrammedImage(reader, image);
    if (!reader.ListEnd()) return false;
    if (!BeginList(reader, "m_OriginImageArray", kMinOriginImageBytes, count)) return false;
    m_OriginImages.resize(count);
    for (GxNcOriginImage& image : m_OriginImages) {
        if (!ReadOriginImage(reader, image)) return false;
    }
    return reader.ListEnd();
}

void GxNcCrammedImageSet::ResolveAtlases()
{
    // Signed 64-bit, so comparing against the stored index needs no sign conversion and a negative
    // index fails the first test.
    const auto atlasCount = static_cast<int64_t>(m_CrammedImages.size());
    for (GxNcOriginImage& image : m_OriginImages) {
        for (size_t i = 0; i < image.patterns.size(); ++i) {
            GxNcPattern& pattern = image.patterns[i];
            const int32_t index = pattern.m_CrammedImageIndex;
            // With 3 atlases, an index of 3 or -1 only logs a warning, and the pattern keeps a
            // null atlas.
            if (index < 0 || index >= atlasCount) {
                WarningLog(u"画像が存在しません Pattern:%d Image:%s CrammedImageIndex:%d\n", static_cast<int>(i),
                           image.m_FileName, index);
                continue;
            }
            if (!PatternFitsAtlas(pattern, m_CrammedImages[index])) {
                ErrorLog(u"GetCrammedImageSet:Bad Pattern Rect Pattern:%d Image:%s\n", static_cast<int>(i),
                         image.m_FileName);
                continue;
            }
            // Points into m_CrammedImages. Any later resize of that vector would leave every
            // resolved pattern pointing at freed memory.
            pattern.atlas = &m_CrammedImages[index];
        }
    }
}

const GxNcOriginImage* FindOriginImage(const GxNcCrammedImageSet* set, std::u16string_view fileName)
{
    if (!set) return nullptr;
    for (const GxNcOriginImage& image : set->GetOriginImages()) {
        // A linear scan with exact, case-sensitive comparison, so the first match wins when names
        // repeat.
        if (image.m_FileName == fileName) return &image;
    }
    return nullptr;
}
