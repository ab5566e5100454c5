/*
 * Implements the script's arithmetic, comparison, bit and logical operators on dynamically typed
 * values. Arithmetic uses doubles when either side is a float and 64-bit integers otherwise; bit
 * and logical operators read both sides as integers. Equality and ordering treat Null differently.
 * Equality counts Null as equal to any zero or empty value. Ordering replaces Null with a zero or
 * empty value of the other side's type. Comparisons and logical operators return the integers 1
 * and 0.
 */
#include "script/GxOvinOperators.h"

#include <cfloat>
#include <cmath>
#include <compare>
#include <limits>

namespace {

using V = GxOvinVariable;

bool IsType(const V& v, uint32_t type)
{
    return v.GetValueType() == type;
}

bool EitherFloat(const V& a, const V& b)
{
    return IsType(a, V::Float) || IsType(b, V::Float);
}

V MakeBool(bool value)
{
    return V::FromInt(value ? 1 : 0);
}

// Integer arithmetic wraps around in 64 bits.
int64_t Wrap(uint64_t value)
{
    return static_cast<int64_t>(value);
}

bool IsMixedIntFloat(const V& a, const V& b)
{
    return (IsType(a, V::Int) && IsType(b, V::Float)) || (IsType(a, V::Float) && IsType(b, V::Int));
}

// What a Null operand stands for beside `other` in an ordering.
V NullStandIn(const V& other)
{
    switch (other.GetValueType()) {
    case V::Int: return V::FromInt(0);
    case V::Float: return V::FromFloat(0.0);
    case V::Str: return V::FromStr(u"");
    default: return V();
    }
}

std::partial_ordering Order(const V& a, const V& b)
{
    // Two Nulls are equivalent; with one Null, as in Null < 3, the Null becomes 0 and 0 < 3 orders
    // as less.
    if (a.IsNull() && b.IsNull()) {
        return std::partial_ordering::equivalent;
    }
    if (a.IsNull() || b.IsNull()) {
        const V left = a.IsNull() ? NullStandIn(b) : a;
        const V right = b.IsNull() ? NullStandIn(a) : b;
        if (left.IsNull() || right.IsNull()) {
            return left.GetStr() <=> right.GetStr();
        }
        return Order(left, right);
    }
    if (IsType(a, V::Int) && IsType(b, V::Int)) {
        return a.GetInt64() <=> b.GetInt64();
    }
    // Int beside float compares as doubles; a NaN gives unordered, so every relational operator
    // returns 0 for it.
    if ((IsType(a, V::Float) && IsType(b, V::Float)) || IsMixedIntFloat(a, b)) {
        return a.GetFloat() <=> b.GetFloat();
    }
    // Any remaining mix, such as a string beside a number, compares string forms.
    return a.GetStr() <=> b.GetStr();
}

bool IsEmptyForNull(const V& v)
{
    // Used only for equality against Null: 0, 0.0, an empty string and Null count as equal to it,
    // other types never do.
    switch (v.GetValueType()) {
    case V::Int: return v.GetInt64() == 0;
    case V::Float: return v.GetFloat() == 0.0;
    case V::Str: return v.GetStrLength() == 0;
    case V::Null: return true;
    default: return false;
    }
}

} // namespace

GxOvinVariable GxOvinAdd(const V& a, const V& b)
{
    if (EitherFloat(a, b)) {
        return V::FromFloat(a.GetFloat() + b.GetFloat());
    }
    return V::FromInt(GxOvinIntAdd(a.GetInt64(), b.GetInt64()));
}

GxOvinVariable GxOvinSubtract(const V& a, const V& b)
{
    if (EitherFloat(a, b)) {
        return V::FromFloat(a.GetFloat() - b.GetFloat());
    }
    return V::FromInt(GxOvinIntSubtract(a.GetInt64(), b.GetInt64()));
}

GxOvinVariable GxOvinMultiply(const V& a, const V& b)
{
    if (EitherFloat(a, b)) {
        return V::FromFloat(a.GetFloat() * b.GetFloat());
    }
    return V::FromInt(GxOvinIntMultiply(a.GetInt64(), b.GetInt64()));
}

// A divisor within the double epsilon of zero gives Null; so does an integer
// zero. INT64_MIN / -1 gives INT64_MIN instead of trapping.
GxOvinVariable GxOvinDivide(const V& a, const V& b)
{
    if (EitherFloat(a, b)) {
        const double divisor = b.GetFloat();
        return std::fabs(divisor) <= DBL_EPSILON ? V() : V::FromFloat(a.GetFloat() / divisor);
    }
    const int64_t dividend = a.GetInt64();
    const int64_t divisor = b.GetInt64();
    if (divisor == 0) {
        return V();
    }
    if (divisor == -1) {
        return V::FromInt(Wrap(0 - static_cast<uint64_t>(dividend)));
    }
    // Integer division truncates toward zero: -7 / 2 gives -3.
    return V::FromInt(dividend / divisor);
}

GxOvinVariable GxOvinModulo(const V& a, const V& b)
{
    if (EitherFloat(a, b)) {
        const double divisor = b.GetFloat();
        // fmod keeps the sign of the dividend: -7.5 % 2.0 gives -1.5.
        return std::fabs(divisor) <= DBL_EPSILON ? V() : V::FromFloat(std::fmod(a.GetFloat(), divisor));
    }
    int64_t remainder = 0;
    // GxOvinIntModulo fails for a zero divisor, which gives Null here.
    return GxOvinIntModulo(a.GetInt64(), b.GetInt64(), remainder) ? V::FromInt(remainder) : V();
}

