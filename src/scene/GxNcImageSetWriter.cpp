// The image-set document: atlas records, then each origin image with its
// patterns.
#include "scene/GxNcImageSetWriter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextWriter.h"

namespace {

// Names and order must match what the loader reads. "&=" does not short-circuit, so every field is
// still attempted after a failed one.
bool WriteAtlas(GxContentWriterBase& out, const GxNcCrammedImage& atlas)
{
    bool ok = out.WriteString("m_FileName", std::u16string_view(atlas.m_FileName));
    ok &= out.WriteS32("m_ImageWidth", atlas.m_ImageWidth);
    ok &= out.WriteS32("m_ImageHeight", atlas.m_ImageHeight);
    ok &= out.WriteS32("m_Count", atlas.m_Count);
    ok &= out.WriteU32("m_PreserveFlag", atlas.m_PreserveFlag);
    return ok;
}

bool WritePattern(GxContentWriterBase& out, const GxNcPattern& pattern)
{
    bool ok = out.WriteS32("m_Left", pattern.m_Left);
    ok &= out.WriteS32("m_Top", pattern.m_Top);
    ok &= out.WriteS32("m_Width", pattern.m_Width);
    ok &= out.WriteS32("m_Height", pattern.m_Height);
    ok &= out.WriteS32("m_CrammedImageIndex", pattern.m_CrammedImageIndex);
    ok &= out.WriteS32("m_CrammedOffsetLeft", pattern.m_CrammedOffsetLeft);
    ok &= out.WriteS32("m_CrammedOffsetTop", pattern.m_CrammedOffsetTop);
    ok &= out.WriteS32("m_CrammedLeft", pattern.m_CrammedLeft);
    ok &= out.WriteS32("m_CrammedTop", pattern.m_CrammedTop);
    ok &= out.WriteS32("m_CrammedWidth", pattern.m_CrammedWidth);
    ok &= out.WriteS32("m_CrammedHeight", pattern.m_CrammedHeight);
    ok &= out.WriteF32("m_CenterPosX", pattern.m_CenterPosX);
    ok &= out.WriteF32("m_CenterPosY", pattern.m_CenterPosY);
    ok &= out.WriteFRect("m_CrammedRawUV", pattern.m_CrammedRawUV);
    ok &= out.WriteU32("m_NoCutoffFlag", pattern.m_NoCutoffFlag);
    // Always written as 0.
    ok &= out.WriteU32("m_Selected", 0);
    return ok;
}

bool WriteOrigin(GxContentWriterBase& out, const GxNcOriginImage& origin)
{
    // One count feeds both m_PatternCount and the list length, so the two always agree.
    const auto count = static_cast<uint32_t>(origin.patterns.size());
    bool ok = out.WriteString("m_FileName", std::u16string_view(origin.m_FileName));
    ok &= out.WriteS32("m_PatternCount", static_cast<int32_t>(count));
    ok &= out.WriteS32("m_ImageWidth", origin.m_ImageWidth);
    ok &= out.WriteS32("m_ImageHeight", origin.m_ImageHeight);
    ok &= out.WriteU32("m_PreserveFlag", origin.m_PreserveFlag);
    ok &= out.ListBegin("m_PatternArray", "", count);
    for (const GxNcPattern& pattern : origin.patterns) ok &= WritePattern(out, pattern);
    // ListEnd runs before ok is tested, so the list is closed even when a pattern write failed.
    return out.ListEnd() && ok;
}

}  // namespace

bool GxNcWriteImageSet(GxContentWriterBase& out, bool textForm, bool economy,
                       const std::vector<GxNcCrammedImage>& atlases, const std::vector<GxNcOriginImage>& origins)
{
    // The header tag must match the writer's form: TGIMGSET for text, BGIMGSET for binary, both at
    // version 1.
    bool ok = out.WriteHeader(textForm ? "TGIMGSET" : "BGIMGSET", 1);
    ok &= out.WriteBool("m_EconomyMode", economy);
    ok &= out.ListBegin("m_CrammedImageArray", "", static_cast<uint32_t>(atlases.size()));
    for (const GxNcCrammedImage& atlas : atlases) ok &= WriteAtlas(out, atlas);
    ok &= out.ListEnd();
    ok &= out.ListBegin("m_OriginImageArray", "", static_cast<uint32_t>(origins.size()));
    for (const GxNcOriginImage& origin : origins) ok &= WriteOrigin(out, origin);
    return out.ListEnd() && ok;
}

bool GxNcSerializeImageSet(bool textForm, bool economy, const std::vector<GxNcCrammedImage>& atlases,
                           const std::vector<GxNcOriginImage>& origins, std::string& bytes)
{
    char* data = nullptr;
    size_t size = 0;
    // POSIX memory stream. data and size are settled only after fclose; the buffer is then copied
    // into bytes and freed here.
    FILE* memory = open_memstream(&data, &size);
    if (!memory) return false;
    std::unique_ptr<GxContentWriterBase> out;
    if (textForm) {
        out = std::make_unique<GxContentTextWriter>(memory);
    } else {
        out = std::make_unique<GxContentBinaryWriter>(memory);
    }
    const bool written = GxNcWriteImageSet(*out, textForm, economy, atlases, origins);
    const bool closed = std::fclose(memory) == 0;
    // bytes is left unchanged when no buffer came back. A failed write can still leave a partial
    // document in bytes alongside the false result.
    if (data) bytes.assign(data, size);
    std::free(data);
    return written && closed;
}
