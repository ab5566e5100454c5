/*
 * Compiles every script in "scripts" into "bincode", then builds and starts a headless core whose
 * sequence registration adds the system sequence only when asked, the adventure screen always, and
 * then any extra screens from `moreScreens`. A failure in either step records a non-fatal test
 * failure with its reason and returns null, so callers must check the result. The core is built
 * only after the compile succeeds.
 */
#include "GxAdventureCore.h"

#include <gtest/gtest.h>

#include "GxZdvCompiler.h"
#include "app/GxCore.h"
#include "game/GxAvgMainNames.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqSystem.h"
#include "task/GxSequenceRegistry.h"

std::unique_ptr<GxCore> GxStartAdventureCore(GxFrameClock& clock, bool withSystemSequence,
                                             const std::function<void(GxSequenceRegistry&, GxGame&)>& moreScreens,
                                             std::u16string_view startLabel)
{
    GxZdvRunOptions compile;
    compile.scriptsFolder = "scripts";
    compile.bincodeFolder = "bincode";
    GxZdvDiagnostics diagnostics;
    // On a compile error the diagnostics' formatted text becomes the failure message, and no core
    // is built.
    if (!GxZdvCompileFolder(compile, diagnostics)) {
        ADD_FAILURE() << diagnostics.Format();
        return nullptr;
    }
    GxCoreOptions options;
    options.headless = true;
    options.clock = &clock;
    // A fixed seed makes any random draws the same on every run.
    options.randomSeed = 1;
    options.startLabel = startLabel;
    // The flag and `moreScreens` are captured by value because the lambda is stored in the options
    // and called later, during startup, after this function's reference parameter may be gone.
    options.registerSequences = [withSystemSequence, moreScreens](GxSequenceRegistry& registry, GxGame& game) {
        if (withSystemSequence) {
            registry.RegisterSystem(GxSeqSystem::kName,
                                    [&game](GxTaskBase* parent) { return new GxSeqSystem(parent, game); });
        }
        registry.Register(GxAvgMainNames::kSequence,
                          [&game](GxTaskBase* parent) { return new GxSeqAvgMain(parent, game); });
        if (moreScreens) {
            moreScreens(registry, game);
        }
    };
    // Startup must succeed before the core is handed out; a core that fails it is destroyed here.
    auto core = std::make_unique<GxCore>(std::make_unique<GxGraphicsCoreDisplay>(), options);
    if (!core->Startup()) {
        ADD_FAILURE() << "the core did not start";
        return nullptr;
    }
    return core;
}
