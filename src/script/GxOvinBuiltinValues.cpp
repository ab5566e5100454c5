// General builtins over values: conversions, text operations and
// arithmetic on numbers.
#include <cmath>

#include "base/GxString.h"
#include "script/GxOvinBuiltinDefault.h"

namespace {

bool ToInt(GxOvinBuiltinCall& call)
{
    call.result.SetInt(call.Arg(0).GetInt64());
    return true;
}

bool ToFloat(GxOvinBuiltinCall& call)
{
    call.result.SetFloat(call.Arg(0).GetFloat());
    return true;
}

bool ToStr(GxOvinBuiltinCall& call)
{
    call.result.SetStr(call.Arg(0).GetStr());
    return true;
}

bool IsArray(GxOvinBuiltinCall& call)
{
    call.result.SetInt(call.Arg(0).GetValueType() == GxOvinVariable::Array ? 1 : 0);
    return true;
}

bool ArraySize(GxOvinBuiltinCall& call)
{
    const GxOvinVariable& value = call.Arg(0);
    // A value that is not an array gives 0 rather than failing.
    call.result.SetInt(value.GetValueType() == GxOvinVariable::Array ? value.GetArraySize() : 0);
    return true;
}

bool Length(GxOvinBuiltinCall& call)
{
    call.result.SetInt(static_cast<int64_t>(call.Arg(0).GetStrLength()));
    return true;
}

// A negative start or count counts as 0; a start past the end gives "".
bool Substring(GxOvinBuiltinCall& call)
{
    // Without a second argument the result is left unset.
    if (!call.Has(1)) {
        return true;
    }
    const std::u16string text = call.Arg(0).GetStr();
    const int64_t start = std::max<int64_t>(call.Arg(1).GetInt64(), 0);
    // With "abc", a start of 3 or 5 gives "".
    if (static_cast<uint64_t>(start) >= text.size()) {
        call.result.SetStr(u"");
        return true;
    }
    // An omitted count becomes npos, meaning to the end; substr caps the count, so "abcdef" from 2
    // with count 10 gives "cdef", and a negative count gives "".
    const size_t count =
        call.IsGiven(2) ? static_cast<size_t>(std::max<int64_t>(call.Arg(2).GetInt64(), 0)) : std::u16string::npos;
    call.result.SetStr(std::u16string_view(text).substr(static_cast<size_t>(start), count));
    return true;
}

bool ToLower(GxOvinBuiltinCall& call)
{
    call.result.SetStr(GxFoldAsciiLower(call.Arg(0).GetStr()));
    return true;
}

// Only ASCII a to z change; every other character stays as it is.
bool ToUpper(GxOvinBuiltinCall& call)
{
    std::u16string text = call.Arg(0).GetStr();
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    call.result.SetStr(text);
    return true;
}

// A negative start counts as 0; a start past the end finds nothing.
bool Find(GxOvinBuiltinCall& call)
{
    const std::u16string text = call.Arg(0).GetStr();
    const std::u16string pattern = call.Arg(1).GetStr();
    const int64_t start = call.IsGiven(2) ? std::max<int64_t>(call.Arg(2).GetInt64(), 0) : 0;
    // A start equal to the length still searches, so "abc" with "" from 3 gives 3; from 4 it gives
    // -1.
    if (static_cast<uint64_t>(start) > text.size()) {
        call.result.SetInt(-1);
        return true;
    }
    const size_t found = text.find(pattern, static_cast<size_t>(start));
    call.result.SetInt(found == std::u16string::npos ? -1 : static_cast<int64_t>(found));
    return true;
}

bool Sign(GxOvinBuiltinCall& call)
{
    const int64_t value = call.Arg(0).GetInt64();
    call.result.SetInt(value < 0 ? -1 : (value > 0 ? 1 : 0));
    return true;
}

bool Abs(GxOvinBuiltinCall& call)
{
    // Negating as unsigned avoids signed overflow: -5 becomes 2^64 - 5, and 0 minus that is 5.
    const uint64_t value = static_cast<uint64_t>(call.Arg(0).GetInt64());
    // INT64_MIN stays itself, as the processor's negation leaves it.
    call.result.SetInt(static_cast<int64_t>(static_cast<int64_t>(value) < 0 ? 0 - value : value));
    return true;
}

bool FloatSign(GxOvinBuiltinCall& call)
{
    const double value = call.Arg(0).GetFloat();
    // NaN fails both comparisons and gives 0.0, as does -0.0.
    call.result.SetFloat(value < 0.0 ? -1.0 : (value > 0.0 ? 1.0 : 0.0));
    return true;
}

// Takes the math function as a template argument, so each builtin is a plain function that fits
// GxOvinBuiltinFunction.
template <double (*Function)(double)>
bool UnaryMath(GxOvinBuiltinCall& call)
{
    call.result.SetFloat(Function(call.Arg(0).GetFloat()));
    return true;
}

template <double (*Function)(double, double)>
bool BinaryMath(GxOvinBuiltinCall& call)
{
    call.result.SetFloat(Function(call.Arg(0).GetFloat(), call.Arg(1).GetFloat()));
    return true;
}

// Plain wrappers give each template one fixed double(double) or double(double, double) function,
// since the std:: math functions are overloaded.
double Fabs(double x) { return std::fabs(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Fmod(double x, double y) { return std::fmod(x, y); }
double Pow(double x, double y) { return std::pow(x, y); }

} // namespace

// Indices not listed answer null.
GxOvinBuiltinFunction GxOvinFindValueBuiltin(int64_t index)
{
    switch (index) {
    case 1: return ToInt;
    case 2: return ToFloat;
    case 3: return ToStr;
    case 4: return IsArray;
    case 5: return ArraySize;
    case 11: return Length;
    case 12: return Substring;
    case 13: return ToLower;
    case 14: return ToUpper;
    case 15: return Find;
    case 100: return Sign;
    case 101: return Abs;
    case 102: return FloatSign;
    case 103: return UnaryMath<Fabs>;
    case 104: return BinaryMath<Fmod>;
    case 105: return BinaryMath<Pow>;
    case 106: return UnaryMath<Sqrt>;
    case 107: return UnaryMath<Exp>;
    case 108: return UnaryMath<Log>;
    default: return nullptr;
    }
}
