// Script values: conversions, operators and comparisons as tables of cases,
// element access, and the content record of a value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/GxString.h"
#include "data/GxContentBinaryReader.h"
#include "data/GxContentBinaryWriter.h"
#include "data/GxContentTextReader.h"
#include "data/GxContentTextWriter.h"
#include "script/GxOvinOperators.h"
#include "support/GxMemoryFile.h"
#include "support/GxTestSupport.h"

namespace {

using V = GxOvinVariable;

// Short builders keep each table row on one line: I, F and S wrap the matching From factory, A
// sizes an array, and N returns a default value, which the case labels call Null.
V I(int64_t v)
{
    return V::FromInt(v);
}

V F(double v)
{
    return V::FromFloat(v);
}

V S(std::u16string_view v)
{
    return V::FromStr(v);
}

// MakeArray runs on a default value; ElementAccess shows that elements added this way start as
// Null.
V A(uint32_t size)
{
    V v;
    v.MakeArray(size);
    return v;
}

V N()
{
    return V();
}

// kMin and kMax drive the wrap, saturation and shift rows; NaN is kept in one constant because it
// never equals itself.
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of an operator table: op(a, b) is called and its result is checked against expected by
// ExpectSame, with label naming the row in failure output.
struct BinaryCase {
    const char* label;
    GxOvinBinaryOperator op;
    V a, b;
    V expected;
};

// Type, text and raw payload identify a result completely for these cases.
void ExpectSame(const V& actual, const V& expected, const char* label)
{
    EXPECT_EQ(actual.GetValueType(), expected.GetValueType()) << label;
    // EXPECT_EQ cannot match a NaN with itself, so a NaN expectation only checks that the result
    // is a NaN Float.
    if (actual.GetValueType() == V::Float && std::isnan(expected.GetFloat())) {
        EXPECT_TRUE(std::isnan(actual.GetFloat())) << label;
    } else {
        // Text alone cannot tell apart floats that print alike at six decimals (F(-0.0000004)
        // prints "-0.000000"), and an opcode has empty text, so the raw payload is compared as
        // well.
        EXPECT_EQ(GxUtf16ToUtf8(actual.GetStr()), GxUtf16ToUtf8(expected.GetStr())) << label;
        EXPECT_EQ(actual.GetRawInt(), expected.GetRawInt()) << label;
    }
}

} // namespace

