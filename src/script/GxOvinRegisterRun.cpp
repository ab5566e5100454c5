// Running the register form of the top frame's opcode list. The slots are
// the worker's value stack; a builtin sees it holding exactly the values
// below its arguments, and an error leaves it, and the frame's opcode
// position, as the stack form leaves them.
#include "script/GxOvinRegisterRun.h"

#include <algorithm>
#include <iterator>

#include "script/GxOvin.h"
#include "script/GxOvinOpcodeContext.h"
#include "script/GxOvinOpcodeRules.h"
#include "script/GxOvinRegisterProgram.h"
#include "script/GxOvinWorker.h"

namespace {

using Kind = GxOvinRegisterOperand::Kind;
using OpKind = GxOvinRegisterOpKind;

const GxOvinVariable kNull;

class GxOvinRegisterRunner {
public:
    GxOvinRegisterRunner(const GxOvinRegisterProgram& program, GxOvinBuiltinBase* builtin,
                         GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker& worker, bool warn)
        : m_Program(program), m_Context(builtin, entity, ovin, worker, warn), m_Frame(m_Context.Frame()),
          m_Slots(worker.m_ValueStack)
    {
    }

    int Run();

private:
    bool Execute(const GxOvinRegisterOp& op);
    // The value of an operand; null when it could not be pushed (reported,
    // with the stack as the stack form leaves it).
    const GxOvinVariable* Read(const GxOvinRegisterOperand& operand, const GxOvinRegisterOp& op);
    // The values of both operands of `op`, read in the order the stack form
    // pushed them.
    bool ReadBoth(const GxOvinRegisterOp& op, const GxOvinVariable*& a, const GxOvinVariable*& b);
    // A push at `slot` failed: the stack form would have pushed the values
    // below it, so the ones `op` read are put in their slots, and the stack
    // ends at `slot`.
    void StopAt(const GxOvinRegisterOp& op, uint16_t slot, int32_t pc);
    // Stores a result; an opcode word is refused as the stack form refuses it.
    bool Store(uint16_t slot, GxOvinVariable&& value, int32_t pc);
    bool Load(const GxOvinRegisterOp& op);
    bool Binary(const GxOvinRegisterOp& op);
    bool Unary(const GxOvinRegisterOp& op);
    bool LoadElement(const GxOvinRegisterOp& op);
    bool Assign(const GxOvinRegisterOp& op);
    bool PostIncrement(const GxOvinRegisterOp& op);
    bool MakeArray(const GxOvinRegisterOp& op);
    bool CallBuiltin(const GxOvinRegisterOp& op);
    // The registers base .. base + count - 1, moved into an array whose
    // elements start from `storage`; the stack then ends at `base`.
    GxOvinVariable TakeArray(const GxOvinRegisterOp& op, std::vector<GxOvinVariable> storage = {});
    // Opcode position and stack after a failed operation.
    bool Failed(int32_t pc, size_t depth);

