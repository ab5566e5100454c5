#include "script/GxOvinBlockCollect.h"

#include "script/GxOvinBuiltinCall.h"
#include "script/GxOvinScriptEntity.h"
#include "script/GxOvinScriptWalk.h"
#include "script/GxOvinTokenText.h"

namespace {

struct BlockWords {
    std::u16string_view endWord;
    std::u16string_view badToken;
};

BlockWords WordsOf(GxOvinBlockKind kind)
{
    if (kind == GxOvinBlockKind::Text) {
        return {u"endtext", u"ENDTEXTに到達する前に処理できないトークンがあります[%s]"};
    }
    return {u"endstand", u"ENDSTANDに到達する前に処理できないトークンがあります[%s]"};
}

bool IsPiece(uint16_t type)
{
    return type == TOKEN_UNKNOWN_WORD || type == TOKEN_STRING || type == TOKEN_TEXT;
}

// After the end word: the next line, unless the script ends on this one.
void LeaveBlock(const GxOvinScript& script, GxOvinRunPos& pos)
{
    GxOvinStepOver(script, pos);
    if (!GxOvinIsEndOfScript(script, pos)) {
        ++pos.m_Line;
        pos.m_Pos = 0;
    }
}

} // namespace

std::optional<std::vector<std::u16string>> GxOvinCollectBlock(GxOvinBuiltinCall& call, GxOvinBlockKind kind)
{
    const BlockWords words = WordsOf(kind);
    GxOvinExecStackElement* frame = call.worker.GetTopFrame();
    const GxOvinScript* script = frame && frame->m_pScriptEntity ? frame->m_pScriptEntity->m_Script : nullptr;
    std::vector<std::u16string> pieces;
    if (!script) {
        return pieces;
    }
    // The frame stays on the statement until the block is whole, so a bad
    // token is reported at the statement that opened the block.
    GxOvinRunPos pos = frame->m_Pos;
    for (const GxOvinToken* token = GxOvinNextToken(*script, pos); token; token = GxOvinNextToken(*script, pos)) {
        const uint16_t type = token->GetType();
        if (type == TOKEN_BUILTIN && token->GetStr() == words.endWord) {
            LeaveBlock(*script, pos);
            break;
        }
        if (IsPiece(type)) {
            pieces.push_back(token->GetStr());
        } else if (type != TOKEN_COMMAND_START && type != TOKEN_END_OF_SCRIPT) {
            call.Fail(words.badToken, GxOvinDescribeToken(*token));
            return std::nullopt;
        }
        GxOvinStepOver(*script, pos);
    }
    static_cast<GxOvinRunPos&>(frame->m_Pos) = pos;
    return pieces;
}
