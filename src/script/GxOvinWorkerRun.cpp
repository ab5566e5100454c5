// One step of a worker: statements are interpreted token by token until one
// ends the step; conditions and expression statements are evaluated.
#include "script/GxOvin.h"
#include "script/GxOvinEval.h"
#include "script/GxOvinRegisterRun.h"
#include "script/GxOvinScriptWalk.h"
#include "script/GxOvinTokenText.h"
#include "script/GxOvinWorker.h"

namespace {

// Relies on the token numbers from TOKEN_STATIC to TOKEN_PERMAN forming one unbroken range of
// declaration kinds.
bool IsDeclaration(uint16_t type)
{
    return type == TOKEN_DEFINE || type == TOKEN_BUILTIN_DECLARATION ||
           (type >= TOKEN_STATIC && type <= TOKEN_PERMAN);
}

bool IsUnimplementedControl(uint16_t type)
{
    // Every token from TOKEN_WHILE to TOKEN_BREAK is reported by RunOtherToken as an unimplemented
    // control structure.
    return type >= TOKEN_WHILE && type <= TOKEN_BREAK;
}

bool IsBranchEnd(const GxOvinToken& token)
{
    // Only the m_Int values 3 and 4 make a close brace a branch end; any other value fails in
    // RunOtherToken as an unimplemented block end.
    return token.m_Int == 3 || token.m_Int == 4;
}

// Where an IF goes on after its condition ends at `pos`: a walk over the
// tokens to its braces and the ELSE after them.
GxOvinBranchTargets MakeBranchTargets(const GxOvinScript& script, GxOvinRunPos pos)
{
    GxOvinBranchTargets targets;
    // `pos` is the end of the condition; stepping over it and scanning to the next "{" finds the
    // branch body, and taken is the token right after that brace.
    GxOvinStepOver(script, pos);
    const GxOvinRunPos brace = GxOvinScanForward(script, pos, TOKEN_OPEN_BRACE);
    targets.taken = brace;
    GxOvinStepOver(script, targets.taken);
    // With no "{" before the end of script, both targets are the same position, so the condition's
    // value no longer matters.
    if (GxOvinIsEndOfScript(script, brace)) {
        targets.notTaken = targets.taken;
        return targets;
    }
    // No matching "}": RunIf sees notTakenBroken and reports the error only if the condition turns
    // out false.
    const std::optional<GxOvinRunPos> close = GxOvinMatchingBrace(script, brace);
    if (!close) {
        targets.notTakenBroken = true;
        return targets;
    }
    GxOvinRunPos after = *close;
    GxOvinStepOver(script, after);
    targets.notTaken = after;
    const GxOvinToken* token = GxOvinExistingTokenAt(script, after);
    if (!token || token->GetType() != TOKEN_ELSE) {
        return targets;
    }
    // An ELSE whose condition position has line -1 is a plain ELSE, so the false path enters its
    // body; any other ELSE carries a condition and is left at the ELSE token for RunIf to evaluate
    // next.
    const GxOvinRunPos* condition = token->GetPosition(1);
    if (condition && condition->m_Line == -1) {
        targets.notTaken = GxOvinScanForward(script, after, TOKEN_OPEN_BRACE);
        GxOvinStepOver(script, targets.notTaken);
        return targets;
    }
    targets.notTakenIsCondition = true;
    return targets;
}

// The targets of the IF or ELSE token `token`, whose condition ended at
// `end`, kept with the compiled condition.
GxOvinBranchTargets BranchTargetsOf(const GxOvinScript& script, const GxOvinToken& token, const GxOvinRunPos& end)
{
    // The targets are worked out once and kept in the compiled condition; later calls return them
    // without looking at `end`. Without a compiled condition the tokens are walked every time.
    const GxOvinRunPos* start = token.GetPosition(1);
    const GxOvinCompiledExpression* condition = start ? script.m_Expressions.Find(*start) : nullptr;
    if (!condition) {
        return MakeBranchTargets(script, end);
    }
    if (!condition->branches) {
        condition->branches = MakeBranchTargets(script, end);
    }
    return *condition->branches;
}

// A control position of the image that points outside its script.
std::u16string BadControlPosition(const GxOvinToken& token)
{
    // The token is described in the message, so the report shows which control token holds the
    // position.
    return GxFormatText(u"制御位置が不正です[%s]", GxOvinDescribeToken(token));
}

} // namespace

