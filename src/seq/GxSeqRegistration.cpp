// The screens' registrations; see the header.
#include "seq/GxSeqRegistration.h"

#include "game/GxGame.h"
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

namespace {

template <typename Screen>
void RegisterScreen(GxSequenceRegistry& registry, std::u16string_view name, GxGame& game)
{
    registry.Register(name, [&game](GxTaskBase* parent) { return new Screen(parent, game); });
}

} // namespace

// Each screen adds one line here as it arrives, in this start-up order (the
// order they are created in, and so the order of the root task's children):
//   SeqSystem (with RegisterSystem: it runs beside every screen and sees every
//   notification first), SeqBoot, SeqTitle, SeqOpening, SeqAvgMain, SeqAvgLog,
//   SeqConfig, SeqSave, SeqLoad, SeqQuickLoad, SeqCGMode, SeqCGModeView,
//   SeqRPMode, SeqBGMMode, SeqTest.
void GxRegisterSequences(GxSequenceRegistry& registry, GxGame& game)
{
    registry.RegisterSystem(GxSeqSystem::kName, [&game](GxTaskBase* parent) { return new GxSeqSystem(parent, game); });
    RegisterScreen<GxSeqBoot>(registry, GxSeqBoot::kName, game);
    RegisterScreen<GxSeqTitle>(registry, GxSeqTitle::kName, game);
    RegisterScreen<GxSeqOpening>(registry, GxSeqOpening::kName, game);
    RegisterScreen<GxSeqAvgMain>(registry, GxSequenceNames::kAvgMain, game);
    RegisterScreen<GxSeqSave>(registry, GxSequenceNames::kSave, game);
    RegisterScreen<GxSeqLoad>(registry, GxSequenceNames::kLoad, game);
    RegisterScreen<GxSeqQuickLoad>(registry, GxSequenceNames::kQuickLoad, game);
}

// The adventure screen's scene builtins and the sound, choice, wait and
// unlock builtins, one group a call, each group from its own file (the
// message builtins belong to the script folder).
void GxRegisterSeqBuiltins(GxOvinBuiltinTable& table, GxGame& game)
{
    const GxSystemConfig& config = game.Tasks().GetSystemConfig();
    const GxAvgSceneContext scene{game.SceneSlot(), game.Databases(), config};
    GxRegisterAvgStandBuiltins(table, scene);
    GxRegisterAvgSceneBuiltins(table, scene);
    GxRegisterAvgMovieBuiltins(table, scene);
    GxRegisterAvgSoundBuiltins(table, config);
    GxRegisterAvgChoiceBuiltins(table, game.SceneSlot());
    GxRegisterAvgWaitBuiltins(table, game.SceneSlot());
    GxRegisterAvgUnlockBuiltins(table, game.Databases());
    GxRegisterSystemDialogBuiltin(table, game);
}
