// The opcodes that compiled expressions consist of. Each is an Opcode value
// in a frame's opcode list, followed by its operands.
#pragma once

#include <cstdint>

enum GxOvinOpcode : int32_t {
    OPC_NONE = 0,
    OPC_SEPARATOR = 1,
    OPC_PUSH_INT = 2,
    OPC_PUSH_FLT = 3,
    OPC_PUSH_STR = 4,
    OPC_PUSH_NULL = 5,
    OPC_PUSH_VAR = 6,
    OPC_PUSH_VARARY = 7,
    OPC_ALTER_VAR = 8,     // assignment marker: the whole variable
    OPC_ALTER_VARARY = 9,  // assignment marker: an element
    OPC_CALL_BUILTIN = 10,
    OPC_ELEMENT = 11,
    OPC_ELEMENTNUM = 12,
    OPC_ARRAYINIT = 13,
    OPC_ARRAYINDEX = 14,
    OPC_EQUAL = 15,
    OPC_NOT_EQUAL = 16,
    OPC_GREATER = 17,
    OPC_GREATER_EQUAL = 18,
    OPC_LESS = 19,
    OPC_LESS_EQUAL = 20,
    OPC_ADD = 21,
    OPC_CONCAT = 22,
    OPC_SUBTRACT = 23,
    OPC_MULTIPLY = 24,
    OPC_DIVIDE = 25,
    OPC_MODULO = 26,
    OPC_UNARY_PLUS = 27,
    OPC_NEGATE = 28,
    OPC_BIT_AND = 29,
    OPC_BIT_OR = 30,
    OPC_BIT_XOR = 31,
    OPC_COMPLEMENT = 32,
    OPC_SHIFT_LEFT = 33,
    OPC_SHIFT_RIGHT = 34,
    OPC_NOT = 35,
    OPC_LOGICAL_AND = 36,
    OPC_LOGICAL_OR = 37,
    OPC_PRE_INCREMENT = 38,
    OPC_PRE_DECREMENT = 39,
    OPC_POST_INCREMENT = 40,
    OPC_POST_DECREMENT = 41,
    OPC_ASSIGN = 42,
    OPC_ADD_ASSIGN = 43,
    OPC_CONCAT_ASSIGN = 44,
    OPC_SUBTRACT_ASSIGN = 45,
    OPC_MULTIPLY_ASSIGN = 46,
    OPC_DIVIDE_ASSIGN = 47,
    OPC_MODULO_ASSIGN = 48,
    OPC_AND_ASSIGN = 49,
    OPC_OR_ASSIGN = 50,
    OPC_XOR_ASSIGN = 51,
};

inline constexpr int32_t kGxOvinLastOpcode = OPC_XOR_ASSIGN;

// "PUSH_INT", "セパレータ", "+=", ...; "**不明トークン**" outside 0-51.
const char16_t* GxOvinOpcodeName(int64_t opcode);