bool GxOvinWorker::Run(GxOvinBuiltinBase* builtin)
{
    GxOvinExecStackElement* frame = GetTopFrame();
    if (!frame) {
        return false;
    }
    // A frame can exist without its entity, for instance after state was loaded; it is resolved on
    // the first step that needs it.
    if (!frame->m_pScriptEntity && !ResolveEntity(*frame)) {
        FailAt(*frame, u"スクリプトが見つからないので実行できません");
        return false;
    }
    if (m_Ovin->m_ErrorStop) {
        return false;
    }
    const GxOvinScript* script = frame->m_pScriptEntity->m_Script;
    if (!script) {
        FailAt(*frame, u"スクリプトが見つからないので実行できません");
        return false;
    }
    const bool compiledForm = m_Ovin->m_ExecutionForm == GxOvinExecutionForm::Register;
    // Called on every step, so a remembered statement is used at most once and only when the frame
    // still stands at that statement's end.
    const GxOvinCompiledExpression* last = TakeLastStatement(*frame);
    // Fast path: once statement A has been seen followed by statement B, the next step after A
    // runs B without walking tokens.
    if (last && last->nextStatement) {
        return EndCompiledStatement(RunCompiledStatement(*frame, *last->nextStatement, builtin));
    }
    for (;;) {
        // A line equal to the line count is allowed through, so the end of script is found by
        // GxOvinNextToken rather than reported as out of range.
        if (frame->m_Pos.m_Line > static_cast<int32_t>(script->m_Lines.size())) {
            FailAt(*frame, u"実行位置がスクリプトの範囲外です");
            return false;
        }
        const GxOvinToken* token = GxOvinNextToken(*script, frame->m_Pos);
        if (!token || token->GetType() == TOKEN_END_OF_SCRIPT) {
            // Reaching the end of the script ends the worker as an END with no value would.
            End(nullptr);
            return false;
        }
        const GxOvinCompiledExpression* statement =
            compiledForm ? CompiledStatementAt(*script, frame->m_Pos, *token) : nullptr;
        if (statement) {
            // Only the first statement of the walk follows the last one.
            if (last) {
                // Links the statement that ended the last step to this one, so the next step after
                // it goes straight to this one.
                last->nextStatement = statement;
            }
            return EndCompiledStatement(RunCompiledStatement(*frame, *statement, builtin));
        }
        // Labels are stepped over; anything else between two statements
        // is run each time.
        if (token->GetType() != TOKEN_LABEL) {
            // Any non-label token in between breaks the link, since that token must run each time.
            last = nullptr;
        }
        const StepResult result = RunToken(*frame, *script, *token, builtin);
        if (result == StepResult::Failed) {
            m_Ovin->m_ErrorStop = true;
            return false;
        }
        if (result == StepResult::EndStep) {
            // The step ends; the answer is true only while a frame remains, because the statement
            // may have ended the worker.
            return IsRunning();
        }
        if (m_Ovin->m_ErrorStop) {
            return false;
        }
    }
}

