#include "script/GxOvinBuiltinEx.h"

#include <chrono>

#include "base/GxLog.h"
#include "script/GxOvinBuiltinRanges.h"
#include "task/GxTaskManage.h"

namespace {

constexpr int64_t kPrintIndex = 6;
constexpr int64_t kDebugLogIndex = 7;

bool NotAvailable(GxOvinBuiltinCall& call)
{
    return call.Fail(u"%s", u"この実行環境では使用できない命令です");
}

bool NeedsTaskManage(GxOvinBuiltinCall& call, GxTaskManage* manage)
{
    return manage != nullptr || NotAvailable(call);
}

} // namespace

uint64_t GxOvinClockSeed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
           static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

GxOvinBuiltinEx::GxOvinBuiltinEx(GxOvinSystemContext context)
    : m_Context(std::move(context)), m_Random(m_Context.randomSeed)
{
    SetSaveFolder(m_Context.saveFolder);
}

bool GxOvinBuiltinEx::Call(std::u16string_view name, int64_t index, GxOvinVariable& args, GxOvinWorker& worker,
                           GxOvinScriptEntity* entity, GxOvinExecStack& execStack, GxOvinVariable& result)
{
    if ((index == kPrintIndex || index == kDebugLogIndex) && !m_Context.debugMode) {
        return true;
    }
    if (index >= 1 && index <= kGxOvinGeneralBuiltinLast) {
        return GxOvinBuiltinDefault::Call(name, index, args, worker, entity, execStack, result);
    }
    if (!GxOvinIsBuiltinNameInRange(index, name)) {
        return false;
    }
    GxOvinBuiltinCall call{name, index, args, worker, entity, result};
    return CallSystem(call);
}

bool GxOvinBuiltinEx::CallSystem(GxOvinBuiltinCall& call)
{
    const std::u16string_view name = call.name;
    GxTaskManage* manage = m_Context.taskManage;
    if (name == u"rand") {
        const int64_t a = call.Arg(0).GetInt64();
        const int64_t b = call.Arg(1).GetInt64();
        call.result.SetInt(std::uniform_int_distribution<int64_t>(std::min(a, b), std::max(a, b))(m_Random));
        return true;
    }
    if (name == u"getsavedir") {
        call.result.SetStr(m_Context.saveFolder);
        return true;
    }
    if (name == u"getdebugmodeflag") {
        call.result.SetInt(m_Context.debugMode ? 1 : 0);
        return true;
    }
    if (name == u"getcurseqname" || name == u"getprevseqname") {
        if (!NeedsTaskManage(call, manage)) {
            return false;
        }
        call.result.SetStr(name == u"getcurseqname" ? manage->GetCurrentSequenceName()
                                                     : manage->GetPrevSequenceName());
        return true;
    }
    if (name.starts_with(u"getcurseqparam") || name.starts_with(u"getprevseqparam")) {
        if (!NeedsTaskManage(call, manage)) {
            return false;
        }
        const bool current = name.starts_with(u"getcur");
        const bool second = name.ends_with(u'1');
        call.result.SetInt(current ? (second ? manage->GetCurrentParam1() : manage->GetCurrentParam0())
                                   : (second ? manage->GetPrevParam1() : manage->GetPrevParam0()));
        return true;
    }
    if (name == u"jumptotitle") {
        if (manage) {
            manage->ChangeSequenceByName(u"SeqTitle");
        } else {
            ErrorLog(u"遷移先のシーケンスが見つかりません(%s)\n", u"SeqTitle");
        }
        return true;
    }
    if (name == u"getpassedlabel" && !call.IsGiven(0)) {
        return call.Fail(u"%s", u"ラベル名を指定してください");
    }
    return NotAvailable(call);
}
