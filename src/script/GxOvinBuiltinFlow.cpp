// General builtins that move the worker: jumps and calls (plain and
// conditional), returns, the end of the script and the last result.
#include <memory>

#include "script/GxOvin.h"
#include "script/GxOvinBuiltinDefault.h"

namespace {

enum class Transfer { Jump, Gosub };

// `site` picks the call site's remembered label: the plain one, or that of
// the branch taken.
bool TransferTo(GxOvinBuiltinCall& call, Transfer kind, std::u16string_view label, GxOvinVariable& argument,
                size_t site = 0)
{
    GxOvinLabelCache* cache = nullptr;
    if (call.labels) {
        if (!*call.labels) {
            *call.labels = std::make_unique<GxOvinCallSiteLabels>();
        }
        cache = &(**call.labels)[site];
    }
    const bool found = kind == Transfer::Jump ? call.worker.Jump(label, &argument, cache)
                                              : call.worker.Gosub(label, &argument, cache);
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
    const size_t branch = call.Arg(0).GetInt64() != 0 ? 0 : 1;
    const std::u16string label = call.Arg(static_cast<uint32_t>(branch + 1)).GetStr();
    if (label.empty()) {
        return true;
    }
    return TransferTo(call, kind, label, call.Arg(3), branch);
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
