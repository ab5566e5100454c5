#include "script/GxOvinRegisterProgram.h"

#include <utility>

#include "script/GxOvinOpcode.h"
#include "script/GxOvinVariable.h"

namespace {

using Kind = GxOvinRegisterOperand::Kind;
using OpKind = GxOvinRegisterOpKind;

// More would not fit the slot numbers; no compiled expression comes close.
constexpr size_t kMaxSlots = 4096;

bool IsBinary(int32_t opcode)
{
    return (opcode >= OPC_EQUAL && opcode <= OPC_MODULO) || (opcode >= OPC_BIT_AND && opcode <= OPC_BIT_XOR) ||
           opcode == OPC_SHIFT_LEFT || opcode == OPC_SHIFT_RIGHT || opcode == OPC_LOGICAL_AND ||
           opcode == OPC_LOGICAL_OR;
}

bool IsUnary(int32_t opcode)
{
    return opcode == OPC_UNARY_PLUS || opcode == OPC_NEGATE || opcode == OPC_COMPLEMENT || opcode == OPC_NOT;
}

bool IsNoOperation(int32_t opcode)
{
    return opcode == OPC_NONE || opcode == OPC_SEPARATOR || opcode == OPC_ELEMENT || opcode == OPC_ARRAYINDEX ||
           opcode == OPC_PRE_INCREMENT || opcode == OPC_PRE_DECREMENT;
}

bool IsConstantPush(int32_t opcode)
{
    return opcode == OPC_PUSH_INT || opcode == OPC_PUSH_FLT || opcode == OPC_PUSH_STR ||
           opcode == OPC_ELEMENTNUM || opcode == OPC_PUSH_NULL;
}

// Follows the stack form's slots through the list. A push is held back as
// the operand of whatever uses it next; anything emitted before that first
// loads the held values below the ones it uses, so variables are read in the
// order the stack form reads them.
class ProgramBuilder {
public:
    bool Add(const GxOvinInstruction& in);
    std::unique_ptr<const GxOvinRegisterProgram> Finish();

private:
    bool Push(GxOvinRegisterOperand operand);
    // The top `count` slots as operands, after loading every held value
    // below them; false when the stack has fewer.
    bool Take(uint32_t count);
    // Adds `op`, whose result takes the place of what it used.
    bool Emit(GxOvinRegisterOp op);
    void LoadHeldBelow(size_t depth);
    bool AddTarget(const GxOvinInstruction& in, OpKind kind);
    bool AddCounted(const GxOvinInstruction& in, OpKind kind);

