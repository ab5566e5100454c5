/*
 * Holds the state one run of a frame's opcode list needs and performs the steps that touch
 * variables and builtins. The constructor binds to the worker's top frame and uses it as the call
 * frame when the worker has none; locals live in the call frame. Lookups search locals, the script
 * entity's variables, globals and externs in that order, and each lookup is remembered in the list
 * for later runs. A variable that is read or assigned but missing becomes a local, with an
 * optional warning. Errors go through Report, which returns false so callers can return its result
 * directly.
 */
#include "script/GxOvinOpcodeContext.h"

#include "script/GxOvin.h"
#include "script/GxOvinBuiltinCall.h"
#include "script/GxOvinOpcode.h"
#include "script/GxOvinOpcodeRules.h"
#include "script/GxOvinWorker.h"

namespace {

// A shared Null returned by reference when no variable or element exists, so reads never hand back
// a reference to a temporary.
const GxOvinVariable kNull;

} // namespace

// m_Serial records the frame's serial so later IsLiveFrame checks can tell whether this frame was
// removed while the list ran.
GxOvinOpcodeContext::GxOvinOpcodeContext(GxOvinBuiltinBase* builtin, GxOvinScriptEntity* entity, GxOvin& ovin,
                                         GxOvinWorker& worker, bool warn)
    : m_Builtin(builtin), m_Entity(entity), m_Ovin(ovin), m_Worker(worker), m_Warn(warn),
      m_Frame(*worker.GetTopFrame()), m_List(m_Frame.m_OpcodeList.get()), m_Serial(m_Frame.m_Serial),
      m_CallFrame(worker.GetCallFrame())
{
    if (!m_CallFrame) {
        m_CallFrame = &m_Frame;
    }
}

bool GxOvinOpcodeContext::Report(std::u16string_view message, int32_t pc, bool stackMessage)
{
    const bool live = m_Worker.IsLiveFrame(&m_Frame, m_Serial);
    const std::u16string scriptName = live ? m_Frame.m_Pos.m_ScriptName : u"*";
    const int32_t line = stackMessage ? 0 : (live ? m_Frame.m_Pos.m_Line : -1);
    m_Ovin.Error(scriptName, line, GxFormatText(u"%s[pc=%d]", message, pc));
    return false;
}

bool GxOvinOpcodeContext::BrokenList(int32_t pc)
{
    return Report(u"Exec_Opcode 不正な演算コードです", pc);
}

bool GxOvinOpcodeContext::PushError(int32_t pc)
{
    return Report(u"Exec_PushStack 計算スタックに積むパラメータが不足しています", pc, true);
}

bool GxOvinOpcodeContext::NoBuiltin(int32_t pc)
{
    return Report(u"OPC_CALL_BUILTIN 組み込み関数ポインタが設定されていません", pc);
}

GxOvinVariableTable& GxOvinOpcodeContext::Locals()
{
    return m_CallFrame->m_Locals;
}

GxOvinVariableSet* GxOvinOpcodeContext::FindVariable(std::u16string_view name, size_t operand)
{
    // A null first entry marks the tables as unset, so they are built at the first lookup only. An
    // entity whose worker is set takes its globals from that worker; otherwise the running
    // worker's globals are used.
    if (!m_Tables[0]) {
        GxOvinScriptEntity* entity = m_CallFrame->m_pScriptEntity;
        GxOvinVariableTable* globals =
            entity && entity->m_Worker ? &entity->m_Worker->m_GlobalVariables : &m_Worker.m_GlobalVariables;
        m_Tables = {&m_CallFrame->m_Locals, entity ? &entity->m_Variables : nullptr, globals,
                    &m_Ovin.GetExternVariables()};
    }
    // Sized once, at the first lookup; lists never change.
    auto& lookups = m_List->lookups;
    if (lookups.empty()) {
        lookups.resize(m_List->entries.size());
    }
    // An operand position past the list's end gets a throwaway lookup, so the name is still found
    // but nothing is remembered.
    if (operand < lookups.size()) {
        return GxOvinFindRemembered(name, m_Tables, lookups[operand]);
    }
    GxOvinVariableLookup missingOperand;
    return GxOvinFindVariable(name, m_Tables, missingOperand);
}

