/*
 * Turns opcode-list entries into instructions. The opcode word sets the width, and the following
 * entries give the value, the name and the assignment target marker. GxOvinDecodeInstruction reads
 * one opcode for the runner. GxOvinDecodeList reads a whole list up front and returns nothing at
 * the first entry that is not clean.
 */
#include "script/GxOvinInstruction.h"

#include "script/GxOvinOpcode.h"

namespace {

// List entries an opcode takes with its operands.
int32_t WidthOf(int32_t opcode)
{
    switch (opcode) {
    case OPC_PUSH_INT:
    case OPC_PUSH_FLT:
    case OPC_PUSH_STR:
    case OPC_ELEMENTNUM:
    case OPC_PUSH_VAR:
    case OPC_PUSH_VARARY: return 2;
    case OPC_CALL_BUILTIN:
    case OPC_POST_INCREMENT:
    case OPC_POST_DECREMENT: return 3;
    // Opcodes from OPC_ASSIGN through OPC_XOR_ASSIGN take three entries, like the increments.
    default: return opcode >= OPC_ASSIGN && opcode <= OPC_XOR_ASSIGN ? 3 : 1;
    }
}

// Where the name operand stands after the opcode; 0 when it has none.
int32_t NameOffsetOf(int32_t opcode, int32_t width)
{
    if (opcode == OPC_PUSH_VAR || opcode == OPC_PUSH_VARARY) {
        return 1;
    }
    // Pushed variables keep their name in the value's place. For three-entry opcodes the name
    // comes last: a builtin call at pc 10 has its value at 11 and its name at 12.
    return width == 3 ? 2 : 0;
}

bool IsTargetMarker(const GxOvinVariable& entry)
{
    return entry.GetValueType() == GxOvinVariable::Opcode &&
           (entry.GetRawInt() == OPC_ALTER_VAR || entry.GetRawInt() == OPC_ALTER_VARARY);
}

void ReadName(const GxOvinVariable& operand, GxOvinInstruction& out, std::u16string& storage)
{
    out.hasName = true;
    // A text operand is viewed in place. Anything else is converted into `storage`, so that view
    // lasts only until `storage` is next written.
    if (const std::u16string* text = operand.GetText()) {
        out.name = *text;
        return;
    }
    storage = operand.GetStr();
    out.name = storage;
}

} // namespace

GxOvinDecodeResult GxOvinDecodeInstruction(const std::vector<GxOvinVariable>& list, int32_t pc,
                                           GxOvinInstruction& out, std::u16string& storage)
{
    const GxOvinVariable& entry = list[pc];
    if (entry.GetValueType() != GxOvinVariable::Opcode) {
        return GxOvinDecodeResult::NotOpcode;
    }
    const int64_t opcode = entry.GetRawInt();
    if (opcode < 0 || opcode > kGxOvinLastOpcode) {
        return GxOvinDecodeResult::BadOpcode;
    }
    out = GxOvinInstruction();
    out.opcode = static_cast<int32_t>(opcode);
    out.pc = pc;
    out.width = WidthOf(out.opcode);
    const auto operand = [&](int32_t offset) {
        // An operand past the list's end gives null instead of an index outside the list, so a
        // cut-off list yields a missing value or name.
        const size_t index = static_cast<size_t>(pc) + offset;
        return index < list.size() ? &list[index] : nullptr;
    };
    if (out.width == 1) {
        return GxOvinDecodeResult::Ok;
    }
    out.value = operand(1);
    const int32_t nameOffset = NameOffsetOf(out.opcode, out.width);
    const GxOvinVariable* name = nameOffset != 0 ? operand(nameOffset) : nullptr;
    if (name) {
        ReadName(*name, out, storage);
    }
    // Builtin calls carry their index in the value slot, so only the other three-entry opcodes
    // look there for a marker.
    if (out.width == 3 && out.opcode != OPC_CALL_BUILTIN && out.value && IsTargetMarker(*out.value)) {
        out.marker = static_cast<int32_t>(out.value->GetRawInt());
    }
    return GxOvinDecodeResult::Ok;
}

std::vector<GxOvinInstruction> GxOvinDecodeList(const std::vector<GxOvinVariable>& list)
{
    std::vector<GxOvinInstruction> instructions;
    std::u16string storage;
    for (size_t pc = 0; pc < list.size();) {
        GxOvinInstruction& instruction = instructions.emplace_back();
        if (GxOvinDecodeInstruction(list, static_cast<int32_t>(pc), instruction, storage) !=
                GxOvinDecodeResult::Ok ||
            pc + instruction.width > list.size()) {
            return {};
        }
        const int32_t nameOffset = NameOffsetOf(instruction.opcode, instruction.width);
        // A converted name would point into the one shared `storage`, which the next instruction
        // overwrites, so a list needing one is not read out.
        if (nameOffset != 0 && !list[pc + nameOffset].GetText()) {
            return {};
        }
        const bool isTarget = instruction.width == 3 && instruction.opcode != OPC_CALL_BUILTIN;
        if (isTarget && instruction.marker == 0) {
            return {};
        }
        pc += instruction.width;
    }
    return instructions;
}