TEST(GxOvinVariableTest, Arithmetic)
{
    // Integer division truncates toward zero, so -7 / 2 is -3, and a remainder takes the
    // dividend's sign (-7 % 2 is -1, 7 % -2 is 1). Division or modulo by zero gives Null, whether
    // the divisor is text "0" or a float within epsilon such as 1e-17. MIN / -1 stays MIN and MIN
    // % -1 is 0. Text converts to Int first, so '1.5' + 1 is 2. Add, subtract and multiply wrap,
    // so MAX * 2 is -2. Null counts as 0 and an array as its size, so array(3) * 2 is 6.
    const BinaryCase cases[] = {
        {"7 / 2", GxOvinDivide, I(7), I(2), I(3)},
        {"-7 / 2", GxOvinDivide, I(-7), I(2), I(-3)},
        {"-7 % 2", GxOvinModulo, I(-7), I(2), I(-1)},
        {"7 % -2", GxOvinModulo, I(7), I(-2), I(1)},
        {"7 / 0", GxOvinDivide, I(7), I(0), N()},
        {"7 % 0", GxOvinModulo, I(7), I(0), N()},
        {"7.0 / 0", GxOvinDivide, F(7), I(0), N()},
        {"7.0 % 0.0", GxOvinModulo, F(7), F(0), N()},
        {"1 / 1e-17 (within epsilon)", GxOvinDivide, I(1), F(1e-17), N()},
        {"1 / 2.0", GxOvinDivide, I(1), F(2), F(0.5)},
        {"7.5 % 2", GxOvinModulo, F(7.5), I(2), F(1.5)},
        {"MIN / -1", GxOvinDivide, I(kMin), I(-1), I(kMin)},
        {"MIN % -1", GxOvinModulo, I(kMin), I(-1), I(0)},
        {"7 / '0' text zero", GxOvinDivide, I(7), S(u"0"), N()},
        {"'1' + '2'", GxOvinAdd, S(u"1"), S(u"2"), I(3)},
        {"'1.5' + 1 (text is Int)", GxOvinAdd, S(u"1.5"), I(1), I(2)},
        {"MAX + 1 wraps", GxOvinAdd, I(kMax), I(1), I(kMin)},
        {"MIN - 1 wraps", GxOvinSubtract, I(kMin), I(1), I(kMax)},
        {"MAX * 2 wraps", GxOvinMultiply, I(kMax), I(2), I(-2)},
        {"1 + 0.5", GxOvinAdd, I(1), F(0.5), F(1.5)},
        {"Null + 2", GxOvinAdd, N(), I(2), I(2)},
        {"array(3) * 2", GxOvinMultiply, A(3), I(2), I(6)},
        {"'a' : 1.5", GxOvinConcat, S(u"a"), F(1.5), S(u"a1.500000")},
        {"Null : array(2)", GxOvinConcat, N(), A(2), S(u"2")},
        {"-1 : 2", GxOvinConcat, I(-1), I(2), S(u"-12")},
        {"6 & 3", GxOvinBitAnd, I(6), I(3), I(2)},
        {"6 | 3", GxOvinBitOr, I(6), I(3), I(7)},
        {"6 ^ 3", GxOvinBitXor, I(6), I(3), I(5)},
        {"2.9 & 3 (truncated)", GxOvinBitAnd, F(2.9), I(3), I(2)},
        {"-1 >> 60 is logical", GxOvinShiftRight, I(-1), I(60), I(15)},
        {"1 << 63", GxOvinShiftLeft, I(1), I(63), I(kMin)},
        {"1 << 64", GxOvinShiftLeft, I(1), I(64), I(0)},
        {"1 << 255", GxOvinShiftLeft, I(1), I(255), I(0)},
        {"1 << 256 (low byte 0)", GxOvinShiftLeft, I(1), I(256), I(1)},
        {"1 << -1 (count 255)", GxOvinShiftLeft, I(1), I(-1), I(0)},
        {"-1 >> 64", GxOvinShiftRight, I(-1), I(64), I(0)},
        {"5 && 0", GxOvinLogicalAnd, I(5), I(0), I(0)},
        {"5 && '2'", GxOvinLogicalAnd, I(5), S(u"2"), I(1)},
        {"0 || '3'", GxOvinLogicalOr, I(0), S(u"3"), I(1)},
        {"0.5 || Null (0.5 is 0)", GxOvinLogicalOr, F(0.5), N(), I(0)},
    };
    // The shift rows show that right shift is logical (-1 >> 60 keeps four one bits, giving 15).
    // The count is the low byte of the right operand: 256 becomes 0, giving 1; -1 becomes 255,
    // giving 0; any count from 64 to 255 gives 0. Logical operators return 0 or 1 after reading
    // operands as Int, so 0.5 counts as false.
    for (const BinaryCase& c : cases) {
        ExpectSame(c.op(c.a, c.b), c.expected, c.label);
    }
}

