#include "GxAdventureCore.h"

#include <gtest/gtest.h>

#include "GxZdvCompiler.h"
#include "app/GxCore.h"
#include "gfx/GxGraphicsCoreDisplay.h"
#include "seq/GxAvgMainNames.h"
#include "seq/GxSeqAvgMain.h"
#include "seq/GxSeqSystem.h"
#include "task/GxSequenceRegistry.h"

std::unique_ptr<GxCore> GxStartAdventureCore(GxFrameClock& clock, bool withSystemSequence,
                                             const std::function<void(GxSequenceRegistry&)>& moreScreens,
                                             std::u16string_view startLabel)
{
    GxZdvRunOptions compile;
    compile.scriptsFolder = "scripts";
    compile.bincodeFolder = "bincode";
    GxZdvDiagnostics diagnostics;
    if (!GxZdvCompileFolder(compile, diagnostics)) {
        ADD_FAILURE() << diagnostics.Format();
        return nullptr;
    }
    GxCoreOptions options;
    options.headless = true;
    options.clock = &clock;
    options.randomSeed = 1;
    options.startLabel = startLabel;
    options.registerSequences = [withSystemSequence, moreScreens](GxSequenceRegistry& registry) {
        if (withSystemSequence) {
            registry.RegisterSystem(GxSeqSystem::kName, [](GxTaskBase* parent) { return new GxSeqSystem(parent); });
        }
        registry.Register(GxAvgMainNames::kSequence, [](GxTaskBase* parent) { return new GxSeqAvgMain(parent); });
        if (moreScreens) {
            moreScreens(registry);
        }
    };
    auto core = std::make_unique<GxCore>(std::make_unique<GxGraphicsCoreDisplay>(), options);
    if (!core->Startup()) {
        ADD_FAILURE() << "the core did not start";
        return nullptr;
    }
    return core;
}
