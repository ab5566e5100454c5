// The script's "dlg": the system sequence's user dialog with the script's
// question. The story waits while it is open, as the adventure screen runs
// no script under a modal dialog, and reads the answer with
// "getdialogresult" afterwards.
#include "game/GxGame.h"
#include "script/GxOvinBuiltinCall.h"
#include "script/GxOvinBuiltinTable.h"
#include "seq/GxSeqSystem.h"

namespace {

constexpr int kSingleOk = 1;

// Any set but the two pairs shows the single OK.
int ButtonSetOf(GxOvinBuiltinCall& call)
{
    if (!call.IsGiven(1)) {
        return kSingleOk;
    }
    const int64_t set = call.Arg(1).GetInt64();
    return set == GxSeqSystem::kOkCancel || set == GxSeqSystem::kYesNo ? static_cast<int>(set) : kSingleOk;
}

} // namespace

void GxRegisterSystemDialogBuiltin(GxOvinBuiltinTable& table, GxGame& game)
{
    table.Register(u"dlg", [&game](GxOvinBuiltinCall& call) {
        GxSeqSystem* system = GxFindSeqSystem(game.Tasks());
        if (!system) {
            return call.NotAvailable();
        }
        game.Data().m_LastDialogResult = 0;
        if (system->IsUserDialogOpen()) {
            return call.Fail(u"%s", u"ダイアログは二重に開けません");
        }
        system->OpenUserDialog(GxSeqSystem::kScriptDialogKind, call.Arg(0).GetStr(), ButtonSetOf(call));
        return true;
    });
}
