#include "script/GxOvinEval.h"

#include "script/GxOvin.h"
#include "script/GxOvinCompiler.h"
#include "script/GxOvinRegisterRun.h"
#include "script/GxOvinWorker.h"

namespace {

// Compiles the expression at `start` into the frame; kept out of line from
// the cached path that statements take after their first run. A failed
// compilation (already reported) leaves what it emitted in the frame and is
// not kept, so the statement reports it again each time it runs.
[[gnu::noinline]] bool CompileNow(GxOvin& ovin, const GxOvinScript& script, const GxOvinRunPos& start,
                                  GxOvinExecStackElement& frame, GxOvinRunPos& end)
{
    auto opcodes = std::make_shared<GxOvinOpcodeList>();
    end = start;
    GxOvinCompiler compiler(ovin, script, end, opcodes->entries);
    const bool compiled = compiler.Phase_Expr();
    frame.SetOpcodes(opcodes);
    if (compiled) {
        opcodes->instructions = GxOvinDecodeList(opcodes->entries);
        opcodes->program = GxOvinMakeRegisterProgram(opcodes->instructions);
        GxOvinCompiledExpression expression;
        expression.opcodes = std::move(opcodes);
        expression.end = end;
        expression.setsBreak = compiler.HitBreakpoint();
        script.m_Expressions.Store(script.m_Lines, start, std::move(expression));
    }
    return compiled;
}

// Gives the frame the opcodes of the expression at `start`, from the
// script's cache or compiled now, and sets `end` to where it ended.
bool CompileAt(GxOvin& ovin, const GxOvinScript& script, const GxOvinRunPos& start, GxOvinExecStackElement& frame,
               GxOvinRunPos& end)
{
    if (const GxOvinCompiledExpression* cached = script.m_Expressions.Find(start)) {
        if (cached->setsBreak) {
            ovin.m_Break = true;
        }
        frame.SetOpcodes(cached->opcodes);
        end = cached->end;
        return true;
    }
    return CompileNow(ovin, script, start, frame, end);
}

// Reports and stops the engine; kept out of line, since evaluation rarely fails.
[[gnu::cold]] bool FailEval(GxOvin& ovin, std::u16string_view scriptName, int32_t line, std::u16string_view message)
{
    ovin.Error(scriptName, line, std::u16string(message));
    ovin.m_ErrorStop = true;
    return false;
}

} // namespace

bool Eval_Token(GxOvin& ovin, GxOvinVariable* result, GxOvinBuiltinBase* builtin, GxOvinWorker* worker,
                const GxOvinRunPos& start, GxOvinRunPos* end, bool warn)
{
    GxOvinExecStackElement* frame = worker ? worker->GetTopFrame() : nullptr;
    if (!frame) {
        return FailEval(ovin, u"*", -1, u"GxOvin::Eval_Token 実行中ではないWorkerを計算しようとしました");
    }
    GxOvinScriptEntity* entity = frame->m_pScriptEntity;
    worker->m_ValueStack.clear();
    if (!entity || !entity->m_Script) {
        frame->ClearOpcodes();
        return FailEval(ovin, frame->m_Pos.m_ScriptName, frame->m_Pos.m_Line,
                        u"スクリプトが見つからないので実行できません");
    }
    GxOvinRunPos pos;
    const bool compiled = CompileAt(ovin, *entity->m_Script, start, *frame, pos);
    if (end) {
        *end = pos;
    }
    if (!compiled) {
        ovin.m_ErrorStop = true;
        return false;
    }
    const GxOvinRegisterProgram* program = frame->m_OpcodeList ? frame->m_OpcodeList->program.get() : nullptr;
    const int ran = program && ovin.m_ExecutionForm == GxOvinExecutionForm::Register
                        ? GxOvinRunRegisterProgram(*program, builtin, entity, ovin, *worker, warn)
                        : Exec_Opcode(builtin, entity, ovin, worker, warn);
    if (ran != 1) {
        ovin.m_ErrorStop = true;
        return false;
    }
    if (result) {
        *result = worker->m_ValueStack.size() == 1 ? worker->m_ValueStack.front() : GxOvinVariable();
    }
    return true;
}