const GxOvinCompiledExpression* GxOvinWorker::CompiledStatementAt(const GxOvinScript& script,
                                                                   const GxOvinRunPos& pos, const GxOvinToken& token)
{
    GxOvinRunPos start = pos;
    const GxOvinToken* first = &token;
    // A command line's statement follows its start token.
    if (first->GetType() == TOKEN_COMMAND_START) {
        ++start.m_Pos;
        first = GxOvinExistingTokenAt(script, start);
    }
    if (!first || (first->GetType() != TOKEN_VARIABLE && first->GetType() != TOKEN_BUILTIN &&
                   first->GetType() != TOKEN_ARRAY_VARIABLE)) {
        return nullptr;
    }
    const GxOvinCompiledExpression* compiled = script.m_Expressions.Find(start);
    // A cached expression that has no register program counts as not compiled, and the token path
    // runs it instead.
    return compiled && compiled->opcodes->program ? compiled : nullptr;
}

const GxOvinCompiledExpression* GxOvinWorker::TakeLastStatement(GxOvinExecStackElement& frame)
{
    const GxOvinCompiledExpression* last = frame.m_LastStatement;
    frame.m_LastStatement = nullptr;
    if (!last) {
        return nullptr;
    }
    const GxOvinRunPos& end = last->end;
    // Any move away from the end (a jump, a return elsewhere) makes the remembered statement
    // stale, so null is returned.
    return frame.m_Pos.m_Line == end.m_Line && frame.m_Pos.m_Pos == end.m_Pos ? last : nullptr;
}

bool GxOvinWorker::EndCompiledStatement(StepResult result)
{
    if (result == StepResult::Failed) {
        m_Ovin->m_ErrorStop = true;
        return false;
    }
    return IsRunning();
}

GxOvinWorker::StepResult GxOvinWorker::RunCompiledStatement(GxOvinExecStackElement& frame,
                                                            const GxOvinCompiledExpression& statement,
                                                            GxOvinBuiltinBase* builtin)
{
    if (statement.setsBreak) {
        m_Ovin->m_Break = true;
    }
    m_ValueStack.clear();
    frame.SetOpcodes(statement.opcodes);
    // The position is moved past the statement before it runs, so a builtin that jumps or calls
    // overrides it rather than being overwritten.
    static_cast<GxOvinRunPos&>(frame.m_Pos) = statement.end;
    const uint64_t serial = frame.m_Serial;
    if (GxOvinRunRegisterProgram(*statement.opcodes->program, builtin, frame.m_pScriptEntity, *m_Ovin, *this, true) !=
        1) {
        return StepResult::Failed;
    }
    // A statement that left its frame is not followed from its end; one
    // that called a subroutine is, once the subroutine returns.
    if (IsLiveFrame(&frame, serial)) {
        // Only a frame that is still live remembers the statement; after a gosub the frame is
        // below the callee and picks up the chain once it is back on top.
        frame.m_LastStatement = &statement;
    }
    return StepResult::EndStep;
}

GxOvinWorker::StepResult GxOvinWorker::RunToken(GxOvinExecStackElement& frame, const GxOvinScript& script,
                                                const GxOvinToken& token, GxOvinBuiltinBase* builtin)
{
    switch (token.GetType()) {
    case TOKEN_BUILTIN:
    case TOKEN_VARIABLE:
    case TOKEN_ARRAY_VARIABLE: return RunExpression(frame, builtin, true);
    case TOKEN_LOCAL_DECLARATION:
        // Steps over the declaration token, then evaluates what follows it with warnings off.
        GxOvinStepOver(script, frame.m_Pos);
        return RunExpression(frame, builtin, false);
    case TOKEN_UNKNOWN_WORD: return RunUnknownWord(frame, token, builtin);
    case TOKEN_LABEL:
    // Labels and command starts are consumed without ending the step, so the loop goes on to the
    // statement after them.
    case TOKEN_COMMAND_START: GxOvinStepOver(script, frame.m_Pos); return StepResult::Continue;
    case TOKEN_TEXT: return RunTextLine(frame, token);
    case TOKEN_BREAKPOINT:
        m_Ovin->m_Break = true;
        GxOvinStepOver(script, frame.m_Pos);
        // A breakpoint sets the engine's break flag and ends the step after moving past it.
        return StepResult::EndStep;
    case TOKEN_IF: return RunIf(frame, script, builtin);
    default: return RunOtherToken(frame, script, token);
    }
}