TEST(GxOvinVariableTest, Comparisons)
{
    // The engine's own add is used, so the sum is the double just above 0.3. The rows below expect
    // it to be unequal to 0.3 and greater, so the equality tolerance must be smaller than that
    // gap.
    const V sum = GxOvinAdd(F(0.1), F(0.2));
    // Null equals 0, 0.0, '' and Null, but not an empty array or 'x'. In ordering, Null acts as 0
    // against numbers and as '' against text, so Null < 'a' holds. An empty array reads as text
    // "0", so Null < empty array holds. Once text is involved, ordering is textual: '10' < 9
    // holds. Texts compare by unsigned UTF-16 units, so 'B' < 'a' and a fullwidth letter sorts
    // above 'a'. Any comparison with NaN gives 0.
    const BinaryCase cases[] = {
        {"Null == 0", GxOvinEqual, N(), I(0), I(1)},
        {"0.0 == Null", GxOvinEqual, F(0), N(), I(1)},
        {"Null == ''", GxOvinEqual, N(), S(u""), I(1)},
        {"Null == Null", GxOvinEqual, N(), N(), I(1)},
        {"Null == empty array", GxOvinEqual, N(), A(0), I(0)},
        {"Null == 'x'", GxOvinEqual, N(), S(u"x"), I(0)},
        {"Null != empty array", GxOvinNotEqual, N(), A(0), I(1)},
        {"Null < 1", GxOvinLess, N(), I(1), I(1)},
        {"Null < -0.5", GxOvinLess, N(), F(-0.5), I(0)},
        {"Null < ''", GxOvinLess, N(), S(u""), I(0)},
        {"'' <= Null", GxOvinLessEqual, S(u""), N(), I(1)},
        {"Null < 'a'", GxOvinLess, N(), S(u"a"), I(1)},
        {"Null < Null", GxOvinLess, N(), N(), I(0)},
        {"Null >= Null", GxOvinGreaterEqual, N(), N(), I(1)},
        {"Null < empty array ('' < '0')", GxOvinLess, N(), A(0), I(1)},
        {"'10' == 10", GxOvinEqual, S(u"10"), I(10), I(1)},
        {"'10' < 9 (text)", GxOvinLess, S(u"10"), I(9), I(1)},
        {"3 == 3.0", GxOvinEqual, I(3), F(3), I(1)},
        {"1 == 1 + 1e-16 (epsilon)", GxOvinEqual, I(1), F(1 + 1e-16), I(1)},
        {"1 == 1.001", GxOvinEqual, I(1), F(1.001), I(0)},
        {"0.1 + 0.2 == 0.3", GxOvinEqual, sum, F(0.3), I(0)},
        {"0.1 + 0.2 > 0.3", GxOvinGreater, sum, F(0.3), I(1)},
        {"2 < 2.5", GxOvinLess, I(2), F(2.5), I(1)},
        {"MAX > MAX - 1", GxOvinGreater, I(kMax), I(kMax - 1), I(1)},
        {"NaN < 1", GxOvinLess, F(kNaN), I(1), I(0)},
        {"NaN >= NaN", GxOvinGreaterEqual, F(kNaN), F(kNaN), I(0)},
        {"NaN == NaN", GxOvinEqual, F(kNaN), F(kNaN), I(0)},
        {"array(3) == '3'", GxOvinEqual, A(3), S(u"3"), I(1)},
        {"'ab' < 'abc'", GxOvinLess, S(u"ab"), S(u"abc"), I(1)},
        {"'Ａ' > 'a' (unsigned units)", GxOvinGreater, S(u"Ａ"), S(u"a"), I(1)},
        {"'B' < 'a'", GxOvinLess, S(u"B"), S(u"a"), I(1)},
        {"1.5 == '1.500000'", GxOvinEqual, F(1.5), S(u"1.500000"), I(1)},
    };
    for (const BinaryCase& c : cases) {
        ExpectSame(c.op(c.a, c.b), c.expected, c.label);
    }
}

TEST(GxOvinVariableTest, UnaryOperators)
{
    struct UnaryCase {
        const char* label;
        GxOvinUnaryOperator op;
        V a;
        V expected;
    };
    // A reference variable made from a name; the !refvar row expects 1, so it reads as zero.
    V refVar;
    refVar.SetRefVar(u"x");
    // Unary plus returns text unchanged. Negation converts to Int: '5' gives -5, Null and an array
    // both give 0 (unlike binary arithmetic, where an array counts as its size), and -MIN stays
    // MIN. Complement truncates first, so ~1.9 is ~1, which is -2. Not reads Int, so 0.5, '0' and
    // array(3) all count as false.
    const UnaryCase cases[] = {
        {"+'x' unchanged", GxOvinUnaryPlus, S(u"x"), S(u"x")},
        {"-5", GxOvinNegate, I(5), I(-5)},
        {"-MIN", GxOvinNegate, I(kMin), I(kMin)},
        {"-1.5", GxOvinNegate, F(1.5), F(-1.5)},
        {"-'5'", GxOvinNegate, S(u"5"), I(-5)},
        {"-Null", GxOvinNegate, N(), I(0)},
        {"-array", GxOvinNegate, A(2), I(0)},
        {"~0", GxOvinComplement, I(0), I(-1)},
        {"~1.9", GxOvinComplement, F(1.9), I(-2)},
        {"~'3'", GxOvinComplement, S(u"3"), I(-4)},
        {"~Null", GxOvinComplement, N(), I(-1)},
        {"!0", GxOvinNot, I(0), I(1)},
        {"!7", GxOvinNot, I(7), I(0)},
        {"!0.5", GxOvinNot, F(0.5), I(1)},
        {"!'0'", GxOvinNot, S(u"0"), I(1)},
        {"!Null", GxOvinNot, N(), I(1)},
        {"!array(3)", GxOvinNot, A(3), I(1)},
        {"!refvar", GxOvinNot, refVar, I(1)},
    };
    for (const UnaryCase& c : cases) {
        ExpectSame(c.op(c.a), c.expected, c.label);
    }
}

