// General builtins that move the worker: jumps and calls (plain and
// conditional), returns, the end of the script and the last result.
#include "script/GxOvin.h"
#include "script/GxOvinBuiltinDefault.h"

namespace {

enum class Transfer { Jump, Gosub };

bool TransferTo(GxOvinBuiltinCall& call, Transfer kind, std::u16string_view label, GxOvinVariable& argument)
{
    const bool found =
        kind == Transfer::Jump ? call.worker.Jump(label, &argument) : call.worker.Gosub(label, &argument);
    if (found) {
        return true;
    }
    call.worker.m_Ovin->m_ErrorStop = true;
    return call.Fail(u"飛び先のラベルが見つかりません[%s]", label);
}

template <Transfer kind>
bool Go(GxOvinBuiltinCall& call)
{
    const std::u16string label = call.Arg(0).GetStr();
    return TransferTo(call, kind, label, call.Arg(1));
}

// Condition, label if true, label if false, argument; an empty label
// does nothing.
template <Transfer kind>
bool GoIf(GxOvinBuiltinCall& call)
{
    const std::u16string label = call.Arg(call.Arg(0).GetInt64() != 0 ? 1 : 2).GetStr();
    if (label.empty()) {
        return true;
    }
    return TransferTo(call, kind, label, call.Arg(3));
}

bool Return(GxOvinBuiltinCall& call)
{
    call.worker.Return(call.Has(0) ? &call.Arg(0) : nullptr);
    return true;
}

bool ReturnIf(GxOvinBuiltinCall& call)
{
    if (call.Arg(0).GetInt64() != 0) {
        call.worker.Return(&call.Arg(1));
    }
    return true;
}

bool End(GxOvinBuiltinCall& call)
{
    call.worker.End(call.Has(0) ? &call.Arg(0) : nullptr);
    return true;
}

bool LastResult(GxOvinBuiltinCall& call)
{
    call.result = call.worker.m_Result;
    return true;
}

} // namespace

GxOvinBuiltinFunction GxOvinFindFlowBuiltin(int64_t index)
{
    switch (index) {
    case 64: return Go<Transfer::Jump>;
    case 65: return GoIf<Transfer::Jump>;
    case 66: return Go<Transfer::Gosub>;
    case 67: return GoIf<Transfer::Gosub>;
    case 68: return Return;
    case 69: return ReturnIf;
    case 70: return End;
    case 71: return LastResult;
    default: return nullptr;
    }
}