GxOvinVariable GxOvinConcat(const V& a, const V& b)
{
    const std::u16string* left = a.GetText();
    const std::u16string* right = b.GetText();
    // If either side is not a text, the two string forms are joined instead.
    if (!left || !right) {
        return V::FromText(a.GetStr() + b.GetStr());
    }
    // Two texts are joined in one allocation.
    std::u16string result;
    result.reserve(left->size() + right->size());
    result += *left;
    result += *right;
    return V::FromText(std::move(result));
}

GxOvinVariable GxOvinBitAnd(const V& a, const V& b)
{
    return V::FromInt(a.GetInt64() & b.GetInt64());
}

GxOvinVariable GxOvinBitOr(const V& a, const V& b)
{
    return V::FromInt(a.GetInt64() | b.GetInt64());
}

GxOvinVariable GxOvinBitXor(const V& a, const V& b)
{
    return V::FromInt(a.GetInt64() ^ b.GetInt64());
}

namespace {

// The count is the low byte of b; 64 and more shift everything out.
unsigned ShiftCount(const V& b)
{
    return static_cast<unsigned>(b.GetInt64() & 0xFF);
}

} // namespace

GxOvinVariable GxOvinShiftLeft(const V& a, const V& b)
{
    // A count of 260 keeps its low byte 4, so 1 << 260 gives 16; counts from 64 to 255 give 0.
    const unsigned count = ShiftCount(b);
    return V::FromInt(count >= 64 ? 0 : Wrap(static_cast<uint64_t>(a.GetInt64()) << count));
}

GxOvinVariable GxOvinShiftRight(const V& a, const V& b)
{
    const unsigned count = ShiftCount(b);
    // The shift is logical: -1 >> 60 gives 15, because the sign bit is not copied.
    return V::FromInt(count >= 64 ? 0 : Wrap(static_cast<uint64_t>(a.GetInt64()) >> count));
}

GxOvinVariable GxOvinLogicalAnd(const V& a, const V& b)
{
    // Each side is true when its GetInt64 is non-zero, whatever its type.
    const bool left = a.GetInt64() != 0;
    const bool right = b.GetInt64() != 0;
    return MakeBool(left && right);
}

GxOvinVariable GxOvinLogicalOr(const V& a, const V& b)
{
    const bool left = a.GetInt64() != 0;
    const bool right = b.GetInt64() != 0;
    return MakeBool(left || right);
}

GxOvinVariable GxOvinUnaryPlus(const V& a)
{
    return a;
}

GxOvinVariable GxOvinNegate(const V& a)
{
    switch (a.GetValueType()) {
    case V::Float: return V::FromFloat(-a.GetFloat());
    case V::Int:
    // A string is negated through its integer value; Null and other types give 0.
    case V::Str: return V::FromInt(Wrap(0 - static_cast<uint64_t>(a.GetInt64())));
    default: return V::FromInt(0);
    }
}

GxOvinVariable GxOvinComplement(const V& a)
{
    switch (a.GetValueType()) {
    case V::Int:
    case V::Float:
    // A float is complemented through its GetInt64; Null and other types act as 0, which gives -1.
    case V::Str: return V::FromInt(~a.GetInt64());
    default: return V::FromInt(-1);
    }
}

GxOvinVariable GxOvinNot(const V& a)
{
    switch (a.GetValueType()) {
    case V::Int:
    case V::Float:
    // Null and other types count as false, so not gives 1.
    case V::Str: return MakeBool(a.GetInt64() == 0);
    default: return V::FromInt(1);
    }
}

bool GxOvinIsEqual(const V& a, const V& b)
{
    if (a.IsNull() || b.IsNull()) {
        return IsEmptyForNull(a.IsNull() ? b : a);
    }
    if (IsType(a, V::Int) && IsType(b, V::Int)) {
        return a.GetInt64() == b.GetInt64();
    }
    if (IsType(a, V::Float) && IsType(b, V::Float)) {
        return a.GetFloat() == b.GetFloat();
    }
    if (IsMixedIntFloat(a, b)) {
        const double x = a.GetFloat();
        const double y = b.GetFloat();
        // Int beside float counts as equal when the two doubles lie within DBL_EPSILON of each
        // other.
        return y >= x - DBL_EPSILON && x + DBL_EPSILON >= y;
    }
    // Any other mix compares string forms.
    return a.GetStr() == b.GetStr();
}

bool GxOvinIsLess(const V& a, const V& b)
{
    return Order(a, b) < 0;
}

GxOvinVariable GxOvinEqual(const V& a, const V& b)
{
    return MakeBool(GxOvinIsEqual(a, b));
}

GxOvinVariable GxOvinNotEqual(const V& a, const V& b)
{
    return MakeBool(!GxOvinIsEqual(a, b));
}

GxOvinVariable GxOvinLess(const V& a, const V& b)
{
    return MakeBool(Order(a, b) < 0);
}

GxOvinVariable GxOvinLessEqual(const V& a, const V& b)
{
    return MakeBool(Order(a, b) <= 0);
}

GxOvinVariable GxOvinGreater(const V& a, const V& b)
{
    return MakeBool(Order(a, b) > 0);
}

GxOvinVariable GxOvinGreaterEqual(const V& a, const V& b)
{
    return MakeBool(Order(a, b) >= 0);
}