// Kept apart from RunToken, which every statement passes through: the
// messages here need text built on the way.
GxOvinWorker::StepResult GxOvinWorker::RunOtherToken(GxOvinExecStackElement& frame, const GxOvinScript& script,
                                                     const GxOvinToken& token)
{
    const uint16_t type = token.GetType();
    // An ELSE reached directly had no branch before it; RunIf and RunBranchEnd always move past a
    // proper ELSE.
    if (type == TOKEN_ELSE) {
        FailAt(frame, u"不正なELSE文です");
        return StepResult::Failed;
    }
    if (type == TOKEN_CLOSE_BRACE) {
        if (IsBranchEnd(token)) {
            return RunBranchEnd(frame, script);
        }
        FailAt(frame, GxFormatText(u"未実装のブロック終端です[%s]", GxOvinDescribeToken(token)));
        return StepResult::Failed;
    }
    if (IsDeclaration(type)) {
        // The rest of the declaration line is skipped, and that ends the step.
        ++frame.m_Pos.m_Line;
        frame.m_Pos.m_Pos = 0;
        return StepResult::EndStep;
    }
    if (IsUnimplementedControl(type)) {
        FailAt(frame, GxFormatText(u"未実装の制御構造です[%s]", GxOvinDescribeToken(token)));
    } else {
        FailAt(frame, GxFormatText(u"処理できないトークンです[%s]\n", GxOvinDescribeToken(token)));
    }
    return StepResult::Failed;
}

GxOvinWorker::StepResult GxOvinWorker::RunTextLine(GxOvinExecStackElement& frame, const GxOvinToken& token)
{
    m_Ovin->PrintText(token.GetStr());
    ++frame.m_Pos.m_Pos;
    // The base worker only prints, so the step goes on; the adventure worker ends the step at each
    // message.
    return StepResult::Continue;
}

GxOvinWorker::StepResult GxOvinWorker::RunUnknownWord(GxOvinExecStackElement& frame, const GxOvinToken& token,
                                                      GxOvinBuiltinBase*)
{
    m_Ovin->Warning(frame.m_Pos.m_ScriptName, frame.m_Pos.m_Line,
                    GxFormatText(u"不明な単語を発見。スキップされます[%s]", GxOvinDescribeToken(token)));
    // The rest of the line is skipped and the step goes on at the next line.
    ++frame.m_Pos.m_Line;
    frame.m_Pos.m_Pos = 0;
    return StepResult::Continue;
}

GxOvinWorker::StepResult GxOvinWorker::RunExpression(GxOvinExecStackElement& frame, GxOvinBuiltinBase* builtin,
                                                     bool warn)
{
    const GxOvinRunPos start = frame.m_Pos;
    // Eval_Token moves frame.m_Pos to the end of the expression.
    return Eval_Token(*m_Ovin, nullptr, builtin, this, start, &frame.m_Pos, warn) ? StepResult::EndStep
                                                                                   : StepResult::Failed;
}

std::optional<bool> GxOvinWorker::EvalCondition(GxOvinExecStackElement& frame, const GxOvinScript& script,
                                                const GxOvinToken& token, GxOvinBuiltinBase* builtin,
                                                GxOvinRunPos& end)
{
    const GxOvinRunPos* start = token.GetPosition(1);
    // The condition position comes from the token itself, so a position outside the script is
    // reported instead of evaluated.
    if (!start || !GxOvinIsInScript(script, *start)) {
        FailAt(frame, BadControlPosition(token));
        return std::nullopt;
    }
    GxOvinVariable result;
    const uint64_t serial = frame.m_Serial;
    if (!Eval_Token(*m_Ovin, &result, builtin, this, *start, &end, true)) {
        // If the condition's builtin left the frame, the frame is no longer the place to report
        // at, so nothing is reported here.
        if (IsLiveFrame(&frame, serial)) {
            FailAt(frame, u"条件式が評価できません");
        }
        return std::nullopt;
    }
    // Any non-zero integer value counts as true.
    return result.GetInt64() != 0;
}

