#include "script/GxOvinEval.h"

#include "script/GxOvin.h"
#include "script/GxOvinCompiler.h"
#include "script/GxOvinWorker.h"

bool Eval_Token(GxOvin& ovin, GxOvinVariable* result, GxOvinBuiltinBase* builtin, GxOvinWorker* worker,
                const GxOvinRunPos& start, GxOvinRunPos* end, bool warn)
{
    GxOvinExecStackElement* frame = worker ? worker->GetTopFrame() : nullptr;
    if (!frame) {
        ovin.Error(u"*", -1, u"GxOvin::Eval_Token 実行中ではないWorkerを計算しようとしました");
        ovin.m_ErrorStop = true;
        return false;
    }
    GxOvinScriptEntity* entity = frame->m_pScriptEntity;
    frame->ClearOpcodes();
    worker->m_ValueStack.clear();
    GxOvinRunPos pos = start;
    if (!entity || !entity->m_Script) {
        ovin.Error(frame->m_Pos.m_ScriptName, frame->m_Pos.m_Line, u"スクリプトが見つからないので実行できません");
        ovin.m_ErrorStop = true;
        return false;
    }
    GxOvinCompiler compiler(ovin, *entity->m_Script, pos, frame->m_OpcodeList);
    const bool compiled = compiler.Phase_Expr();
    if (end) {
        *end = pos;
    }
    if (!compiled) {
        ovin.m_ErrorStop = true;
        return false;
    }
    if (Exec_Opcode(builtin, entity, ovin, worker, warn) != 1) {
        ovin.m_ErrorStop = true;
        return false;
    }
    if (result) {
        *result = worker->m_ValueStack.size() == 1 ? worker->m_ValueStack.front() : GxOvinVariable();
    }
    return true;
}
