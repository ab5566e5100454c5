// Running a frame's opcode list on the worker's value stack: literals,
// variables (created as locals when missing), operators, assignments,
// increments and builtin calls.
#include <algorithm>
#include <iterator>

#include "script/GxOvin.h"
#include "script/GxOvinEval.h"
#include "script/GxOvinInstruction.h"
#include "script/GxOvinOpcode.h"
#include "script/GxOvinOpcodeContext.h"
#include "script/GxOvinOpcodeRules.h"
#include "script/GxOvinWorker.h"

namespace {

class GxOvinOpcodeRunner {
public:
    GxOvinOpcodeRunner(GxOvinBuiltinBase* builtin, GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker& worker,
                       bool warn)
        : m_Context(builtin, entity, ovin, worker, warn), m_Worker(worker), m_Frame(m_Context.Frame()),
          m_List(m_Context.List())
    {
    }

    int Run();

private:
    // The instruction at the current position read and checked now, for
    // lists not read out beforehand; null when reported.
    const GxOvinInstruction* ReadAtPc();
    bool Execute(const GxOvinInstruction& in);
    bool ApplyBinary(int32_t opcode);
    bool ApplyUnary(int32_t opcode);
    bool PushOperand(const GxOvinInstruction& in);
    // Failures are rare: kept out of the paths that run every opcode.
    [[gnu::cold]] bool StackError(size_t needed);
    // Opcode words never go onto the value stack.
    bool Push(const GxOvinVariable& value)
    {
        if (value.GetValueType() == GxOvinVariable::Opcode) {
            return m_Context.PushError(m_Pc);
        }
        m_Worker.m_ValueStack.push_back(value);
        return true;
    }
    bool Push(GxOvinVariable&& value)
    {
        if (value.GetValueType() == GxOvinVariable::Opcode) {
            return m_Context.PushError(m_Pc);
        }
        m_Worker.m_ValueStack.push_back(std::move(value));
        return true;
    }
    GxOvinVariable Pop()
    {
        GxOvinVariable value = std::move(m_Worker.m_ValueStack.back());
        m_Worker.m_ValueStack.pop_back();
        return value;
    }
    bool PopIndex(int32_t& index);
    bool CallBuiltin(const GxOvinInstruction& in);
    // The count (ARRAYINIT reads it as 32 bits), then that many values
    // into an array in source order. The elements start from `storage`,
    // whose capacity they reuse.
    bool PopCounted(bool narrowCount, GxOvinVariable& array, std::vector<GxOvinVariable> storage = {});
    bool MakeArray();
    bool PushVariable(const GxOvinInstruction& in);
    bool PushArrayElement(const GxOvinInstruction& in);
    // Pops the element index of an element target (-1 for a whole variable);
    // a negative element index is reported.
    bool PopTargetIndex(const char16_t* prefix, const GxOvinInstruction& in, int32_t& index);
    bool Assign(const char16_t* prefix, const GxOvinInstruction& in);
    bool PostIncrement(const GxOvinInstruction& in);

