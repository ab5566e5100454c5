/*
 * Maps opcode numbers to display names for diagnostics, with a fallback name for values outside
 * the table.
 */
#include "script/GxOvinOpcode.h"

namespace {

constexpr const char16_t* kOpcodeNames[] = {
    u"NONE", u"セパレータ", u"PUSH_INT", u"PUSH_FLT", u"PUSH_STR", u"PUSH_NULL", u"PUSH_VAR", u"PUSH_VARARY",
    u"OPC_ALTER_VAR", u"OPC_ALTER_VARARY", u"CALL_BUILTIN", u"ELEMENT", u"ELEMENTNUM", u"ARRAYINIT",
    u"ARRAYINDEX", u"==", u"!=", u">", u">=", u"<", u"<=", u"+", u":", u"-", u"*", u"/", u"%", u"単項+",
    u"単項-", u"&", u"|", u"^", u"単項~", u"<<", u">>", u"単項!", u"&&", u"||", u"++単項", u"--単項", u"単項++",
    u"単項--", u"=", u"+=", u":=", u"-=", u"*=", u"/=", u"%=", u"&=", u"|=", u"^=",
};
// Keeps one name per opcode value from 0 through the last opcode, so adding an opcode fails to
// compile until its name is added.
static_assert(sizeof(kOpcodeNames) / sizeof(kOpcodeNames[0]) == kGxOvinLastOpcode + 1);

} // namespace

const char16_t* GxOvinOpcodeName(int64_t opcode)
{
    if (opcode < 0 || opcode > kGxOvinLastOpcode) {
        return u"**不明トークン**";
    }
    return kOpcodeNames[opcode];
}