    std::vector<GxOvinRegisterOperand> m_Stack;
    GxOvinRegisterProgram m_Program;
};

bool ProgramBuilder::Push(GxOvinRegisterOperand operand)
{
    operand.slot = static_cast<uint16_t>(m_Stack.size());
    m_Stack.push_back(operand);
    if (m_Stack.size() > kMaxSlots) {
        return false;
    }
    m_Program.slotCount = std::max<uint32_t>(m_Program.slotCount, static_cast<uint32_t>(m_Stack.size()));
    return true;
}

void ProgramBuilder::LoadHeldBelow(size_t depth)
{
    for (size_t slot = 0; slot < depth; ++slot) {
        GxOvinRegisterOperand& held = m_Stack[slot];
        if (held.kind != Kind::Register) {
            GxOvinRegisterOp load;
            load.kind = OpKind::Load;
            load.base = held.slot;
            load.hasA = true;
            load.a = held;
            load.in = held.push;
            m_Program.ops.push_back(std::move(load));
            held.kind = Kind::Register;
        }
    }
}

bool ProgramBuilder::Take(uint32_t count)
{
    if (m_Stack.size() < count) {
        return false;
    }
    LoadHeldBelow(m_Stack.size() - count);
    return true;
}

bool ProgramBuilder::Emit(GxOvinRegisterOp op)
{
    const uint16_t base = op.base;
    m_Program.ops.push_back(std::move(op));
    m_Stack.resize(base);
    return Push({});
}

bool ProgramBuilder::AddTarget(const GxOvinInstruction& in, OpKind kind)
{
    if (in.marker == 0 || !in.hasName) {
        return false;
    }
    const bool element = in.marker == OPC_ALTER_VARARY;
    // An assignment takes its value from the top and the element index from
    // below it; an increment takes just the index.
    const uint32_t taken = (kind == OpKind::Assign ? 1 : 0) + (element ? 1 : 0);
    if (!Take(taken)) {
        return false;
    }
    GxOvinRegisterOp op;
    op.kind = kind;
    op.in = &in;
    op.base = static_cast<uint16_t>(m_Stack.size() - taken);
    if (kind == OpKind::Assign) {
        op.hasA = true;
        op.a = m_Stack.back();
        op.hasB = element;
        if (element) {
            op.b = m_Stack[m_Stack.size() - 2];
        }
    } else if (element) {
        op.hasA = true;
        op.a = m_Stack.back();
    }
    return Emit(std::move(op));
}

bool ProgramBuilder::AddCounted(const GxOvinInstruction& in, OpKind kind)
{
    if (m_Stack.empty()) {
        return false;
    }
    const GxOvinRegisterOperand counter = m_Stack.back();
    if (counter.kind != Kind::Constant || !counter.push->value ||
        counter.push->value->GetValueType() != GxOvinVariable::Int) {
        return false;
    }
    const int64_t count = kind == OpKind::MakeArray ? counter.push->value->GetInt32() : counter.push->value->GetInt64();
    // What the stack form reports, or drops, is left to it.
    if (count < 0 || count > GxOvinVariable::kMaxArraySize || static_cast<uint64_t>(count) + 1 > m_Stack.size()) {
        return false;
    }
    m_Stack.pop_back();
    // The values gathered are all in their registers.
    LoadHeldBelow(m_Stack.size());
    GxOvinRegisterOp op;
    op.kind = kind;
    op.in = &in;
    op.count = static_cast<uint32_t>(count);
    op.base = static_cast<uint16_t>(m_Stack.size() - count);
    op.hasA = true;
    op.a = counter;
    return Emit(std::move(op));
}

bool ProgramBuilder::Add(const GxOvinInstruction& in)
{
    const int32_t opcode = in.opcode;
    if (IsNoOperation(opcode)) {
        return true;
    }
    if (IsConstantPush(opcode)) {
        // A literal that is an opcode word is the stack form's to report.
        if (opcode != OPC_PUSH_NULL &&
            (!in.value || in.value->GetValueType() == GxOvinVariable::Opcode)) {
            return false;
        }
        return Push({Kind::Constant, 0, &in});
    }
    if (opcode == OPC_PUSH_VAR) {
        return in.hasName && Push({Kind::Variable, 0, &in});
    }
    GxOvinRegisterOp op;
    op.in = &in;
    if (IsBinary(opcode) || IsUnary(opcode) || opcode == OPC_PUSH_VARARY) {
        const uint32_t taken = IsBinary(opcode) ? 2 : 1;
        if ((opcode == OPC_PUSH_VARARY && !in.hasName) || !Take(taken)) {
            return false;
        }
        op.kind = IsBinary(opcode) ? OpKind::Binary : IsUnary(opcode) ? OpKind::Unary : OpKind::LoadElement;
        op.base = static_cast<uint16_t>(m_Stack.size() - taken);
        op.hasA = true;
        op.a = m_Stack[op.base];
        op.hasB = taken == 2;
        if (op.hasB) {
            op.b = m_Stack[op.base + 1];
        }
        return Emit(std::move(op));
    }
    switch (opcode) {
    case OPC_CALL_BUILTIN: return in.value && in.hasName && AddCounted(in, OpKind::CallBuiltin);
    case OPC_ARRAYINIT: return AddCounted(in, OpKind::MakeArray);
    case OPC_POST_INCREMENT:
    case OPC_POST_DECREMENT: return AddTarget(in, OpKind::PostIncrement);
    case OPC_ALTER_VAR:
    case OPC_ALTER_VARARY: return false;
    default: return opcode >= OPC_ASSIGN && opcode <= OPC_XOR_ASSIGN && AddTarget(in, OpKind::Assign);
    }
}

std::unique_ptr<const GxOvinRegisterProgram> ProgramBuilder::Finish()
{
    LoadHeldBelow(m_Stack.size());
    m_Program.resultCount = static_cast<uint32_t>(m_Stack.size());
    return std::make_unique<const GxOvinRegisterProgram>(std::move(m_Program));
}

} // namespace

std::unique_ptr<const GxOvinRegisterProgram> GxOvinMakeRegisterProgram(
    const std::vector<GxOvinInstruction>& instructions)
{
    if (instructions.empty()) {
        return nullptr;
    }
    ProgramBuilder builder;
    for (const GxOvinInstruction& in : instructions) {
        if (!builder.Add(in)) {
            return nullptr;
        }
    }
    return builder.Finish();
}