GxOvinWorker::StepResult GxOvinWorker::RunIf(GxOvinExecStackElement& frame, const GxOvinScript& script,
                                             GxOvinBuiltinBase* builtin)
{
    // The register form keeps the targets with the compiled condition; the
    // stack form walks the tokens each time.
    const bool keepTargets = m_Ovin->m_ExecutionForm == GxOvinExecutionForm::Register;
    const uint64_t serial = frame.m_Serial;
    // The frame stands on the IF token; after a false condition the loop moves on to the ELSE
    // tokens of the same chain.
    const GxOvinToken* token = GxOvinExistingTokenAt(script, frame.m_Pos);
    GxOvinRunPos pos;
    for (;;) {
        const std::optional<bool> taken = EvalCondition(frame, script, *token, builtin, pos);
        if (!taken) {
            return StepResult::Failed;
        }
        // A builtin in the condition may have left this frame.
        if (!IsLiveFrame(&frame, serial)) {
            return StepResult::EndStep;
        }
        const GxOvinBranchTargets targets =
            keepTargets ? BranchTargetsOf(script, *token, pos) : MakeBranchTargets(script, pos);
        if (*taken) {
            pos = targets.taken;
            break;
        }
        if (targets.notTakenBroken) {
            // Reports the brace without an end, as the walk does.
            GxOvinStepOver(script, pos);
            SkipBranch(frame, script, GxOvinScanForward(script, pos, TOKEN_OPEN_BRACE), pos);
            return StepResult::Failed;
        }
        pos = targets.notTaken;
        // A plain ELSE body or the token after the chain ends the walk; an ELSE with its own
        // condition runs the loop again. For example, IF false, ELSE IF true ends at the second
        // body.
        if (!targets.notTakenIsCondition) {
            break;
        }
        token = GxOvinExistingTokenAt(script, pos);
    }
    static_cast<GxOvinRunPos&>(frame.m_Pos) = pos;
    return StepResult::EndStep;
}

bool GxOvinWorker::SkipBranch(GxOvinExecStackElement& frame, const GxOvinScript& script, const GxOvinRunPos& brace,
                              GxOvinRunPos& pos)
{
    const std::optional<GxOvinRunPos> close = GxOvinMatchingBrace(script, brace);
    if (!close) {
        // The brace token is described in the report, so the error names the "{" that has no
        // matching "}".
        FailAt(frame, BadControlPosition(*GxOvinExistingTokenAt(script, brace)));
        return false;
    }
    pos = *close;
    // `pos` ends up on the token after the "}".
    GxOvinStepOver(script, pos);
    return true;
}

// Reached at the "}" of a branch that ran; the ELSE branches chained after it are skipped one by
// one, whether they carry a condition or not.
GxOvinWorker::StepResult GxOvinWorker::RunBranchEnd(GxOvinExecStackElement& frame, const GxOvinScript& script)
{
    GxOvinRunPos pos = frame.m_Pos;
    GxOvinStepOver(script, pos);
    for (const GxOvinToken* token = GxOvinExistingTokenAt(script, pos); token && token->GetType() == TOKEN_ELSE;
         token = GxOvinExistingTokenAt(script, pos)) {
        const GxOvinRunPos brace = GxOvinScanForward(script, pos, TOKEN_OPEN_BRACE);
        // An ELSE with no "{" before the end of script leaves the worker at the end, which the
        // next step treats as the script ending.
        if (GxOvinIsEndOfScript(script, brace)) {
            pos = brace;
            break;
        }
        if (!SkipBranch(frame, script, brace, pos)) {
            return StepResult::Failed;
        }
    }
    static_cast<GxOvinRunPos&>(frame.m_Pos) = pos;
    return StepResult::EndStep;
}
