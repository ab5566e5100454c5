#include "support/GxContentSamples.h"

#include <cstdint>

#include "data/GxContentWriterBase.h"

void GxWriteEveryContentType(GxContentWriterBase& w, std::string_view tag)
{
    const uint8_t block[40] = {0, 1, 2, 0xfe, 0xff, 7};
    w.WriteHeader(tag, 7);
    w.WriteBit32("m_Bits", 0x80000001u);
    w.WritePoint4("m_P4", {1, -2, 3, -4});
    w.WritePoint3("m_P3", {5, 6, -7});
    w.WritePoint2("m_P2", {-8, 9});
    w.WriteFRect("m_FRect", {0.5f, 1.25f, -2, 3});
    w.WriteRect("m_Rect", {-1, 2, 300, 400});
    w.WriteMatrix("m_Matrix", kGxSampleMatrix);
    w.WriteFColor("m_Color", {0.25f, 0.5f, 0.75f, 1});
    w.WriteQuat("m_Quat", {0, 0.5f, 0, 1});
    w.WriteVector4("m_V4", {1, 2, 3, 4});
    w.WriteVector3("m_V3", {-1, -2, -3});
    w.WriteVector2("m_V2", {0.125f, 8});
    w.WriteBool("m_Flag", true);
    w.WriteF64("m_F64", -1234.5);
    w.WriteF32("m_F32", 3.75f);
    w.WriteU64("m_U64", UINT64_MAX);
    w.WriteS64("m_S64", INT64_MIN);
    w.WriteU32("m_U32", 4000000000u);
    w.WriteS32("m_S32", -2000000000);
    w.WriteU16("m_U16", 65535);
    w.WriteS16("m_S16", -32768);
    w.WriteU8("m_U8", 255);
    w.WriteS8("m_S8", -128);
    w.ListBegin("m_List", "", 2);
    w.WriteString("m_Wide", u"あい\tう\"\\'\n\r\f");
    w.WriteString("m_Narrow", "\x82\xa0");  // "あ" in CP932
    w.ListEnd();
    w.TreeBegin("m_Tree", "");
    w.TreeStratumBegin();
    w.WriteBinary("m_Block", block, sizeof(block));
    w.TreeStratumEnd();
    w.TreeEnd();
    w.WriteBinary("m_Empty", block, 0);
    w.WriteS32("m_Last", 42);
}
