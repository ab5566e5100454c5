// Token types of the compiled script image and their display names, which
// compile and run messages show.
#pragma once

#include <cstdint>

enum GxOvinTokenType : uint16_t {
    TOKEN_UNDEFINED = 0,
    TOKEN_BUILTIN = 1,             // m_Int builtin index, m_Str name
    TOKEN_UNKNOWN_WORD = 2,        // m_Str
    TOKEN_INT = 3,                 // m_Int
    TOKEN_FLOAT = 4,               // m_Int holds the bits of the double
    TOKEN_STRING = 5,              // m_Str
    TOKEN_NULL = 6,
    TOKEN_LABEL = 7,               // m_Str label name
    TOKEN_TEXT = 8,                // m_Str message line
    TOKEN_VARIABLE = 9,            // m_Str name without "$"
    TOKEN_ARRAY_VARIABLE = 10,
    TOKEN_REF_VARIABLE = 11,
    TOKEN_REF_ARRAY_VARIABLE = 12,
    TOKEN_ARRAY = 13,
    TOKEN_COMMAND_START = 14,
    TOKEN_BREAKPOINT = 15,
    TOKEN_HEREDOC_END = 16,
    TOKEN_END_OF_SCRIPT = 17,
    TOKEN_DEFINE = 18,
    TOKEN_BUILTIN_DECLARATION = 19,
    TOKEN_LOCAL_DECLARATION = 20,
    TOKEN_STATIC = 21,
    TOKEN_GLOBAL = 22,
    TOKEN_EXTERN = 23,
    TOKEN_NOSAVE = 24,
    TOKEN_INGAME = 25,
    TOKEN_PERMAN = 26,
    TOKEN_IF = 27,                 // position 1: its condition
    TOKEN_ELSE = 28,               // position 1: its condition, line -1 for a plain ELSE
    TOKEN_WHILE = 29,
    TOKEN_FOR = 30,
    TOKEN_DO = 31,
    TOKEN_CONTINUE = 32,
    TOKEN_BREAK = 33,
    TOKEN_SEMICOLON = 34,
    TOKEN_COMMA = 35,
    TOKEN_OPEN_BRACE = 36,         // position 0: the matching "}"
    TOKEN_CLOSE_BRACE = 37,        // m_Int block kind
    TOKEN_OPEN_BRACKET = 38,
    TOKEN_CLOSE_BRACKET = 39,
    TOKEN_OPEN_PAREN = 40,
    TOKEN_CLOSE_PAREN = 41,
    TOKEN_EQUAL = 42,
    TOKEN_NOT_EQUAL = 43,
    TOKEN_GREATER = 44,
    TOKEN_GREATER_EQUAL = 45,
    TOKEN_LESS = 46,
    TOKEN_LESS_EQUAL = 47,
    TOKEN_PLUS = 48,
    TOKEN_CONCAT = 49,
    TOKEN_MINUS = 50,
    TOKEN_MULTIPLY = 51,
    TOKEN_DIVIDE = 52,
    TOKEN_MODULO = 53,
    TOKEN_UNARY_PLUS = 54,
    TOKEN_UNARY_MINUS = 55,
    TOKEN_BIT_AND = 56,
    TOKEN_BIT_OR = 57,
    TOKEN_BIT_XOR = 58,
    TOKEN_COMPLEMENT = 59,
    TOKEN_SHIFT_LEFT = 60,
    TOKEN_SHIFT_RIGHT = 61,
    TOKEN_NOT = 62,
    TOKEN_LOGICAL_AND = 63,
    TOKEN_LOGICAL_OR = 64,
    TOKEN_PRE_INCREMENT = 65,
    TOKEN_PRE_DECREMENT = 66,
    TOKEN_POST_INCREMENT = 67,
    TOKEN_POST_DECREMENT = 68,
    TOKEN_ASSIGN = 69,
    TOKEN_ADD_ASSIGN = 70,
    TOKEN_CONCAT_ASSIGN = 71,
    TOKEN_SUBTRACT_ASSIGN = 72,
    TOKEN_MULTIPLY_ASSIGN = 73,
    TOKEN_DIVIDE_ASSIGN = 74,
    TOKEN_MODULO_ASSIGN = 75,
    TOKEN_AND_ASSIGN = 76,
    TOKEN_OR_ASSIGN = 77,
    TOKEN_XOR_ASSIGN = 78,
    TOKEN_QUESTION = 79,
};

// "組み込み関数名", "==", ...; "**不明トークン**" for type 20 and unknown types.
const char16_t* GxOvinTokenTypeName(uint32_t type);
