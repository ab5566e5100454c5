// The screens' registrations; see the header.
#include "seq/GxSeqRegistration.h"

#include "seq/GxAvgBuiltins.h"
#include "seq/GxAvgSceneBuiltins.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqBoot.h"
#include "seq/GxSeqLoad.h"
#include "seq/GxSeqOpening.h"
#include "seq/GxSeqQuickLoad.h"
#include "seq/GxSeqSave.h"
#include "seq/GxSeqSystem.h"
#include "seq/GxSeqTitle.h"
#include "task/GxSequenceNames.h"
#include "task/GxSequenceRegistry.h"
#include "task/GxTaskManage.h"

// Each screen adds one line here as it arrives, in this start-up order (the
// order they are created in, and so the order of the root task's children):
//   SeqSystem (with RegisterSystem: it runs beside every screen and sees every
//   notification first), SeqBoot, SeqTitle, SeqOpening, SeqAvgMain, SeqAvgLog,
//   SeqConfig, SeqSave, SeqLoad, SeqQuickLoad, SeqCGMode, SeqCGModeView,
//   SeqRPMode, SeqBGMMode, SeqTest.
void GxRegisterSequences(GxSequenceRegistry& registry)
{
    registry.RegisterSystem(GxSeqSystem::kName, [](GxTaskBase* parent) { return new GxSeqSystem(parent); });
    registry.Register(GxSeqBoot::kName, [](GxTaskBase* parent) { return new GxSeqBoot(parent); });
    registry.Register(GxSeqTitle::kName, [](GxTaskBase* parent) { return new GxSeqTitle(parent); });
    registry.Register(GxSeqOpening::kName, [](GxTaskBase* parent) { return new GxSeqOpening(parent); });
    registry.Register(GxSequenceNames::kAvgMain, [](GxTaskBase* parent) { return new GxSeqAvgMain(parent); });
    registry.Register(GxSequenceNames::kSave, [](GxTaskBase* parent) { return new GxSeqSave(parent); });
    registry.Register(GxSequenceNames::kLoad, [](GxTaskBase* parent) { return new GxSeqLoad(parent); });
    registry.Register(GxSequenceNames::kQuickLoad, [](GxTaskBase* parent) { return new GxSeqQuickLoad(parent); });
}

// The adventure screen's scene builtins and the sound, choice, wait and
// unlock builtins, one group a call, each group from its own file (the
// message builtins belong to the script folder).
void GxRegisterSeqBuiltins(GxOvinBuiltinTable& table, GxTaskManage& manage)
{
    GxRegisterAvgStandBuiltins(table, manage);
    GxRegisterAvgSceneBuiltins(table, manage);
    GxRegisterAvgMovieBuiltins(table, manage);
    GxRegisterAvgSoundBuiltins(table, manage.GetSystemConfig());
    GxRegisterAvgChoiceBuiltins(table, manage);
    GxRegisterAvgWaitBuiltins(table, manage);
    GxRegisterAvgUnlockBuiltins(table);
    GxRegisterSystemDialogBuiltin(table, manage);
}