    const GxOvinRegisterProgram& m_Program;
    GxOvinOpcodeContext m_Context;
    GxOvinExecStackElement& m_Frame;
    std::vector<GxOvinVariable>& m_Slots;
};

int GxOvinRegisterRunner::Run()
{
    m_Slots.resize(m_Program.slotCount);
    for (const GxOvinRegisterOp& op : m_Program.ops) {
        if (!Execute(op)) {
            return 0;
        }
        if (m_Context.FrameLeft()) {
            return 1;
        }
    }
    m_Slots.resize(m_Program.resultCount);
    m_Frame.m_OpcodePos = static_cast<int32_t>(m_Context.List()->entries.size());
    return 1;
}

bool GxOvinRegisterRunner::Execute(const GxOvinRegisterOp& op)
{
    switch (op.kind) {
    case OpKind::Load: return Load(op);
    case OpKind::Binary: return Binary(op);
    case OpKind::Unary: return Unary(op);
    case OpKind::LoadElement: return LoadElement(op);
    case OpKind::Assign: return Assign(op);
    case OpKind::PostIncrement: return PostIncrement(op);
    case OpKind::MakeArray: return MakeArray(op);
    case OpKind::CallBuiltin: return CallBuiltin(op);
    }
    return false;
}

bool GxOvinRegisterRunner::Failed(int32_t pc, size_t depth)
{
    m_Slots.resize(depth);
    m_Frame.m_OpcodePos = pc;
    return false;
}

void GxOvinRegisterRunner::StopAt(const GxOvinRegisterOp& op, uint16_t slot, int32_t pc)
{
    // A variable read before is already in its slot (ReadBoth puts it there).
    for (const GxOvinRegisterOperand* operand : {&op.a, &op.b}) {
        const bool read = (operand == &op.a ? op.hasA : op.hasB) && operand->slot < slot;
        if (read && operand->kind == Kind::Constant) {
            m_Slots[operand->slot] = operand->push->value ? *operand->push->value : GxOvinVariable();
        }
    }
    Failed(pc, slot);
}

const GxOvinVariable* GxOvinRegisterRunner::Read(const GxOvinRegisterOperand& operand, const GxOvinRegisterOp& op)
{
    switch (operand.kind) {
    case Kind::Register: return &m_Slots[operand.slot];
    case Kind::Constant: return operand.push->value ? operand.push->value : &kNull;
    case Kind::Variable: break;
    }
    const GxOvinVariable& value = m_Context.ReadVariable(*operand.push);
    if (value.GetValueType() == GxOvinVariable::Opcode) {
        StopAt(op, operand.slot, operand.push->pc);
        m_Context.PushError(operand.push->pc);
        return nullptr;
    }
    return &value;
}

bool GxOvinRegisterRunner::ReadBoth(const GxOvinRegisterOp& op, const GxOvinVariable*& a,
                                    const GxOvinVariable*& b)
{
    const bool aFirst = op.a.slot < op.b.slot;
    const GxOvinRegisterOperand& first = aFirst ? op.a : op.b;
    const GxOvinRegisterOperand& second = aFirst ? op.b : op.a;
    const GxOvinVariable* firstValue = Read(first, op);
    if (!firstValue) {
        return false;
    }
    // Reading the second may create a variable and move the first.
    if (first.kind == Kind::Variable && second.kind == Kind::Variable) {
        m_Slots[first.slot] = *firstValue;
        firstValue = &m_Slots[first.slot];
    }
    const GxOvinVariable* secondValue = Read(second, op);
    if (!secondValue) {
        return false;
    }
    a = aFirst ? firstValue : secondValue;
    b = aFirst ? secondValue : firstValue;
    return true;
}

bool GxOvinRegisterRunner::Store(uint16_t slot, GxOvinVariable&& value, int32_t pc)
{
    if (value.GetValueType() == GxOvinVariable::Opcode) {
        m_Context.PushError(pc);
        return Failed(pc, slot);
    }
    m_Slots[slot] = std::move(value);
    return true;
}

bool GxOvinRegisterRunner::Load(const GxOvinRegisterOp& op)
{
    const GxOvinVariable* value = Read(op.a, op);
    if (!value) {
        return false;
    }
    m_Slots[op.base] = *value;
    return true;
}

bool GxOvinRegisterRunner::Binary(const GxOvinRegisterOp& op)
{
    const GxOvinVariable* left = nullptr;
    const GxOvinVariable* right = nullptr;
    if (!ReadBoth(op, left, right)) {
        return false;
    }
    const int32_t opcode = op.in->opcode;
    int64_t integer = 0;
    if (left->GetValueType() == GxOvinVariable::Int && right->GetValueType() == GxOvinVariable::Int &&
        GxOvinApplyIntegers(opcode, left->GetRawInt(), right->GetRawInt(), integer)) {
        m_Slots[op.base].SetInt(integer);
    } else {
        m_Slots[op.base] = GxOvinBinaryOperatorFor(opcode)(*left, *right);
    }
    return true;
}

bool GxOvinRegisterRunner::Unary(const GxOvinRegisterOp& op)
{
    const GxOvinVariable* operand = Read(op.a, op);
    if (!operand) {
        return false;
    }
    m_Slots[op.base] = GxOvinUnaryOperatorFor(op.in->opcode)(*operand);
    return true;
}

bool GxOvinRegisterRunner::LoadElement(const GxOvinRegisterOp& op)
{
    const GxOvinVariable* index = Read(op.a, op);
    if (!index) {
        return false;
    }
    GxOvinVariable element = m_Context.ReadElement(*op.in, index->GetInt32());
    return Store(op.base, std::move(element), op.in->pc);
}

bool GxOvinRegisterRunner::Assign(const GxOvinRegisterOp& op)
{
    const char16_t* prefix = op.in->opcode == OPC_ASSIGN ? u"OPC_ASSIGN" : u"OPC_ASSIGN_*";
    const GxOvinVariable* value = nullptr;
    int32_t index = -1;
    if (op.hasB) {
        const GxOvinVariable* element = nullptr;
        if (!ReadBoth(op, value, element)) {
            return false;
        }
        index = element->GetInt32();
    } else if (!(value = Read(op.a, op))) {
        return false;
    }
    GxOvinVariable result = *value;
    if ((op.hasB && !m_Context.CheckTargetIndex(prefix, *op.in, index)) ||
        !m_Context.Assign(prefix, *op.in, index, result)) {
        return Failed(op.in->pc, op.base);
    }
    return Store(op.base, std::move(result), op.in->pc);
}

bool GxOvinRegisterRunner::PostIncrement(const GxOvinRegisterOp& op)
{
    int32_t index = -1;
    if (op.hasA) {
        const GxOvinVariable* element = Read(op.a, op);
        if (!element) {
            return false;
        }
        index = element->GetInt32();
    }
    GxOvinVariable old;
    if ((op.hasA && !m_Context.CheckTargetIndex(u"OPC_AFTER_*", *op.in, index)) ||
        !m_Context.PostIncrement(*op.in, index, old)) {
        return Failed(op.in->pc, op.base);
    }
    return Store(op.base, std::move(old), op.in->pc);
}

GxOvinVariable GxOvinRegisterRunner::TakeArray(const GxOvinRegisterOp& op, std::vector<GxOvinVariable> storage)
{
    const auto first = m_Slots.begin() + op.base;
    storage.assign(std::make_move_iterator(first), std::make_move_iterator(first + op.count));
    m_Slots.resize(op.base);
    return GxOvinVariable::FromElements(std::move(storage));
}

bool GxOvinRegisterRunner::MakeArray(const GxOvinRegisterOp& op)
{
    GxOvinVariable array = TakeArray(op);
    if (array.NestsDeeperThan(GxOvinVariable::kMaxNesting)) {
        m_Context.Report(u"ARRAYINIT 配列の入れ子が深すぎます", op.in->pc);
        return Failed(op.in->pc, op.base);
    }
    m_Slots.resize(m_Program.slotCount);
    m_Slots[op.base] = std::move(array);
    return true;
}

bool GxOvinRegisterRunner::CallBuiltin(const GxOvinRegisterOp& op)
{
    const int32_t pc = op.in->pc;
    if (!m_Context.HasBuiltin()) {
        m_Slots.resize(op.base + op.count);
        m_Slots.push_back(*op.a.push->value);
        m_Frame.m_OpcodePos = pc;
        return m_Context.NoBuiltin(pc);
    }
    GxOvinWorker& worker = m_Context.Worker();
    // The argument array of the last call lends its storage; taken, so a
    // builtin that runs script code makes its own.
    GxOvinVariable args = TakeArray(op, std::move(worker.m_ArgumentStorage));
    m_Frame.m_OpcodePos = pc;
    GxOvinBuiltinBase* builtin = m_Context.Builtin();
    if (op.boundBy != builtin->GetIdentity()) {
        op.bound = builtin->Bind(op.in->value->GetInt64(), op.count);
        op.boundBy = builtin->GetIdentity();
    }
    GxOvinVariable result;
    if (!m_Context.CallBuiltin(*op.in, args, result, op.bound, &op.labels)) {
        return Failed(pc, op.base);
    }
    if (result.GetValueType() == GxOvinVariable::Opcode) {
        m_Context.PushError(pc);
        return false;
    }
    if (m_Context.FrameLeft()) {
        m_Slots.push_back(std::move(result));
        return true;
    }
    m_Slots.resize(m_Program.slotCount);
    m_Slots[op.base] = std::move(result);
    return true;
}

} // namespace

int GxOvinRunRegisterProgram(const GxOvinRegisterProgram& program, GxOvinBuiltinBase* builtin,
                             GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker& worker, bool warn)
{
    GxOvinRegisterRunner runner(program, builtin, entity, ovin, worker, warn);
    return runner.Run();
}
