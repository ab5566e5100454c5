// The operator rules by opcode, shared by both ways of running an opcode
// list: the operator function of each opcode and the integer shortcuts that
// give the same results without building values.
#pragma once

#include <cstdint>

#include "script/GxOvinOpcode.h"
#include "script/GxOvinOperators.h"

GxOvinBinaryOperator GxOvinBinaryOperatorFor(int32_t opcode);
GxOvinUnaryOperator GxOvinUnaryOperatorFor(int32_t opcode);

// The common operators on two integers, computed without building values,
// by the rules the operator functions use. False for the rest (and for a
// zero divisor, which gives Null).
inline bool GxOvinApplyIntegers(int32_t opcode, int64_t a, int64_t b, int64_t& out)
{
    switch (opcode) {
    case OPC_EQUAL: out = a == b; return true;
    case OPC_NOT_EQUAL: out = a != b; return true;
    case OPC_GREATER: out = a > b; return true;
    case OPC_GREATER_EQUAL: out = a >= b; return true;
    case OPC_LESS: out = a < b; return true;
    case OPC_LESS_EQUAL: out = a <= b; return true;
    case OPC_ADD: out = GxOvinIntAdd(a, b); return true;
    case OPC_SUBTRACT: out = GxOvinIntSubtract(a, b); return true;
    case OPC_MULTIPLY: out = GxOvinIntMultiply(a, b); return true;
    case OPC_MODULO: return GxOvinIntModulo(a, b, out);
    case OPC_BIT_AND: out = a & b; return true;
    case OPC_BIT_OR: out = a | b; return true;
    case OPC_BIT_XOR: out = a ^ b; return true;
    default: return false;
    }
}

// The binary operator a compound assignment applies; OPC_NONE for those
// that have no integer shortcut.
inline int32_t GxOvinCompoundBinaryOpcode(int32_t compound)
{
    switch (compound) {
    case OPC_ADD_ASSIGN: return OPC_ADD;
    case OPC_SUBTRACT_ASSIGN: return OPC_SUBTRACT;
    case OPC_MULTIPLY_ASSIGN: return OPC_MULTIPLY;
    case OPC_MODULO_ASSIGN: return OPC_MODULO;
    case OPC_AND_ASSIGN: return OPC_BIT_AND;
    case OPC_OR_ASSIGN: return OPC_BIT_OR;
    case OPC_XOR_ASSIGN: return OPC_BIT_XOR;
    default: return OPC_NONE;
    }
}

// The operator of a compound assignment (OPC_ADD_ASSIGN ... OPC_XOR_ASSIGN);
// the bit forms work on integers.
GxOvinVariable GxOvinApplyCompound(int32_t opcode, const GxOvinVariable& c, const GxOvinVariable& r);