void GxOvinOpcodeContext::WarnCreated(std::u16string_view name, int32_t pc)
{
    if (!m_Warn) {
        return;
    }
    const std::u16string message = GxFormatText(u"ローカル変数 $%s を作成しました", name);
    m_Ovin.Warning(m_Frame.m_Pos.m_ScriptName, m_Frame.m_Pos.m_Line, GxFormatText(u"%s[pc=%d]", message, pc));
}

const GxOvinVariable& GxOvinOpcodeContext::ReadVariable(const GxOvinInstruction& in)
{
    // A read keeps its lookup slot at the list entry right after the instruction, pc + 1.
    if (const GxOvinVariableSet* variable = FindVariable(in.name, in.pc + 1)) {
        return variable->m_Value;
    }
    // The new local is not returned: this read still yields Null, and the next read finds the
    // local.
    Locals().CreateLocal(in.name, -1, nullptr);
    WarnCreated(in.name, in.pc);
    return kNull;
}

const GxOvinVariable& GxOvinOpcodeContext::ReadElement(const GxOvinInstruction& in, int32_t index)
{
    GxOvinVariableSet* variable = FindVariable(in.name, in.pc + 1);
    if (!variable) {
        GxOvinVariable created;
        // The new array gets index + 1 elements so that the element exists; index 3 gives 4
        // elements. An index below -1 or past kMaxArraySize leaves the new variable Null.
        if (index >= -1 && static_cast<int64_t>(index) + 1 <= GxOvinVariable::kMaxArraySize) {
            created.MakeArray(static_cast<uint32_t>(index + 1));
        }
        variable = Locals().Add(in.name, created, SCOPE_LOCAL);
        WarnCreated(in.name, in.pc);
    }
    const GxOvinVariable* element = variable->m_Value.GetElement(index);
    return element ? *element : kNull;
}

GxOvinVariableSet* GxOvinOpcodeContext::FindOrCreate(const GxOvinInstruction& in)
{
    // Assignment targets keep their lookup slot at pc + 2, one entry further than reads.
    GxOvinVariableSet* variable = FindVariable(in.name, in.pc + 2);
    if (!variable) {
        variable = Locals().Add(in.name, GxOvinVariable(), SCOPE_LOCAL);
        WarnCreated(in.name, in.pc);
    }
    return variable;
}

bool GxOvinOpcodeContext::CannotAssign(const char16_t* prefix, const GxOvinInstruction& in, int32_t index)
{
    return Report(GxFormatText(u"%s 変数の要素 $%s[%d] に代入できません", prefix, in.name, index), in.pc);
}

bool GxOvinOpcodeContext::CheckTargetIndex(const char16_t* prefix, const GxOvinInstruction& in, int32_t index)
{
    // A non-negative index passes; a negative one is reported, and the result is the false that
    // Report gives.
    return index >= 0 || CannotAssign(prefix, in, index);
}

// A compound assignment to a whole variable done where the variable lies:
// integer operators without building values, and a text appended to the
// variable's own text instead of a new one built from both (the value the
// assignment leaves on the stack is still a copy, as a saved game holds
// it). The same results as the operator functions give; false when neither
// applies.
namespace {

bool AssignInPlace(int32_t opcode, GxOvinVariable& target, GxOvinVariable& value)
{
    int64_t integer = 0;
    // Both sides must be integers and the operator must have an integer shortcut. /= has none and
    // a zero % divisor fails, so those cases fall through to the text path or back to the caller.
    if (target.GetValueType() == GxOvinVariable::Int && value.GetValueType() == GxOvinVariable::Int &&
        GxOvinApplyIntegers(GxOvinCompoundBinaryOpcode(opcode), target.GetRawInt(), value.GetRawInt(), integer)) {
        target.SetInt(integer);
        value.SetInt(integer);
        return true;
    }
    const std::u16string* text = value.GetText();
    // Only := with a text on the right, and only when AppendToStr accepts the target; value then
    // becomes a copy of the joined target.
    if (opcode == OPC_CONCAT_ASSIGN && text && target.AppendToStr(*text)) {
        value = target;
        return true;
    }
    return false;
}

} // namespace

