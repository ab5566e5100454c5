/*
 * Maps expression opcodes to their operator functions and applies compound assignments. Each
 * mapper ends in a default case: any unlisted binary opcode gets logical or, any unlisted unary
 * one gets logical not, and any unlisted compound one gets bitwise xor. Callers must therefore
 * pass opcodes of the matching kind.
 */
#include "script/GxOvinOpcodeRules.h"

#include "script/GxOvinOpcode.h"

GxOvinBinaryOperator GxOvinBinaryOperatorFor(int32_t opcode)
{
    switch (opcode) {
    case OPC_EQUAL: return GxOvinEqual;
    case OPC_NOT_EQUAL: return GxOvinNotEqual;
    case OPC_GREATER: return GxOvinGreater;
    case OPC_GREATER_EQUAL: return GxOvinGreaterEqual;
    case OPC_LESS: return GxOvinLess;
    case OPC_LESS_EQUAL: return GxOvinLessEqual;
    case OPC_ADD: return GxOvinAdd;
    case OPC_CONCAT: return GxOvinConcat;
    case OPC_SUBTRACT: return GxOvinSubtract;
    case OPC_MULTIPLY: return GxOvinMultiply;
    case OPC_DIVIDE: return GxOvinDivide;
    case OPC_MODULO: return GxOvinModulo;
    case OPC_BIT_AND: return GxOvinBitAnd;
    case OPC_BIT_OR: return GxOvinBitOr;
    case OPC_BIT_XOR: return GxOvinBitXor;
    case OPC_SHIFT_LEFT: return GxOvinShiftLeft;
    case OPC_SHIFT_RIGHT: return GxOvinShiftRight;
    case OPC_LOGICAL_AND: return GxOvinLogicalAnd;
    default: return GxOvinLogicalOr;
    }
}

GxOvinUnaryOperator GxOvinUnaryOperatorFor(int32_t opcode)
{
    switch (opcode) {
    case OPC_UNARY_PLUS: return GxOvinUnaryPlus;
    case OPC_NEGATE: return GxOvinNegate;
    case OPC_COMPLEMENT: return GxOvinComplement;
    default: return GxOvinNot;
    }
}

GxOvinVariable GxOvinApplyCompound(int32_t opcode, const GxOvinVariable& c, const GxOvinVariable& r)
{
    int64_t integer = 0;
    // Two integers with a shortcut operator skip value building; 7 -= 2 maps to OPC_SUBTRACT and
    // returns 5. /=, := and a zero % divisor fall through to the switch.
    if (c.GetValueType() == GxOvinVariable::Int && r.GetValueType() == GxOvinVariable::Int &&
        GxOvinApplyIntegers(GxOvinCompoundBinaryOpcode(opcode), c.GetRawInt(), r.GetRawInt(), integer)) {
        return GxOvinVariable::FromInt(integer);
    }
    switch (opcode) {
    case OPC_ADD_ASSIGN: return GxOvinAdd(c, r);
    case OPC_CONCAT_ASSIGN: return GxOvinConcat(c, r);
    case OPC_SUBTRACT_ASSIGN: return GxOvinSubtract(c, r);
    case OPC_MULTIPLY_ASSIGN: return GxOvinMultiply(c, r);
    case OPC_DIVIDE_ASSIGN: return GxOvinDivide(c, r);
    case OPC_MODULO_ASSIGN: return GxOvinModulo(c, r);
    // The bit forms take each side's GetInt64, whatever that side's type.
    case OPC_AND_ASSIGN: return GxOvinVariable::FromInt(c.GetInt64() & r.GetInt64());
    case OPC_OR_ASSIGN: return GxOvinVariable::FromInt(c.GetInt64() | r.GetInt64());
    default: return GxOvinVariable::FromInt(c.GetInt64() ^ r.GetInt64());
    }
}

