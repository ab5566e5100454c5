// A screen of 300 widgets (buttons in a grid, a third of them toggles) per
// frame: the mouse moving over it (every widget hit-tests the position),
// the update of every widget and the render collection; no drawing, the
// images are the scene benchmarks' business. And a text log of 1 000 lines
// paged and drawn one page a frame on the headless device (llvmpipe draws on
// the processor, so the drawing figure is an upper bound).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/GxFonts.h"
#include "data/GxDatabases.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "platform/GxPlatformWindow.h"
#include "seq/GxSeqBase.h"
#include "task/GxTaskManage.h"
#include "task/GxTaskRenderManage.h"
#include "ui/GxTaskUITextLogFx.h"
#include "ui/GxTaskUIToggleButtonIs.h"

namespace {

// The widgets are made by hand, so the screen's tables stay empty.
class Screen : public GxSeqBase {
public:
    explicit Screen(GxTaskBase* parent) : GxSeqBase(parent, u"SeqBench", m_Tables) { SetAcceptUIEvents(true); }

private:
    static inline const GxDatabases m_Tables;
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

// The device, fonts and a log of 1 000 lines showing 16 at a time.
class LogScreen {
public:
    LogScreen()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_Window.Create(u"bench", 1024, 768, true);
        GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr);
        m_Fonts.SetUpGDIFontMaps({11, 15, 23, 24, 22, 38});
        auto* screen = new Screen(new GxTaskFolder(m_Manage.get()));
        m_Log = new GxTaskUITextLogFx(screen);
        m_Log->SetMaxLine(0);
        for (int i = 0; i < 1000; ++i) {
            m_Log->SetText(std::u16string(u"第").append(1, static_cast<char16_t>(u'0' + i % 10)) +
                           u"行 ログの文章 with some Latin text");
        }
        m_Manage->ChangeSequence(screen, 0);
        m_Manage->ApplySequenceChange();
    }
    ~LogScreen()
    {
        m_Manage.reset();
        m_Fonts.Clear();
        m_Graphics.Shutdown();
        m_Window.Destroy();
    }

    // One page further each frame, drawn and finished.
    void Frame()
    {
        m_Log->SetValueInt(m_Page * m_Log->GetMaxView() % (m_Log->GetLineCount() - m_Log->GetMaxView()));
        ++m_Page;
        GxGraphics::Clear(kGxClearTarget, 0xFF000000, 1.0f, 0, nullptr, 0);
        GxGraphics::BeginScene();
        m_Log->Draw(0, 5);
        GxGraphics::EndScene();
        std::vector<uint32_t> pixel;
        GxGraphics::ReadTargetPixels({0, 0, 1, 1}, pixel);
    }

private:
    GxPlatformWindow m_Window;
    GxGraphicsSystem m_Graphics;
    GxFonts m_Fonts;
    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
    GxTaskUITextLogFx* m_Log = nullptr;
    int m_Page = 0;
};

void BM_TextLogPagePerFrame(benchmark::State& state)
{
    LogScreen log;
    for (auto _ : state) log.Frame();
}

}  // namespace

BENCHMARK(BM_TextLogPagePerFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidgetScreenFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