bool GxOvinOpcodeContext::Assign(const char16_t* prefix, const GxOvinInstruction& in, int32_t index,
                                 GxOvinVariable& value)
{
    GxOvinVariableSet* variable = FindOrCreate(in);
    // Only whole-variable compound assignments try the in-place path; element targets and plain =
    // continue below.
    if (index == -1 && in.opcode != OPC_ASSIGN && AssignInPlace(in.opcode, variable->m_Value, value)) {
        return true;
    }
    if (in.opcode != OPC_ASSIGN) {
        // A missing element is taken as Null for the left operand of the compound operator.
        const GxOvinVariable* current = variable->m_Value.GetElement(index);
        value = GxOvinApplyCompound(in.opcode, current ? *current : kNull, value);
    }
    // An element is one level down: the variable must stay within the limit.
    if (index >= 0 && value.NestsDeeperThan(GxOvinVariable::kMaxNesting - 1)) {
        return Report(GxFormatText(u"%s 配列の入れ子が深すぎます $%s[%d]", prefix, in.name, index), in.pc);
    }
    // A store that SetElement refuses is reported with the same message as a negative target
    // index.
    if (!variable->m_Value.SetElement(index, value)) {
        return CannotAssign(prefix, in, index);
    }
    return true;
}

bool GxOvinOpcodeContext::PostIncrement(const GxOvinInstruction& in, int32_t index, GxOvinVariable& old)
{
    GxOvinVariableSet* variable = FindOrCreate(in);
    const GxOvinVariable* current = variable->m_Value.GetElement(index);
    // A missing element starts from Null, and the step is applied to its GetInt64 value.
    old = current ? *current : GxOvinVariable();
    const int64_t step = in.opcode == OPC_POST_INCREMENT ? 1 : -1;
    // The step is added in unsigned arithmetic, so INT64_MAX + 1 wraps to INT64_MIN instead of
    // overflowing.
    const GxOvinVariable next = GxOvinVariable::FromInt(
        static_cast<int64_t>(static_cast<uint64_t>(old.GetInt64()) + static_cast<uint64_t>(step)));
    if (!variable->m_Value.SetElement(index, next)) {
        return CannotAssign(u"OPC_AFTER_*", in, index);
    }
    return true;
}

bool GxOvinOpcodeContext::CallBuiltin(const GxOvinInstruction& in, GxOvinVariable& args, GxOvinVariable& result,
                                      GxOvinBuiltinFunction bound, std::unique_ptr<GxOvinCallSiteLabels>* labels)
{
    // Taken once per context, at the first builtin call, and kept until the context ends.
    if (!m_ListHold) {
        m_ListHold = m_Frame.m_OpcodeList;
    }
    const int64_t index = in.value->GetInt64();
    GxOvinBuiltinCall call{in.name, index, args, m_Worker, m_Entity, result, labels};
    // A bound function receives the call-site labels; otherwise the dispatcher gets the name, the
    // index and the worker's exec stack.
    const bool called = bound ? bound(call)
                              : m_Builtin->Call(in.name, index, args, m_Worker, m_Entity, m_Worker.GetExecStack(), result);
    if (!called) {
        return Report(GxFormatText(u"%s[builtin:%s]", u"関数実行時にエラーが発生したので停止します", in.name), in.pc);
    }
    // The argument vector is emptied and its storage handed to the worker for reuse, so no
    // argument value outlives the call.
    if (std::vector<GxOvinVariable>* used = args.GetElements()) {
        used->clear();
        m_Worker.m_ArgumentStorage = std::move(*used);
    }
    // Checked after the call so the caller can stop running a list whose frame a builtin removed.
    m_FrameLeft = !m_Worker.IsLiveFrame(&m_Frame, m_Serial);
    return true;
}