    GxOvinOpcodeContext m_Context;
    GxOvinWorker& m_Worker;
    GxOvinExecStackElement& m_Frame;
    const GxOvinOpcodeList* m_List;
    int32_t m_Pc = 0;
    // The list's read-out instructions still ahead, while the run follows
    // them.
    const GxOvinInstruction* m_Next = nullptr;
    const GxOvinInstruction* m_End = nullptr;
    // An instruction read as the list runs, and its converted name; made
    // only for lists that are not read out beforehand.
    struct ReadInstruction {
        GxOvinInstruction instruction;
        std::u16string nameStorage;
    };
    std::unique_ptr<ReadInstruction> m_Read;
};

int GxOvinOpcodeRunner::Run()
{
    if (!m_List || m_List->entries.empty()) {
        return 1;
    }
    const size_t size = m_List->entries.size();
    if (m_Frame.m_OpcodePos < 0 || static_cast<size_t>(m_Frame.m_OpcodePos) >= size) {
        return 0;
    }
    m_Next = m_List->instructions.data();
    m_End = m_Next + m_List->instructions.size();
    while (static_cast<size_t>(m_Frame.m_OpcodePos) < size) {
        m_Pc = m_Frame.m_OpcodePos;
        const GxOvinInstruction* in = m_Next != m_End && m_Next->pc == m_Pc ? m_Next++ : ReadAtPc();
        if (!in || !Execute(*in)) {
            return 0;
        }
        if (m_Context.FrameLeft()) {
            return 1;
        }
        m_Frame.m_OpcodePos += in->width;
    }
    return 1;
}

const GxOvinInstruction* GxOvinOpcodeRunner::ReadAtPc()
{
    // Off the read-out sequence (a builtin moved the position, or the list
    // came from a saved game): read and check each opcode from here on.
    m_Next = m_End;
    if (!m_Read) {
        m_Read = std::make_unique<ReadInstruction>();
    }
    switch (GxOvinDecodeInstruction(m_List->entries, m_Pc, m_Read->instruction, m_Read->nameStorage)) {
    case GxOvinDecodeResult::Ok: return &m_Read->instruction;
    case GxOvinDecodeResult::NotOpcode:
        m_Context.Report(u"Exec_Opcode Opcodeではないパラメータを演算しようとしました", m_Pc);
        break;
    case GxOvinDecodeResult::BadOpcode: m_Context.BrokenList(m_Pc); break;
    }
    return nullptr;
}

bool GxOvinOpcodeRunner::Execute(const GxOvinInstruction& in)
{
    switch (in.opcode) {
    case OPC_NONE:
    case OPC_SEPARATOR:
    case OPC_ELEMENT:
    case OPC_ARRAYINDEX:
    case OPC_PRE_INCREMENT:
    case OPC_PRE_DECREMENT: return true;
    case OPC_EQUAL:
    case OPC_NOT_EQUAL:
    case OPC_GREATER:
    case OPC_GREATER_EQUAL:
    case OPC_LESS:
    case OPC_LESS_EQUAL:
    case OPC_ADD:
    case OPC_CONCAT:
    case OPC_SUBTRACT:
    case OPC_MULTIPLY:
    case OPC_DIVIDE:
    case OPC_MODULO:
    case OPC_BIT_AND:
    case OPC_BIT_OR:
    case OPC_BIT_XOR:
    case OPC_SHIFT_LEFT:
    case OPC_SHIFT_RIGHT:
    case OPC_LOGICAL_AND:
    case OPC_LOGICAL_OR: return ApplyBinary(in.opcode);
    case OPC_UNARY_PLUS:
    case OPC_NEGATE:
    case OPC_COMPLEMENT:
    case OPC_NOT: return ApplyUnary(in.opcode);
    case OPC_PUSH_INT:
    case OPC_PUSH_FLT:
    case OPC_PUSH_STR:
    case OPC_ELEMENTNUM: return PushOperand(in);
    case OPC_PUSH_NULL: return Push(GxOvinVariable());
    case OPC_PUSH_VAR: return PushVariable(in);
    case OPC_PUSH_VARARY: return PushArrayElement(in);
    case OPC_CALL_BUILTIN: return CallBuiltin(in);
    case OPC_ARRAYINIT: return MakeArray();
    case OPC_POST_INCREMENT:
    case OPC_POST_DECREMENT: return PostIncrement(in);
    case OPC_ASSIGN: return Assign(u"OPC_ASSIGN", in);
    case OPC_ALTER_VAR:
    case OPC_ALTER_VARARY: return m_Context.BrokenList(m_Pc);
    default: return Assign(u"OPC_ASSIGN_*", in);
    }
}

bool GxOvinOpcodeRunner::ApplyBinary(int32_t opcode)
{
    std::vector<GxOvinVariable>& stack = m_Worker.m_ValueStack;
    if (stack.size() < 2) {
        return StackError(2);
    }
    // The result replaces the left operand; both are read where they lie.
    GxOvinVariable& left = stack[stack.size() - 2];
    const GxOvinVariable& right = stack.back();
    int64_t integer = 0;
    if (left.GetValueType() == GxOvinVariable::Int && right.GetValueType() == GxOvinVariable::Int &&
        GxOvinApplyIntegers(opcode, left.GetRawInt(), right.GetRawInt(), integer)) {
        left.SetInt(integer);
    } else {
        left = GxOvinBinaryOperatorFor(opcode)(left, right);
    }
    stack.pop_back();
    return true;
}

bool GxOvinOpcodeRunner::ApplyUnary(int32_t opcode)
{
    if (m_Worker.m_ValueStack.empty()) {
        return StackError(1);
    }
    GxOvinVariable& operand = m_Worker.m_ValueStack.back();
    operand = GxOvinUnaryOperatorFor(opcode)(operand);
    return true;
}

bool GxOvinOpcodeRunner::PushOperand(const GxOvinInstruction& in)
{
    return in.value ? Push(*in.value) : m_Context.BrokenList(m_Pc);
}

bool GxOvinOpcodeRunner::StackError(size_t needed)
{
    return m_Context.Report(needed >= 2 ? u"Exec_IsValueLastTwo 計算スタックに必要なパラメータが積まれていません"
                                        : u"Exec_IsValueLastOne 計算スタックに必要なパラメータが積まれていません",
                            m_Pc, true);
}

bool GxOvinOpcodeRunner::PopIndex(int32_t& index)
{
    if (m_Worker.m_ValueStack.empty()) {
        return StackError(1);
    }
    index = Pop().GetInt32();
    return true;
}

bool GxOvinOpcodeRunner::PushVariable(const GxOvinInstruction& in)
{
    if (!in.hasName) {
        return m_Context.BrokenList(m_Pc);
    }
    return Push(m_Context.ReadVariable(in));
}

bool GxOvinOpcodeRunner::PushArrayElement(const GxOvinInstruction& in)
{
    int32_t index = 0;
    if (!in.hasName) {
        return m_Context.BrokenList(m_Pc);
    }
    if (!PopIndex(index)) {
        return false;
    }
    return Push(m_Context.ReadElement(in, index));
}

bool GxOvinOpcodeRunner::PopTargetIndex(const char16_t* prefix, const GxOvinInstruction& in, int32_t& index)
{
    if (in.marker != OPC_ALTER_VARARY) {
        return true;
    }
    if (!PopIndex(index)) {
        return false;
    }
    return m_Context.CheckTargetIndex(prefix, in, index);
}

bool GxOvinOpcodeRunner::Assign(const char16_t* prefix, const GxOvinInstruction& in)
{
    if (m_Worker.m_ValueStack.empty()) {
        return StackError(1);
    }
    GxOvinVariable value = Pop();
    int32_t index = -1;
    if (!PopTargetIndex(prefix, in, index)) {
        return false;
    }
    if (in.marker == 0) {
        m_Context.Report(GxFormatText(u"%s Opecodeが壊れています", prefix), m_Pc);
        if (in.opcode != OPC_ASSIGN) {
            value = GxOvinApplyCompound(in.opcode, GxOvinVariable(), value);
        }
        return Push(std::move(value));
    }
    return m_Context.Assign(prefix, in, index, value) && Push(std::move(value));
}

bool GxOvinOpcodeRunner::PostIncrement(const GxOvinInstruction& in)
{
    const char16_t* prefix = u"OPC_AFTER_*";
    int32_t index = -1;
    if (!PopTargetIndex(prefix, in, index)) {
        return false;
    }
    if (in.marker == 0) {
        m_Context.Report(GxFormatText(u"%s Opecodeが壊れています", prefix), m_Pc);
        return Push(GxOvinVariable());
    }
    GxOvinVariable old;
    return m_Context.PostIncrement(in, index, old) && Push(std::move(old));
}

bool GxOvinOpcodeRunner::PopCounted(bool narrowCount, GxOvinVariable& array, std::vector<GxOvinVariable> storage)
{
    if (m_Worker.m_ValueStack.empty()) {
        return StackError(1);
    }
    const GxOvinVariable countValue = Pop();
    const int64_t count = narrowCount ? countValue.GetInt32() : countValue.GetInt64();
    // Checked before popping: a damaged list must not pop what is not there.
    if (count < 0 || static_cast<uint64_t>(count) > m_Worker.m_ValueStack.size()) {
        return StackError(1);
    }
    // Values past the largest array are dropped.
    std::vector<GxOvinVariable>& stack = m_Worker.m_ValueStack;
    const auto first = stack.end() - count;
    const auto last = first + std::min<int64_t>(count, GxOvinVariable::kMaxArraySize);
    storage.assign(std::make_move_iterator(first), std::make_move_iterator(last));
    array = GxOvinVariable::FromElements(std::move(storage));
    stack.erase(first, stack.end());
    return true;
}

bool GxOvinOpcodeRunner::MakeArray()
{
    GxOvinVariable array;
    if (!PopCounted(true, array)) {
        return false;
    }
    if (array.NestsDeeperThan(GxOvinVariable::kMaxNesting)) {
        return m_Context.Report(u"ARRAYINIT 配列の入れ子が深すぎます", m_Pc);
    }
    return Push(std::move(array));
}

bool GxOvinOpcodeRunner::CallBuiltin(const GxOvinInstruction& in)
{
    if (!in.value || !in.hasName) {
        return m_Context.BrokenList(m_Pc);
    }
    if (!m_Context.HasBuiltin()) {
        return m_Context.NoBuiltin(m_Pc);
    }
    GxOvinVariable args;
    // The argument array of the last call lends its storage; taken, so a
    // builtin that runs script code makes its own.
    if (!PopCounted(false, args, std::move(m_Worker.m_ArgumentStorage))) {
        return false;
    }
    GxOvinVariable result;
    return m_Context.CallBuiltin(in, args, result) && Push(std::move(result));
}

} // namespace

int Exec_Opcode(GxOvinBuiltinBase* builtin, GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker* worker,
                bool warn)
{
    if (!worker) {
        ovin.Error(u"*", -1, u"Exec_Opcode ExecStackとValueStackが指定されていません[pc=-1]");
        return 0;
    }
    if (!worker->GetTopFrame()) {
        return 1;
    }
    GxOvinOpcodeRunner runner(builtin, entity, ovin, *worker, warn);
    return runner.Run();
}
