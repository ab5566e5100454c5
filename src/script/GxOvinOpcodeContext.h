// What one run of an opcode list works with, whichever form runs it: the
// frame and its call frame, the tables names are looked up in, the builtin
// dispatcher, and the steps both forms share (variable reads that create a
// missing variable, assignments, increments, builtin calls and the error
// messages they report).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "script/GxOvinBuiltinBase.h"
#include "script/GxOvinExpressionCache.h"
#include "script/GxOvinInstruction.h"
#include "script/GxOvinLabelCache.h"
#include "script/GxOvinVariableTable.h"

class GxOvin;
class GxOvinBuiltinBase;
class GxOvinExecStackElement;
class GxOvinScriptEntity;
class GxOvinWorker;

class GxOvinOpcodeContext {
public:
    GxOvinOpcodeContext(GxOvinBuiltinBase* builtin, GxOvinScriptEntity* entity, GxOvin& ovin, GxOvinWorker& worker,
                        bool warn);

    GxOvinWorker& Worker() { return m_Worker; }
    GxOvinExecStackElement& Frame() { return m_Frame; }
    const GxOvinOpcodeList* List() const { return m_List; }
    // A builtin removed the frame (a jump, a return, the end).
    bool FrameLeft() const { return m_FrameLeft; }

    // Reports `message` with the list position `pc`; a stack message names
    // line 0. Always false.
    [[gnu::cold]] bool Report(std::u16string_view message, int32_t pc, bool stackMessage = false);
    [[gnu::cold]] bool BrokenList(int32_t pc);
    [[gnu::cold]] bool PushError(int32_t pc);

    // The value of the variable an OPC_PUSH_VAR names; a missing one is
    // created as a warned local and reads as Null.
    const GxOvinVariable& ReadVariable(const GxOvinInstruction& in);
    // The element `index` of the variable an OPC_PUSH_VARARY names; a
    // missing variable is created as a warned local array that holds it.
    const GxOvinVariable& ReadElement(const GxOvinInstruction& in, int32_t index);
    // The assignment `in` of `value` to the element `index` (-1: the whole
    // variable) after its operands were taken; `value` becomes what the
    // assignment pushes. False when reported.
    bool Assign(const char16_t* prefix, const GxOvinInstruction& in, int32_t index, GxOvinVariable& value);
    // A negative element index of an assignment target is reported.
    bool CheckTargetIndex(const char16_t* prefix, const GxOvinInstruction& in, int32_t index);
    // The increment or decrement `in` of the element `index`; `old` gets the
    // value before it. False when reported.
    bool PostIncrement(const GxOvinInstruction& in, int32_t index, GxOvinVariable& old);
    // Calls the builtin `in` names with `args`; false when reported. The
    // argument array's storage is lent back to the next call.
    // `bound`, when given, is the function the dispatcher bound the call to;
    // it gets the call site's `labels`.
    bool CallBuiltin(const GxOvinInstruction& in, GxOvinVariable& args, GxOvinVariable& result,
                     GxOvinBuiltinFunction bound = nullptr, std::unique_ptr<GxOvinCallSiteLabels>* labels = nullptr);
    GxOvinBuiltinBase* Builtin() const { return m_Builtin; }
    // The same check both forms make before taking the arguments.
    bool HasBuiltin() const { return m_Builtin != nullptr; }
    [[gnu::cold]] bool NoBuiltin(int32_t pc);

private:
    // The variable named at list position `operand`; the list remembers
    // the lookup there for its next run.
    GxOvinVariableSet* FindVariable(std::u16string_view name, size_t operand);
    GxOvinVariableTable& Locals();
    void WarnCreated(std::u16string_view name, int32_t pc);
    GxOvinVariableSet* FindOrCreate(const GxOvinInstruction& in);
    bool CannotAssign(const char16_t* prefix, const GxOvinInstruction& in, int32_t index);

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
    bool m_FrameLeft = false;
    // The tables a name is looked up in, in order; found at the first lookup
    // (the call frame and its script stay while the list runs).
    GxOvinLookupTables m_Tables{};
};
