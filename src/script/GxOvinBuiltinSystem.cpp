// The script folder's own system builtins; see the header.
#include "script/GxOvinBuiltinSystem.h"

#include <algorithm>
#include <utility>

#include "base/GxLog.h"
#include "script/GxOvinBuiltinCall.h"
#include "script/GxOvinBuiltinTable.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskManage.h"

namespace {

// A builtin that reads the task manager into its result.
template <typename Read>
GxOvinBuiltinHandler SequenceQuery(const GxOvinSystemContext& context, Read read)
{
    // The task manager pointer is checked on every call, not at registration, and context is held
    // by reference.
    return [&context, read](GxOvinBuiltinCall& call) {
        if (!context.taskManage) {
            return call.NotAvailable();
        }
        // read writes straight into call.result; the handler then answers true.
        read(*context.taskManage, call.result);
        return true;
    };
}

void RegisterSequenceQueries(GxOvinBuiltinTable& table, const GxOvinSystemContext& context)
{
    using NameRead = const std::u16string& (GxTaskManage::*)() const;
    // Pairs each builtin name with the task manager member it reads, so one loop registers them
    // all through SequenceQuery.
    const std::pair<std::u16string_view, NameRead> names[] = {
        {u"getcurseqname", &GxTaskManage::GetCurrentSequenceName},
        {u"getprevseqname", &GxTaskManage::GetPrevSequenceName},
    };
    // Plain members, not a structured binding: clang before 16 cannot capture one.
    for (const auto& entry : names) {
        // The member pointer is copied into a local and captured by value, because entry refers
        // into a local array that ends when this function returns.
        const NameRead read = entry.second;
        table.Register(entry.first, SequenceQuery(context, [read](const GxTaskManage& manage, GxOvinVariable& result) {
            // (manage.*read)() calls whichever member this name was paired with.
            result.SetStr((manage.*read)());
        }));
    }
    using ParamRead = int (GxTaskManage::*)() const;
    const std::pair<std::u16string_view, ParamRead> params[] = {
        {u"getcurseqparam0", &GxTaskManage::GetCurrentParam0},
        {u"getcurseqparam1", &GxTaskManage::GetCurrentParam1},
        {u"getprevseqparam0", &GxTaskManage::GetPrevParam0},
        {u"getprevseqparam1", &GxTaskManage::GetPrevParam1},
    };
    for (const auto& entry : params) {
        const ParamRead read = entry.second;
        table.Register(entry.first, SequenceQuery(context, [read](const GxTaskManage& manage, GxOvinVariable& result) {
            result.SetInt((manage.*read)());
        }));
    }
}

}  // namespace

void GxOvinRegisterSystemBuiltins(GxOvinBuiltinTable& table, const GxOvinSystemContext& context,
                                  std::mt19937_64& random)
{
    table.Register(u"rand", [&random](GxOvinBuiltinCall& call) {
        const int64_t a = call.Arg(0).GetInt64();
        const int64_t b = call.Arg(1).GetInt64();
        // The bounds are ordered first, so rand(10, 1) and rand(1, 10) both draw from 1 to 10
        // inclusive; equal bounds always give that value.
        call.result.SetInt(std::uniform_int_distribution<int64_t>(std::min(a, b), std::max(a, b))(random));
        return true;
    });
    table.Register(u"getsavedir", [&context](GxOvinBuiltinCall& call) {
        call.result.SetStr(context.saveFolder);
        return true;
    });
    table.Register(u"getdebugmodeflag", [&context](GxOvinBuiltinCall& call) {
        call.result.SetInt(context.debugMode ? 1 : 0);
        return true;
    });
    RegisterSequenceQueries(table, context);
    // Without a task manager this only logs and still answers true, so the script goes on running.
    table.Register(u"jumptotitle", [&context](GxOvinBuiltinCall&) {
        if (context.taskManage) {
            context.taskManage->ChangeSequenceByName(GxSequenceNames::kTitle);
        } else {
            ErrorLog(u"遷移先のシーケンスが見つかりません(%s)\n", GxSequenceNames::kTitle);
        }
        return true;
    });
    // The game-data builtins are registered last, from GxOvinBuiltinSystemGameData.cpp.
    GxOvinRegisterGameDataBuiltins(table);
}
