// The operators of the script language over values: arithmetic, text
// concatenation, bit operations, logic and comparisons. They decide what
// games compute, so each rule is fixed to the letter:
// "+" never concatenates, division by zero gives Null, shifts are unsigned.
#pragma once

#include <cstdint>

#include "script/GxOvinVariable.h"

// The rules for two integers, which the runner also applies directly to
// integer operands: arithmetic wraps around in 64 bits; a remainder by -1 is
// 0 instead of trapping; by 0 there is none (false).
inline int64_t GxOvinIntAdd(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t GxOvinIntSubtract(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t GxOvinIntMultiply(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
inline bool GxOvinIntModulo(int64_t a, int64_t b, int64_t& out)
{
    if (b == 0) {
        return false;
    }
    out = b == -1 ? 0 : a % b;
    return true;
}

using GxOvinBinaryOperator = GxOvinVariable (*)(const GxOvinVariable&, const GxOvinVariable&);
using GxOvinUnaryOperator = GxOvinVariable (*)(const GxOvinVariable&);

GxOvinVariable GxOvinAdd(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinSubtract(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinMultiply(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinDivide(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinModulo(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinConcat(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinBitAnd(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinBitOr(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinBitXor(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinShiftLeft(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinShiftRight(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinLogicalAnd(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinLogicalOr(const GxOvinVariable& a, const GxOvinVariable& b);

GxOvinVariable GxOvinUnaryPlus(const GxOvinVariable& a);
GxOvinVariable GxOvinNegate(const GxOvinVariable& a);
GxOvinVariable GxOvinComplement(const GxOvinVariable& a);
GxOvinVariable GxOvinNot(const GxOvinVariable& a);

// Comparisons yield the Int 1 or 0.
bool GxOvinIsEqual(const GxOvinVariable& a, const GxOvinVariable& b);
bool GxOvinIsLess(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinEqual(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinNotEqual(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinLess(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinLessEqual(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinGreater(const GxOvinVariable& a, const GxOvinVariable& b);
GxOvinVariable GxOvinGreaterEqual(const GxOvinVariable& a, const GxOvinVariable& b);
