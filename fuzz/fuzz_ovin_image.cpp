// Feeds any bytes to the compiled-image loader and, when they load, runs
// the main worker from every global label with a step budget: a broken
// image must stop the worker with a message, never crash or hang.
#include "data/GxContentBinaryReader.h"
#include "script/GxOvin.h"
#include "script/GxOvinBuiltinEx.h"
#include "script/GxOvinWorker.h"

namespace {

constexpr int kStepBudget = 200;
constexpr int kLabelBudget = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GxOvin ovin;
    GxContentBinaryReader reader(data, size);
    if (!ovin.LoadImage(reader)) {
        return 0;
    }
    ovin.InitExternVariables();
    GxOvinWorker worker(&ovin, u"MAIN_WORKER");
    worker.InitVariables();
    GxOvinBuiltinEx builtins(GxOvinSystemContext{false, u"", nullptr, 1});
    int labels = 0;
    for (const auto& [name, label] : ovin.GetLabels()) {
        if (++labels > kLabelBudget) {
            break;
        }
        ovin.ResetRunState();
        if (!worker.Start(name, nullptr)) {
            continue;
        }
        for (int step = 0; step < kStepBudget && worker.Run(&builtins); ++step) {
        }
    }
    return 0;
}
