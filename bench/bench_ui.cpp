// A screen of 300 widgets (buttons in a grid, a third of them toggles) per
// frame: the mouse moving over it (every widget hit-tests the position),
// the update of every widget and the render collection. No drawing: the
// images are the scene benchmarks' business.
#include <benchmark/benchmark.h>

#include <memory>

#include "seq/GxSeqBase.h"
#include "task/GxTaskManage.h"
#include "task/GxTaskRenderManage.h"
#include "ui/GxTaskUIToggleButtonIs.h"

namespace {

class Screen : public GxSeqBase {
public:
    explicit Screen(GxTaskBase* parent) : GxSeqBase(parent, u"SeqBench") { SetAcceptUIEvents(true); }
};

class WidgetScreen {
public:
    explicit WidgetScreen(int count)
    {
        auto* screen = new Screen(new GxTaskFolder(m_Manage.get()));
        for (int i = 0; i < count; ++i) {
            GxTaskUIButtonIs* button = i % 3 == 0 ? new GxTaskUIToggleButtonIs(screen) : new GxTaskUIButtonIs(screen);
            button->SetPos(static_cast<float>(i % 20 * 50), static_cast<float>(i / 20 * 40), 0);
            button->SetWidth(48);
            button->SetHeight(36);
            button->SetClientRect(0, 0, 48, 36);
        }
        m_Manage->ChangeSequence(screen, 0);
        m_Manage->ApplySequenceChange();
        m_Manage->StartMain();
    }

    // The mouse sweeps across the screen, one move per frame.
    void Frame()
    {
        m_Mouse = {static_cast<float>(m_Frame * 7 % 1000), static_cast<float>(m_Frame * 3 % 600)};
        ++m_Frame;
        m_Manage->OnMouseMove(m_Mouse, 0);
        for (GxTaskRenderManage& layer : m_Bank) layer.Clear();
        m_Manage->UpdateStep(0, 16667);
        m_Manage->CollectRenderStep(m_Bank, 0, 16667);
    }

private:
    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
    GxTaskRenderManage m_Bank[GxTaskRenderManage::kLayersPerBank];
    GxMousePos m_Mouse;
    int m_Frame = 0;
};

void BM_WidgetScreenFrame(benchmark::State& state)
{
    WidgetScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) screen.Frame();
    state.counters["widgets"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_WidgetScreenFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