TEST(GxOvinVariableTest, Conversions)
{
    // Text to Int skips leading spaces, reads an optional sign and digits, and stops at the first
    // other character. "- 5" gives 0 because the sign must touch the digits, and too many digits
    // saturate at MAX or MIN.
    EXPECT_EQ(S(u"  -12abc").GetInt64(), -12);
    EXPECT_EQ(S(u"+7").GetInt64(), 7);
    EXPECT_EQ(S(u"abc").GetInt64(), 0);
    EXPECT_EQ(S(u"- 5").GetInt64(), 0);
    EXPECT_EQ(S(u"99999999999999999999").GetInt64(), kMax);
    EXPECT_EQ(S(u"-99999999999999999999").GetInt64(), kMin);
    EXPECT_EQ(S(u"-9223372036854775808").GetInt64(), kMin);
    // Text clamps to the int32 range, but an Int keeps only its low 32 bits, so 0x100000001 gives
    // 1.
    EXPECT_EQ(S(u"99999999999").GetInt32(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(S(u"-99999999999").GetInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(I(0x100000001).GetInt32(), 1);
    // Floats truncate toward zero, so -2.9 gives -2 in both widths.
    EXPECT_EQ(F(-2.9).GetInt64(), -2);
    EXPECT_EQ(F(-2.9).GetInt32(), -2);
    // Out of range and NaN give the processor's "integer indefinite".
    EXPECT_EQ(F(1e19).GetInt64(), kMin);
    EXPECT_EQ(F(-1e19).GetInt64(), kMin);
    EXPECT_EQ(F(kNaN).GetInt64(), kMin);
    EXPECT_EQ(F(3e9).GetInt32(), std::numeric_limits<int32_t>::min());
    // -2147483648.5 truncates to exactly the int32 minimum.
    EXPECT_EQ(F(-2147483648.5).GetInt32(), std::numeric_limits<int32_t>::min());
    // An array reads as its size and Null reads as 0.
    EXPECT_EQ(A(4).GetInt64(), 4);
    EXPECT_EQ(N().GetInt64(), 0);

    // Text to Float accepts a sign, a fraction and an exponent, and stops at the first bad
    // character. A bare "e" is ignored ("1e" gives 1). Hex and "inf" are not recognised and read
    // as 0.
    EXPECT_EQ(S(u"  -1.5e3x").GetFloat(), -1500.0);
    EXPECT_EQ(S(u"1e").GetFloat(), 1.0);
    EXPECT_EQ(S(u".5").GetFloat(), 0.5);
    EXPECT_EQ(S(u".").GetFloat(), 0.0);
    EXPECT_EQ(S(u"0x10").GetFloat(), 0.0);
    EXPECT_EQ(S(u"inf").GetFloat(), 0.0);
    EXPECT_EQ(I(-3).GetFloat(), -3.0);

    // Floats print with six decimals, and a tiny negative value keeps its minus sign.
    EXPECT_EQ(I(-5).GetStr(), u"-5");
    EXPECT_EQ(F(2).GetStr(), u"2.000000");
    EXPECT_EQ(F(-0.0000004).GetStr(), u"-0.000000");
    EXPECT_EQ(A(2).GetStr(), u"2");
    V opcode;
    // An opcode has empty text and reads as Int 0, yet its raw payload still holds the code -3.
    opcode.SetOpcode(-3);
    EXPECT_EQ(opcode.GetStr(), u"");
    EXPECT_EQ(opcode.GetRawInt(), -3);
    EXPECT_EQ(opcode.GetInt64(), 0);
    EXPECT_EQ(N().GetStr(), u"");
    // The length of the text form, so Int 100 gives 3 for "100".
    EXPECT_EQ(S(u"あい").GetStrLength(), 2u);
    EXPECT_EQ(I(100).GetStrLength(), 3u);
    EXPECT_EQ(GxOvinValueTypeName(V::Array), std::u16string_view(u"Array"));
    // Any type number without a name maps to "Unknown"; here that is 3.
    EXPECT_EQ(GxOvinValueTypeName(3), std::u16string_view(u"Unknown"));
}

TEST(GxOvinVariableTest, ElementAccess)
{
    V array = A(2);
    // Reading past the end grows the array: index 5 on size 2 leaves six elements, and the new
    // ones are Null.
    const V* fifth = array.GetElement(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(fifth->IsNull());
    EXPECT_EQ(array.GetArraySize(), 6u);
    // Index -1 yields the array itself. -2 and an index of two billion yield nullptr and leave the
    // size at 6.
    EXPECT_EQ(array.GetElement(-1), &array);
    EXPECT_EQ(array.GetElement(-2), nullptr);
    EXPECT_EQ(array.GetElement(2000000000), nullptr);
    EXPECT_EQ(array.GetArraySize(), 6u);
    // A non-array has no elements to read, but SetElement below turns it into an array of index +
    // 1 elements, with the old value 4 gone and the gaps Null.
    EXPECT_EQ(I(1).GetElement(0), nullptr);

    V scalar = I(4);
    EXPECT_TRUE(scalar.SetElement(2, S(u"x")));
    ASSERT_EQ(scalar.GetValueType(), V::Array);
    EXPECT_EQ(scalar.GetArraySize(), 3u);
    EXPECT_TRUE(scalar.GetElement(0)->IsNull());
    EXPECT_TRUE(scalar.GetElement(1)->IsNull());
    EXPECT_EQ(scalar.GetElement(2)->GetStr(), u"x");
    // Rejected indexes return false and leave the size unchanged.
    EXPECT_FALSE(scalar.SetElement(-2, I(1)));
    EXPECT_FALSE(scalar.SetElement(2000000000, I(1)));
    EXPECT_EQ(scalar.GetArraySize(), 3u);
    // Storing an array's own element into the whole array.
    EXPECT_TRUE(scalar.SetElement(-1, *scalar.GetElement(2)));
    // The source of the assignment lived inside the array being replaced, yet its text survives.
    EXPECT_EQ(scalar.GetStr(), u"x");
    // Copied or moved over from inside itself: a text, an array, an int.
    for (V inner : {S(u"a text longer than the short-string buffer"), A(3), I(7)}) {
        V outer = A(2);
        outer.SetElement(1, inner);
        // A separate copy, so the move below has its own outer array to take apart.
        V moved = outer;
        outer = *outer.GetElement(1);
        moved = std::move(*moved.GetElement(1));
        EXPECT_EQ(outer.GetValueType(), inner.GetValueType());
        EXPECT_EQ(outer.GetStr(), inner.GetStr());
        EXPECT_EQ(moved.GetStr(), inner.GetStr());
    }
    V sentence = S(u"a text longer than the short-string buffer");
    // The view points into the value's own text buffer; substr(2, 4) of the sentence is "text".
    sentence.SetStr(std::u16string_view(*sentence.GetText()).substr(2, 4));
    EXPECT_EQ(sentence.GetStr(), u"text");
    V refVar;
    refVar.SetRefVar(u"a variable name longer than the buffer");
    // Setting text from the reference's own name turns it into a Str with the same characters.
    refVar.SetStr(*refVar.GetText());
    EXPECT_EQ(refVar.GetValueType(), V::Str);
    EXPECT_EQ(refVar.GetStr(), u"a variable name longer than the buffer");

    V source = A(2);
    source.SetElement(0, I(1));
    V copy;
    // Assign copies the elements deeply, so changing the copy's element 0 to 9 leaves the source's
    // element at 1.
    copy.Assign(source);
    copy.GetElement(0)->SetInt(9);
    EXPECT_EQ(source.GetElement(0)->GetInt64(), 1);

    // ResizeArray shrinks arrays and turns a text into an array. A size above kMaxArraySize fails
    // and keeps the old size of 2.
    EXPECT_TRUE(source.ResizeArray(1));
    EXPECT_EQ(source.GetArraySize(), 1u);
    V text = S(u"t");
    EXPECT_TRUE(text.ResizeArray(2));
    EXPECT_EQ(text.GetValueType(), V::Array);
    EXPECT_FALSE(text.ResizeArray(V::kMaxArraySize + 1));
    EXPECT_EQ(text.GetArraySize(), 2u);
}

namespace {

// Derives from the game-folder fixture, whose m_Log is checked for the nesting message below.
class GxOvinVariableContentTest : public GxGameFolderTest {
protected:
    // One value with several kinds of content: negative zero, text with a tab, a quote and
    // non-ASCII characters, and a nested array holding MIN and a reference.
    V Sample()
    {
        V value = A(3);
        value.SetElement(0, F(-0.0));
        value.SetElement(1, S(u"あ\t\"b"));
        V inner = A(2);
        inner.SetElement(0, I(kMin));
        V ref;
        ref.SetRefVar(u"name");
        inner.SetElement(1, ref);
        value.SetElement(2, inner);
        return value;
    }

    // Writes the value, reads it back into a variable that holds old text, so loading must replace
    // earlier contents, then writes again. Equal bytes show nothing was lost, without needing a
    // value comparison.
    template <typename Writer, typename Reader>
    void RoundTrip(const V& value)
    {
        GxMemoryFile file;
        Writer writer(file.Get());
        ASSERT_TRUE(value.SaveContent(writer));
        const std::string bytes = file.Bytes();
        Reader reader(bytes.data(), bytes.size());
        V loaded = S(u"old");
        ASSERT_TRUE(loaded.LoadContent(reader));
        // No bytes may be left unread after one record.
        EXPECT_TRUE(reader.IsEnd());
        GxMemoryFile again;
        Writer rewriter(again.Get());
        loaded.SaveContent(rewriter);
        EXPECT_EQ(again.Bytes(), bytes);
    }
};

} // namespace

TEST_F(GxOvinVariableContentTest, RecordsRoundTripInBothForms)
{
    V opcode;
    opcode.SetOpcode(42);
    // Besides the sample, the list covers a negative int, NaN, Null and an opcode, whose payload
    // lives only in the raw int.
    for (const V& value : {Sample(), I(-1), F(kNaN), N(), opcode}) {
        RoundTrip<GxContentBinaryWriter, GxContentBinaryReader>(value);
        RoundTrip<GxContentTextWriter, GxContentTextReader>(value);
    }
    GxMemoryFile file;
    GxContentTextWriter writer(file.Get());
    F(1.5).SaveContent(writer);
    // The text form writes one tab-separated line per field, and a Float is stored in the
    // m_IntOfFloat field as an integer.
    EXPECT_EQ(file.Bytes(), "06\tm_ValueType\t10\n07\tm_IntOfFloat\t4609434218613702656\n");
}

// The deepest value a script can build must save and load back.
TEST_F(GxOvinVariableContentTest, ValuesAtTheNestingLimitRoundTrip)
{
    // Each pass wraps the previous value in a one-element array. After pass n the value nests
    // exactly n deep, which the two checks pin from both sides; an Int nests 0 deep.
    V value = I(7);
    for (int level = 1; level <= V::kMaxNesting; ++level) {
        V outer = A(1);
        outer.SetElement(0, value);
        value = std::move(outer);
        EXPECT_FALSE(value.NestsDeeperThan(level));
        EXPECT_TRUE(value.NestsDeeperThan(level - 1));
    }
    EXPECT_FALSE(I(1).NestsDeeperThan(0));
    RoundTrip<GxContentBinaryWriter, GxContentBinaryReader>(value);
    RoundTrip<GxContentTextWriter, GxContentTextReader>(value);
}

TEST_F(GxOvinVariableContentTest, UnknownTypesAndDamagedRecords)
{
    const std::string unknown("\x06\0\0\0\x63", 5);
    GxContentBinaryReader unknownReader(unknown.data(), unknown.size());
    V value;
    // A type number the engine has no name for still loads, and the number is kept.
    EXPECT_TRUE(value.LoadContent(unknownReader));
    EXPECT_EQ(value.GetValueType(), 99u);
    EXPECT_EQ(GxOvinValueTypeName(value.GetValueType()), std::u16string_view(u"Unknown"));

    // An array claiming two billion elements in a few bytes.
    const std::string huge("\x06\0\0\0\x27\x05\x7f\xff\xff\xff\x06\0\0\0\xfe", 15);
    GxContentBinaryReader hugeReader(huge.data(), huge.size());
    // The load must fail and count an error, rather than allocate the claimed size.
    EXPECT_FALSE(value.LoadContent(hugeReader));
    EXPECT_GT(hugeReader.GetErrorCount(), 0u);

    // Arrays nested far deeper than any game needs.
    std::string deep;
    // Ten thousand array headers, each starting one more level, with no end.
    for (int i = 0; i < 10000; ++i) {
        deep += std::string("\x06\0\0\0\x27\x05\0\0\0\x01", 10);
    }
    GxContentBinaryReader deepReader(deep.data(), deep.size());
    EXPECT_FALSE(value.LoadContent(deepReader));
    EXPECT_TRUE(m_Log.Contains(u"GxOvinVariable::LoadContent/Array Nesting Too Deep\n"));

    // A record cut short must fail to load.
    const std::string truncated("\x06\0\0\0\x07\x07\0\0", 8);
    GxContentBinaryReader truncatedReader(truncated.data(), truncated.size());
    EXPECT_FALSE(value.LoadContent(truncatedReader));
}
