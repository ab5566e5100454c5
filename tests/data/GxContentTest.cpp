// Content files: both forms, every value type, the byte layouts, the error
// messages and the behaviour on damaged input.
#include <gtest/gtest.h>

#include "data/GxBinBuffer.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentCheck.h"
#include "data/GxContentReaderSelect.h"
#include "data/GxContentTextReader.h"
#include "data/GxContentTextWriter.h"
#include "support/GxContentSamples.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

// Reads back the sample written by GxWriteEveryContentType, in the order it was written, and
// checks every value. The same function runs against both readers, so both forms must give the
// same results. Ending with IsEnd and an error count of zero means any extra, missing or misread
// value fails the test.
void ReadEveryType(GxContentReaderBase& r)
{
    uint32_t version = 0;
    EXPECT_TRUE(r.ReadHeader("TEST", version));
    EXPECT_EQ(version, 7u);
    EXPECT_EQ(r.ReadBit32("m_Bits"), 0x80000001u);
    EXPECT_EQ(r.ReadPoint4("m_P4"), (GxPoint4{1, -2, 3, -4}));
    EXPECT_EQ(r.ReadPoint3("m_P3"), (GxPoint3{5, 6, -7}));
    EXPECT_EQ(r.ReadPoint2("m_P2"), (GxPoint2{-8, 9}));
    EXPECT_EQ(r.ReadFRect("m_FRect"), (GxFRect{0.5f, 1.25f, -2, 3}));
    EXPECT_EQ(r.ReadRect("m_Rect"), (GxRect{-1, 2, 300, 400}));
    EXPECT_EQ(r.ReadMatrix("m_Matrix"), kGxSampleMatrix);
    EXPECT_EQ(r.ReadFColor("m_Color"), (GxFColor{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(r.ReadQuat("m_Quat"), (GxQuat{0, 0.5f, 0, 1}));
    EXPECT_EQ(r.ReadVector4("m_V4"), (GxVector4{1, 2, 3, 4}));
    EXPECT_EQ(r.ReadVector3("m_V3"), (GxVector3{-1, -2, -3}));
    EXPECT_EQ(r.ReadVector2("m_V2"), (GxVector2{0.125f, 8}));
    EXPECT_TRUE(r.ReadBool("m_Flag"));
    EXPECT_EQ(r.ReadF64("m_F64"), -1234.5);
    EXPECT_EQ(r.ReadF32("m_F32"), 3.75f);
    // The integer checks use the extreme value of each width and sign, so any lost width or sign
    // shows up.
    EXPECT_EQ(r.ReadU64("m_U64"), 18446744073709551615ull);
    EXPECT_EQ(r.ReadS64("m_S64"), INT64_MIN);
    EXPECT_EQ(r.ReadU32("m_U32"), 4000000000u);
    EXPECT_EQ(r.ReadS32("m_S32"), -2000000000);
    EXPECT_EQ(r.ReadU16("m_U16"), 65535);
    EXPECT_EQ(r.ReadS16("m_S16"), -32768);
    EXPECT_EQ(r.ReadU8("m_U8"), 255);
    EXPECT_EQ(r.ReadS8("m_S8"), -128);
    uint32_t count = 0;
    EXPECT_TRUE(r.ListBegin("m_List", count));
    EXPECT_EQ(count, 2u);
    // The tab, quote, backslash, newline, carriage return and form feed test the escaping used by
    // the text form.
    EXPECT_EQ(r.ReadWideString("m_Wide"), u"あい\tう\"\\'\n\r\f");
    EXPECT_EQ(r.ReadNarrowString("m_Narrow"), "\x82\xa0");
    EXPECT_TRUE(r.ListEnd());
    EXPECT_TRUE(r.TreeBegin("m_Tree"));
    // PeekValueType reports the type of the next value without consuming it, so TreeStratumBegin
    // still finds it.
    EXPECT_EQ(r.PeekValueType(), VALTYPE_TreeStratumBegin);
    EXPECT_TRUE(r.TreeStratumBegin());
    GxBinBuffer block;
    // The 40-byte block is checked at a few positions, including its last byte.
    EXPECT_TRUE(r.ReadBinary("m_Block", block));
    ASSERT_EQ(block.GetSize(), 40u);
    EXPECT_EQ(block.GetData()[3], 0xfe);
    EXPECT_EQ(block.GetData()[5], 7);
    EXPECT_EQ(block.GetData()[39], 0);
    EXPECT_TRUE(r.TreeStratumEnd());
    EXPECT_TRUE(r.TreeEnd());
    // An empty block still reads successfully and resizes the same buffer from 40 bytes to 0.
    EXPECT_TRUE(r.ReadBinary("m_Empty", block));
    EXPECT_EQ(block.GetSize(), 0u);
    EXPECT_EQ(r.ReadS32("m_Last"), 42);
    EXPECT_TRUE(r.IsEnd());
    EXPECT_EQ(r.GetErrorCount(), 0u);
}

void WriteSample(GxContentWriterBase& w)
{
    GxWriteEveryContentType(w);
}

// Writes through a new writer into a memory file and returns the bytes. The template argument
// chooses the form and the function chooses the content. Lambdas without captures convert to the
// function pointer.
template <typename Writer>
std::string WriteWith(void (*write)(GxContentWriterBase&))
{
    GxMemoryFile file;
    Writer writer(file.Get());
    write(writer);
    return file.Bytes();
}

class GxContentTest : public GxGameFolderTest {};

} // namespace

TEST_F(GxContentTest, EveryTypeRoundTripsInBothForms)
{
    const std::string binary = WriteWith<GxContentBinaryWriter>(WriteSample);
    GxContentBinaryReader binaryReader(binary.data(), binary.size());
    ReadEveryType(binaryReader);

    const std::string text = WriteWith<GxContentTextWriter>(WriteSample);
    GxContentTextReader textReader(text.data(), text.size());
    ReadEveryType(textReader);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(GxContentTest, ByteLayoutOfBothForms)
{
    // The binary form is one type byte, 0x05 (the same code the text form prints as "05"),
    // followed by the four value bytes.
    EXPECT_EQ(WriteWith<GxContentBinaryWriter>([](GxContentWriterBase& w) { w.WriteS32("m_Value", -1); }),
              std::string("\x05\xff\xff\xff\xff", 5));
    EXPECT_EQ(WriteWith<GxContentTextWriter>([](GxContentWriterBase& w) { w.WriteS32("m_Value", -1); }),
              "05\tm_Value\t-1\n");
    // Expected 34 bytes: the tag padded with zeros to 16 bytes, then the version with its most
    // significant byte first (20 bytes so far). Next come type 0x1a, a 4-byte length of 2, the
    // UTF-8 bytes of é and a zero byte (8 bytes). Last come list begin 0x20 with a count of 1,
    // then list end 0x21 (6 bytes). The names "s" and "l" do not appear in the bytes at all.
    EXPECT_EQ(WriteWith<GxContentBinaryWriter>([](GxContentWriterBase& w) {
                  w.WriteHeader("BGD", 0x01020304);
                  w.WriteString("s", u"é");
                  w.ListBegin("l", "", 1);
                  w.ListEnd();
              }),
              std::string("BGD\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\x02\x03\x04"
                          "\x1a\0\0\0\x02\xc3\xa9\0"
                          "\x20\0\0\0\x01\x21",
                          34));
    // Each text line is a two-hex-digit type code, a tab, the name and the values. Floats have six
    // decimals. A string's length counts its escaped form, so "a\tb" gives 4. List and tree lines
    // end in "{" and their end lines are "}".
    EXPECT_EQ(WriteWith<GxContentTextWriter>([](GxContentWriterBase& w) {
                  w.WriteHeader("TGD", 3);
                  w.WriteF32("f", 1.5f);
                  w.WriteVector2("v", {-0.25f, 2});
                  w.WriteString("s", u"a\tb");
                  w.ListBegin("l", "x", 1);
                  w.ListEnd();
                  w.TreeBegin("t", "");
                  w.TreeStratumBegin();
                  w.TreeStratumEnd();
                  w.TreeEnd();
              }),
              "TGD\t3\n09\tf\t1.500000\n0c\tv\t-0.250000\t2.000000\n1a\ts\t4\t\"a\\tb\"\n"
              "20\tl\tx\t1\t{\n21\t}\n22\tt\t\t{\n24\t{\n25\t}\n23\t}\n");
}

// Both writers share one file. The 15-character tags succeed, so the file starts with the binary
// header, and the reader below reads only that header.
TEST_F(GxContentTest, HeaderTagLimitIsFifteenCharacters)
{
    GxMemoryFile file;
    GxContentBinaryWriter binary(file.Get());
    GxContentTextWriter text(file.Get());
    EXPECT_TRUE(binary.WriteHeader("ABCDEFGHIJKLMNO", 1));
    EXPECT_TRUE(text.WriteHeader("ABCDEFGHIJKLMNO", 1));
    EXPECT_FALSE(binary.WriteHeader("ABCDEFGHIJKLMNOP", 1));
    EXPECT_TRUE(m_Log.Contains(u"GxContentBinaryWriter/Header String Too Long(Limit=15 Chars)\n"));
    EXPECT_FALSE(text.WriteHeader("ABCDEFGHIJKLMNOP", 1));
    EXPECT_TRUE(m_Log.Contains(u"GxContentTextWriter/Header String Too Long(Limit=15 Chars)\n"));

    const std::string bytes = file.Bytes();
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    uint32_t version = 0;
    EXPECT_TRUE(reader.ReadHeader("ABCDEFGHIJKLMNO", version));
    EXPECT_EQ(version, 1u);
}

TEST_F(GxContentTest, EscapedStringLineHoldsNoRawTabOrNewline)
{
    const std::string text = WriteWith<GxContentTextWriter>(
        [](GxContentWriterBase& w) { w.WriteString("m_Str", u"a\tb\nc\"d\\e"); });
    EXPECT_EQ(text, "1a\tm_Str\t13\t\"a\\tb\\nc\\\"d\\\\e\"\n");
    // Only the text between the first pair of quotes is used. \v gives a vertical tab and an
    // unknown escape such as \q gives the plain letter. Text with no opening quote gives an empty
    // result.
    EXPECT_EQ(GxContentUnescapeText(u"\"x\\vy\\qz\"tail"), u"x\vyqz");
    EXPECT_EQ(GxContentUnescapeText(u"no quote"), u"");
}

TEST_F(GxContentTest, ByteBlocksTakeThirtyTwoBytesPerLine)
{
    // Each byte is written as two lowercase hex digits. For 33 bytes the output is the length
    // line, one full line and a line holding the one remaining byte, so three newlines. For 0
    // bytes only the length line is written.
    const auto linesOf = [](uint32_t size) {
        const std::string bytes(size, '\x5a');
        GxMemoryFile file;
        GxContentTextWriter writer(file.Get());
        writer.WriteBinary("b", bytes.data(), size);
        return file.Bytes();
    };
    std::string fullLine;
    for (int i = 0; i < 32; ++i) {
        fullLine += "5a";
    }
    EXPECT_EQ(linesOf(64), "1b\tb\t64\n" + fullLine + "\n" + fullLine + "\n");
    const std::string thirtyThree = linesOf(33);
    EXPECT_EQ(std::count(thirtyThree.begin(), thirtyThree.end(), '\n'), 3);
    EXPECT_TRUE(thirtyThree.ends_with("\n5a\n"));
    EXPECT_EQ(linesOf(0), "1b\tb\t0\n");
}

TEST_F(GxContentTest, BinaryVector3AndVector4AreInterchangeable)
{
    const std::string bytes = WriteWith<GxContentBinaryWriter>([](GxContentWriterBase& w) {
        w.WriteVector3("a", {1, 2, 3});
        w.WriteVector4("b", {4, 5, 6, 7});
        w.WriteVector4("c", {8, 9, 10, 11});
        w.WriteS32("d", 12);
    });
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    // Read as a Vector4, a binary Vector3 gives w = 0. A Vector4 read as a Vector3 drops w. FColor
    // reads a Vector4 record. In each case the reader still ends up at the next value, so d reads
    // correctly.
    EXPECT_EQ(reader.ReadVector4("a"), (GxVector4{1, 2, 3, 0}));
    EXPECT_EQ(reader.ReadVector3("b"), (GxVector3{4, 5, 6}));
    EXPECT_EQ(reader.ReadFColor("c"), (GxFColor{8, 9, 10, 11}));
    EXPECT_EQ(reader.ReadS32("d"), 12);
    EXPECT_EQ(reader.GetErrorCount(), 0u);
}

TEST_F(GxContentTest, WrongTypeFailsInBothFormsWithItsMessage)
{
    const auto writeU32 = [](GxContentWriterBase& w) { w.WriteU32("m_Value", 5); };
    const std::string binary = WriteWith<GxContentBinaryWriter>(writeU32);
    GxContentBinaryReader binaryReader(binary.data(), binary.size());
    int32_t value = 99;
    // A failed read leaves the out value at 99 and adds one error.
    EXPECT_FALSE(binaryReader.ReadS32("m_Value", value));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(binaryReader.GetErrorCount(), 1u);
    EXPECT_TRUE(m_Log.Contains(u"GxContentBinaryReader/ValueType Isn't VALTYPE_GxS32\n"));

    const std::string text = WriteWith<GxContentTextWriter>(writeU32);
    GxContentTextReader textReader(text.data(), text.size());
    EXPECT_FALSE(textReader.ReadS32("m_Value", value));
    EXPECT_EQ(textReader.GetErrorCount(), 1u);
    EXPECT_TRUE(m_Log.Contains(u"GxContentTextReader/ValueType Isn't VALTYPE_GxS32 Line=1\n"));
    // The text form accepts only the exact code.
    const std::string vector3 = WriteWith<GxContentTextWriter>([](GxContentWriterBase& w) { w.WriteVector3("v", {}); });
    GxContentTextReader vectorReader(vector3.data(), vector3.size());
    EXPECT_EQ(vectorReader.ReadVector4("v"), GxVector4{});
    EXPECT_EQ(vectorReader.GetErrorCount(), 1u);
}

TEST_F(GxContentTest, TextNamesAreCheckedUnlessSwitchedOff)
{
    const std::string text = "05\tm_Other\t3\n15\tm_Bits\t7\n05\tm_Other\t4\n";
    GxContentTextReader reader(text.data(), text.size());
    // The name on the line is compared with the requested name. A mismatch logs a message with the
    // line number, counts an error and returns 0. Once the check is off, the third line's 4 is
    // read under a different name and the count stays at 2.
    EXPECT_EQ(reader.ReadS32("m_Value"), 0);
    EXPECT_TRUE(m_Log.Contains(u"GxContentTextReader/ValueName does not match Line=1\n"));
    EXPECT_EQ(reader.ReadBit32("m_Flags"), 0u);
    EXPECT_TRUE(m_Log.Contains(u"GxContentStringReader/ValueName does not match Line=2\n"));
    reader.SetNameCheck(false);
    EXPECT_EQ(reader.ReadS32("m_Value"), 4);
    EXPECT_EQ(reader.GetErrorCount(), 2u);
}

TEST_F(GxContentTest, TextNumbersParseLikeTheCRuntime)
{
    const std::string text = "06\tu\t-1\n05\ts\t99999999999\n07\tl\t-9223372036854775809\n"
                             "0a\td\t 1e3x\n01\tb\t300\n18\tj\t0\t\"\x82\xa0\"\n";
    GxContentTextReader reader(text.data(), text.size());
    // "-1" read as u32 wraps to 0xffffffff, and out-of-range signed values clamp to the type's
    // limit. The f64 ignores the leading space and the text after the number. 300 keeps only its
    // low 8 bits: 300 − 256 = 44.
    EXPECT_EQ(reader.ReadU32("u"), 0xffffffffu);
    EXPECT_EQ(reader.ReadS32("s"), INT32_MAX);
    EXPECT_EQ(reader.ReadS64("l"), INT64_MIN);
    EXPECT_EQ(reader.ReadF64("d"), 1000.0);
    EXPECT_EQ(reader.ReadS8("b"), 44);  // 300 truncated to 8 bits
    EXPECT_EQ(reader.ReadWideString("j"), u"あ");  // code 24 is CP932
    EXPECT_EQ(reader.GetErrorCount(), 0u);
}

TEST_F(GxContentTest, SkipValueStepsOverEveryType)
{
    const auto skipAll = [](GxContentReaderBase& reader) {
        uint32_t version = 0;
        reader.ReadHeader("TEST", version);
        int skipped = 0;
        // The sample also contains m_S32, the 19th value, which is reached when skipped is 18. The
        // "< 20" part makes the loop skip it, so the loop stops only at m_Last. Each list or tree
        // marker counts as one value, which gives 33 skips in total.
        while (reader.PeekValueType() != VALTYPE_GxS32 || skipped < 20) {
            ASSERT_TRUE(reader.SkipValue());
            ++skipped;
        }
        EXPECT_EQ(skipped, 33);
        EXPECT_EQ(reader.ReadS32("m_Last"), 42);
        EXPECT_TRUE(reader.IsEnd());
        EXPECT_EQ(reader.GetErrorCount(), 0u);
    };
    const std::string binary = WriteWith<GxContentBinaryWriter>(WriteSample);
    GxContentBinaryReader binaryReader(binary.data(), binary.size());
    skipAll(binaryReader);
    const std::string text = WriteWith<GxContentTextWriter>(WriteSample);
    GxContentTextReader textReader(text.data(), text.size());
    skipAll(textReader);
    // At the end the binary reader reports type 255 and the text reader reports 0, and SkipValue
    // fails.
    EXPECT_EQ(binaryReader.PeekValueType(), 255);
    EXPECT_EQ(textReader.PeekValueType(), 0);
    EXPECT_FALSE(binaryReader.SkipValue());
}

TEST_F(GxContentTest, FirstByteChoosesTheReader)
{
    const std::string text = WriteWith<GxContentTextWriter>(WriteSample);
    // GxCreateContentReader picks the reader from the first byte. A leading UTF-8 mark still goes
    // to the text reader.
    auto reader = GxCreateContentReader(text.data(), text.size());
    ReadEveryType(*reader);

    const std::string withMark = "\xEF\xBB\xBF" + text;
    auto markReader = GxCreateContentReader(withMark.data(), withMark.size());
    ReadEveryType(*markReader);

    // Binary data that happens to start with "T" goes to the text reader.
    std::string binary = WriteWith<GxContentBinaryWriter>(WriteSample);
    binary[0] = 'T';
    auto wrong = GxCreateContentReader(binary.data(), binary.size());
    uint32_t version = 0;
    EXPECT_FALSE(wrong->ReadHeader("TEST", version));
    EXPECT_TRUE(m_Log.Contains(u"GxContentTextReader/FileHeader Isn't TEST Line="));
}

TEST_F(GxContentTest, TruncatedBinaryCountsErrorsAndNeverOverruns)
{
    const std::string full = WriteWith<GxContentBinaryWriter>(WriteSample);
    // Every length shorter than the full data is tried. Reads stop at the given size, m_Last
    // always comes back as 0, and at least one error is counted.
    for (size_t size = 0; size < full.size(); ++size) {
        const std::string cut = full.substr(0, size);
        GxContentBinaryReader reader(cut.data(), cut.size());
        uint32_t version = 0;
        reader.ReadHeader("TEST", version);
        while (!reader.IsEnd() && reader.SkipValue()) {
        }
        // The last value is always incomplete or missing.
        EXPECT_EQ(reader.ReadS32("m_Last"), 0) << size;
        EXPECT_GT(reader.GetErrorCount(), 0u) << size;
    }
    EXPECT_TRUE(m_Log.Contains(u"GxContentBinaryReader/ReadPos Overrun\n"));
}

TEST_F(GxContentTest, LengthsAndCountsBeyondTheDataAreRefused)
{
    // The length field claims far more bytes than the three that follow. The read is refused,
    // returns an empty string and counts one error.
    const std::string hugeString("\x1a\xff\xff\xff\xf0" "abc", 8);
    GxContentBinaryReader strings(hugeString.data(), hugeString.size());
    EXPECT_EQ(strings.ReadWideString("s"), u"");
    EXPECT_EQ(strings.GetErrorCount(), 1u);

    // The text block claims 4000000000 bytes but only one line of data follows, so the read fails
    // with a length overrun message.
    const std::string hugeBlock = "1b\tb\t4000000000\n00\n";
    GxContentTextReader blocks(hugeBlock.data(), hugeBlock.size());
    GxBinBuffer buffer;
    EXPECT_FALSE(blocks.ReadBinary("b", buffer));
    EXPECT_TRUE(m_Log.Contains(u"GxContentTextReader/Binary Length Overrun Line=1\n"));

    const std::string hugeList("\x20\xff\xff\xff\xff\x21", 6);
    GxContentBinaryReader lists(hugeList.data(), hugeList.size());
    uint32_t count = 0;
    // ListBegin returns the stored count without checking it. The separate CheckCount call refuses
    // 0xffffffff elements of one byte, but passes a count of 1 when one byte remains.
    EXPECT_TRUE(lists.ListBegin("l", count));
    EXPECT_EQ(count, 0xffffffffu);
    EXPECT_FALSE(lists.CheckCount(count, 1));
    EXPECT_TRUE(lists.CheckCount(1, 1));
    EXPECT_EQ(lists.GetErrorCount(), 1u);
}

// Passing over the rest of a list or a stratum lands on the value after
// it, whatever nests inside; data that ends first is not passed over.
TEST_F(GxContentTest, TheRestOfAListOrAStratumIsPassedOverWithWhatNestsInside)
{
    // The outer list holds a whole tree with a list nested inside it. The "stratum" tree is never
    // closed, so skipping the rest of its stratum must stop right before "after".
    const std::string bytes = WriteWith<GxContentBinaryWriter>([](GxContentWriterBase& w) {
        w.ListBegin("outer", "", 2);
        w.WriteString("first", u"a");
        w.TreeBegin("tree", "");
        w.TreeStratumBegin();
        w.ListBegin("inner", "", 1);
        w.WriteS32("deep", 1);
        w.ListEnd();
        w.TreeStratumEnd();
        w.TreeEnd();
        w.WriteString("second", u"b");
        w.ListEnd();
        w.TreeBegin("stratum", "");
        w.TreeStratumBegin();
        w.WriteS32("skipped", 2);
        w.ListBegin("nested", "", 0);
        w.ListEnd();
        w.TreeStratumEnd();
        w.WriteS32("after", 42);
    });
    GxContentBinaryReader reader(bytes.data(), bytes.size());
    uint32_t count = 0;
    ASSERT_TRUE(reader.ListBegin("outer", count));
    // Called just after ListBegin, this passes over both strings and the nested tree and stops
    // after the outer ListEnd.
    EXPECT_TRUE(GxSkipRestOfList(reader));
    ASSERT_TRUE(reader.TreeBegin("stratum"));
    ASSERT_TRUE(reader.TreeStratumBegin());
    EXPECT_TRUE(GxSkipRestOfStratum(reader));
    EXPECT_EQ(reader.ReadS32("after"), 42);
    EXPECT_EQ(reader.GetErrorCount(), 0u);

    // The first third of the data ends inside the outer list, so passing over the rest of the list
    // fails.
    const std::string cut = bytes.substr(0, bytes.size() / 3);
    GxContentBinaryReader cutReader(cut.data(), cut.size());
    ASSERT_TRUE(cutReader.ListBegin("outer", count));
    EXPECT_FALSE(GxSkipRestOfList(cutReader));
}
