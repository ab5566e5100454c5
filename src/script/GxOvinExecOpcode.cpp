// Running a frame's opcode list on the worker's value stack: literals,
// variables (created as locals when missing), operators, assignments,
// increments and builtin calls.
#include <algorithm>
#include <iterator>

#include "script/GxOvin.h"
#include "script/GxOvinEval.h"
#include "script/GxOvinInstruction.h"
#include "script/GxOvinOpcode.h"
#include "script/GxOvinOperators.h"
#include "script/GxOvinWorker.h"

namespace {

GxOvinBinaryOperator BinaryOperatorFor(int32_t opcode)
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

GxOvinUnaryOperator UnaryOperatorFor(int32_t opcode)
{
    switch (opcode) {
    case OPC_UNARY_PLUS: return GxOvinUnaryPlus;
    case OPC_NEGATE: return GxOvinNegate;
    case OPC_COMPLEMENT: return GxOvinComplement;
    default: return GxOvinNot;
    }
}

// The common operators on two integers, computed without building values,
// by the rules the operator functions use. False for the rest (and for a
// zero divisor, which gives Null).
bool ApplyIntegers(int32_t opcode, int64_t a, int64_t b, int64_t& out)
{
    switch (opcode) {
    case OPC_EQUAL: out = a == b; return true;
    case OPC_NOT_EQUAL: out = a != b; return true;
    case OPC_GREATER: out = a > b; return true;
    case OPC_GREATER_EQUAL: out = a >= b; return true;
    case OPC_LESS: out = a < b; return true;
    case OPC_LESS_EQUAL: out = a <= b; return true;
    case OPC_ADD: out = GxOvinIntAdd(a, b); return true;
    case OPC_SUBTRACT: out = GxOvinIntSubtract(a, b); return true;
    case OPC_MULTIPLY: out = GxOvinIntMultiply(a, b); return true;
    case OPC_MODULO: return GxOvinIntModulo(a, b, out);
    case OPC_BIT_AND: out = a & b; return true;
    case OPC_BIT_OR: out = a | b; return true;
    case OPC_BIT_XOR: out = a ^ b; return true;
    default: return false;
    }
}

// The binary operator a compound assignment applies; OPC_NONE for those
// that have no integer shortcut.
int32_t BinaryOpcodeOf(int32_t compound)
{
    switch (compound) {
    case OPC_ADD_ASSIGN: return OPC_ADD;
    case OPC_SUBTRACT_ASSIGN: return OPC_SUBTRACT;
    case OPC_MULTIPLY_ASSIGN: return OPC_MULTIPLY;
    case OPC_MODULO_ASSIGN: return OPC_MODULO;
    case OPC_AND_ASSIGN: return OPC_BIT_AND;
    case OPC_OR_ASSIGN: return OPC_BIT_OR;
    case OPC_XOR_ASSIGN: return OPC_BIT_XOR;
    default: return OPC_NONE;
    }
}

// The operator of a compound assignment; the bit forms work on integers.
GxOvinVariable ApplyCompound(int32_t opcode, const GxOvinVariable& c, const GxOvinVariable& r)
{
    int64_t integer = 0;
    if (c.GetValueType() == GxOvinVariable::Int && r.GetValueType() == GxOvinVariable::Int &&
        ApplyIntegers(BinaryOpcodeOf(opcode), c.GetRawInt(), r.GetRawInt(), integer)) {
        return GxOvinVariable::FromInt(integer);
    }
    switch (opcode) {
    case OPC_ADD_ASSIGN: return GxOvinAdd(c, r);
    case OPC_CONCAT_ASSIGN: return GxOvinConcat(c, r);
    case OPC_SUBTRACT_ASSIGN: return GxOvinSubtract(c, r);
    case OPC_MULTIPLY_ASSIGN: return GxOvinMultiply(c, r);
    case OPC_DIVIDE_ASSIGN: return GxOvinDivide(c, r);
    case OPC_MODULO_ASSIGN: return GxOvinModulo(c, r);
    case OPC_AND_ASSIGN: return GxOvinVariable::FromInt(c.GetInt64() & r.GetInt64());
    case OPC_OR_ASSIGN: return GxOvinVariable::FromInt(c.GetInt64() | r.GetInt64());
    default: return GxOvinVariable::FromInt(c.GetInt64() ^ r.GetInt64());
    }
}

class GxOvinOpcodeRunner {
public:
    GxOvinOpcodeRunner(GxOvinBuiltinBase* builtin, GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker& worker,
                       bool warn)
        : m_Builtin(builtin), m_Entity(entity), m_Ovin(ovin), m_Worker(worker), m_Warn(warn),
          m_Frame(*worker.GetTopFrame()), m_List(m_Frame.m_OpcodeList.get()), m_Serial(m_Frame.m_Serial),
          m_CallFrame(worker.GetCallFrame())
    {
        if (!m_CallFrame) {
            m_CallFrame = &m_Frame;
        }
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
    [[gnu::cold]] bool Report(std::u16string_view message, bool stackMessage = false);
    [[gnu::cold]] bool BrokenList();
    [[gnu::cold]] bool StackError(size_t needed);
    // Opcode words never go onto the value stack.
    bool Push(const GxOvinVariable& value)
    {
        if (value.GetValueType() == GxOvinVariable::Opcode) {
            return PushError();
        }
        m_Worker.m_ValueStack.push_back(value);
        return true;
    }
    bool Push(GxOvinVariable&& value)
    {
        if (value.GetValueType() == GxOvinVariable::Opcode) {
            return PushError();
        }
        m_Worker.m_ValueStack.push_back(std::move(value));
        return true;
    }
    [[gnu::cold]] bool PushError();
    GxOvinVariable Pop()
    {
        GxOvinVariable value = std::move(m_Worker.m_ValueStack.back());
        m_Worker.m_ValueStack.pop_back();
        return value;
    }
    // The variable named at list position `operand`; the list remembers
    // the lookup there for its next run.
    GxOvinVariableSet* FindVariable(std::u16string_view name, size_t operand);
    GxOvinVariableTable& Locals() { return m_CallFrame->m_Locals; }
    void WarnCreated(std::u16string_view name);
    bool PopIndex(int32_t& index);
    bool CallBuiltin(const GxOvinInstruction& in);
    // The count (ARRAYINIT reads it as 32 bits), then that many values
    // into an array in source order. The elements start from `storage`,
    // whose capacity they reuse.
    bool PopCounted(bool narrowCount, GxOvinVariable& array, std::vector<GxOvinVariable> storage = {});
    bool MakeArray();
    bool PushVariable(const GxOvinInstruction& in);
    bool PushArrayElement(const GxOvinInstruction& in);
    // The variable of an assignment, created as a warned local when missing.
    GxOvinVariableSet* FindOrCreate(const GxOvinInstruction& in);
    bool CannotAssign(const char16_t* prefix, std::u16string_view name, int32_t index);
    // Pops the element index of an element target (-1 for a whole variable);
    // a negative element index is reported.
    bool PopTargetIndex(const char16_t* prefix, const GxOvinInstruction& in, int32_t& index);
    bool Assign(const char16_t* prefix, const GxOvinInstruction& in);
    bool PostIncrement(const GxOvinInstruction& in);

    GxOvinBuiltinBase* m_Builtin;
    GxOvinScriptEntity* m_Entity;
    GxOvin& m_Ovin;
    GxOvinWorker& m_Worker;
    bool m_Warn;
    GxOvinExecStackElement& m_Frame;
    const GxOvinOpcodeList* m_List;
    // Taken when a builtin runs: it may remove the frame and with it the
    // last owner of the list that is running.
    std::shared_ptr<const GxOvinOpcodeList> m_ListHold;
    uint64_t m_Serial;
    GxOvinExecStackElement* m_CallFrame;
    int32_t m_Pc = 0;
    bool m_FrameLeft = false;
    // The list's read-out instructions still ahead, while the run follows
    // them.
    const GxOvinInstruction* m_Next = nullptr;
    const GxOvinInstruction* m_End = nullptr;
    // The tables a name is looked up in, in order; found at the first lookup
    // (the call frame and its script stay while the list runs).
    GxOvinLookupTables m_Tables{};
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
        if (m_FrameLeft) {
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
    case GxOvinDecodeResult::NotOpcode: Report(u"Exec_Opcode Opcodeではないパラメータを演算しようとしました"); break;
    case GxOvinDecodeResult::BadOpcode: BrokenList(); break;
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
    case OPC_ALTER_VARARY: return BrokenList();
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
        ApplyIntegers(opcode, left.GetRawInt(), right.GetRawInt(), integer)) {
        left.SetInt(integer);
    } else {
        left = BinaryOperatorFor(opcode)(left, right);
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
    operand = UnaryOperatorFor(opcode)(operand);
    return true;
}

bool GxOvinOpcodeRunner::PushOperand(const GxOvinInstruction& in)
{
    return in.value ? Push(*in.value) : BrokenList();
}

bool GxOvinOpcodeRunner::BrokenList()
{
    return Report(u"Exec_Opcode 不正な演算コードです");
}

bool GxOvinOpcodeRunner::Report(std::u16string_view message, bool stackMessage)
{
    const bool live = m_Worker.IsLiveFrame(&m_Frame, m_Serial);
    const std::u16string scriptName = live ? m_Frame.m_Pos.m_ScriptName : u"*";
    const int32_t line = stackMessage ? 0 : (live ? m_Frame.m_Pos.m_Line : -1);
    m_Ovin.Error(scriptName, line, GxFormatText(u"%s[pc=%d]", message, m_Pc));
    return false;
}

bool GxOvinOpcodeRunner::StackError(size_t needed)
{
    return Report(needed >= 2 ? u"Exec_IsValueLastTwo 計算スタックに必要なパラメータが積まれていません"
                              : u"Exec_IsValueLastOne 計算スタックに必要なパラメータが積まれていません",
                  true);
}

bool GxOvinOpcodeRunner::PushError()
{
    return Report(u"Exec_PushStack 計算スタックに積むパラメータが不足しています", true);
}

GxOvinVariableSet* GxOvinOpcodeRunner::FindVariable(std::u16string_view name, size_t operand)
{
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
    if (operand < lookups.size()) {
        return GxOvinFindRemembered(name, m_Tables, lookups[operand]);
    }
    GxOvinVariableLookup missingOperand;
    return GxOvinFindVariable(name, m_Tables, missingOperand);
}

void GxOvinOpcodeRunner::WarnCreated(std::u16string_view name)
{
    if (!m_Warn) {
        return;
    }
    const std::u16string message = GxFormatText(u"ローカル変数 $%s を作成しました", name);
    m_Ovin.Warning(m_Frame.m_Pos.m_ScriptName, m_Frame.m_Pos.m_Line, GxFormatText(u"%s[pc=%d]", message, m_Pc));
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
        return BrokenList();
    }
    if (const GxOvinVariableSet* variable = FindVariable(in.name, in.pc + 1)) {
        return Push(variable->m_Value);
    }
    Locals().CreateLocal(in.name, -1, nullptr);
    WarnCreated(in.name);
    return Push(GxOvinVariable());
}

bool GxOvinOpcodeRunner::PushArrayElement(const GxOvinInstruction& in)
{
    int32_t index = 0;
    if (!in.hasName) {
        return BrokenList();
    }
    if (!PopIndex(index)) {
        return false;
    }
    GxOvinVariableSet* variable = FindVariable(in.name, in.pc + 1);
    if (!variable) {
        GxOvinVariable created;
        if (index >= -1 && static_cast<int64_t>(index) + 1 <= GxOvinVariable::kMaxArraySize) {
            created.MakeArray(static_cast<uint32_t>(index + 1));
        }
        variable = Locals().Add(in.name, created, SCOPE_LOCAL);
        WarnCreated(in.name);
    }
    const GxOvinVariable* element = variable->m_Value.GetElement(index);
    return element ? Push(*element) : Push(GxOvinVariable());
}

GxOvinVariableSet* GxOvinOpcodeRunner::FindOrCreate(const GxOvinInstruction& in)
{
    GxOvinVariableSet* variable = FindVariable(in.name, in.pc + 2);
    if (!variable) {
        variable = Locals().Add(in.name, GxOvinVariable(), SCOPE_LOCAL);
        WarnCreated(in.name);
    }
    return variable;
}

bool GxOvinOpcodeRunner::CannotAssign(const char16_t* prefix, std::u16string_view name, int32_t index)
{
    return Report(GxFormatText(u"%s 変数の要素 $%s[%d] に代入できません", prefix, name, index));
}

bool GxOvinOpcodeRunner::PopTargetIndex(const char16_t* prefix, const GxOvinInstruction& in, int32_t& index)
{
    if (in.marker != OPC_ALTER_VARARY) {
        return true;
    }
    if (!PopIndex(index)) {
        return false;
    }
    return index >= 0 || CannotAssign(prefix, in.name, index);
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
        Report(GxFormatText(u"%s Opecodeが壊れています", prefix));
        if (in.opcode != OPC_ASSIGN) {
            value = ApplyCompound(in.opcode, GxOvinVariable(), value);
        }
        return Push(std::move(value));
    }
    GxOvinVariableSet* variable = FindOrCreate(in);
    if (in.opcode != OPC_ASSIGN) {
        static const GxOvinVariable null;
        const GxOvinVariable* current = variable->m_Value.GetElement(index);
        value = ApplyCompound(in.opcode, current ? *current : null, value);
    }
    // An element is one level down: the variable must stay within the limit.
    if (index >= 0 && value.NestsDeeperThan(GxOvinVariable::kMaxNesting - 1)) {
        return Report(GxFormatText(u"%s 配列の入れ子が深すぎます $%s[%d]", prefix, in.name, index));
    }
    if (!variable->m_Value.SetElement(index, value)) {
        return CannotAssign(prefix, in.name, index);
    }
    return Push(std::move(value));
}

bool GxOvinOpcodeRunner::PostIncrement(const GxOvinInstruction& in)
{
    const char16_t* prefix = u"OPC_AFTER_*";
    int32_t index = -1;
    if (!PopTargetIndex(prefix, in, index)) {
        return false;
    }
    if (in.marker == 0) {
        Report(GxFormatText(u"%s Opecodeが壊れています", prefix));
        return Push(GxOvinVariable());
    }
    GxOvinVariableSet* variable = FindOrCreate(in);
    const GxOvinVariable* current = variable->m_Value.GetElement(index);
    GxOvinVariable old = current ? *current : GxOvinVariable();
    const int64_t step = in.opcode == OPC_POST_INCREMENT ? 1 : -1;
    const GxOvinVariable next = GxOvinVariable::FromInt(static_cast<int64_t>(static_cast<uint64_t>(old.GetInt64()) +
                                                                             static_cast<uint64_t>(step)));
    if (!variable->m_Value.SetElement(index, next)) {
        return CannotAssign(prefix, in.name, index);
    }
    return Push(std::move(old));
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
        return Report(u"ARRAYINIT 配列の入れ子が深すぎます");
    }
    return Push(std::move(array));
}

bool GxOvinOpcodeRunner::CallBuiltin(const GxOvinInstruction& in)
{
    if (!in.value || !in.hasName) {
        return BrokenList();
    }
    if (!m_Builtin) {
        return Report(u"OPC_CALL_BUILTIN 組み込み関数ポインタが設定されていません");
    }
    GxOvinVariable args;
    // The argument array of the last call lends its storage; taken, so a
    // builtin that runs script code makes its own.
    if (!PopCounted(false, args, std::move(m_Worker.m_ArgumentStorage))) {
        return false;
    }
    GxOvinVariable result;
    if (!m_ListHold) {
        m_ListHold = m_Frame.m_OpcodeList;
    }
    if (!m_Builtin->Call(in.name, in.value->GetInt64(), args, m_Worker, m_Entity, m_Worker.GetExecStack(), result)) {
        return Report(GxFormatText(u"%s[builtin:%s]", u"関数実行時にエラーが発生したので停止します", in.name));
    }
    if (std::vector<GxOvinVariable>* used = args.GetElements()) {
        used->clear();
        m_Worker.m_ArgumentStorage = std::move(*used);
    }
    m_FrameLeft = !m_Worker.IsLiveFrame(&m_Frame, m_Serial);
    return Push(std::move(result));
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
