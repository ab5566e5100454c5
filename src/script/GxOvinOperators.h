// The operators of the script language over values: arithmetic, text
// concatenation, bit operations, logic and comparisons. They decide what
// games compute, so each rule is fixed to the letter:
// "+" never concatenates, division by zero gives Null, shifts are unsigned.
#pragma once

#include "script/GxOvinVariable.h"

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
