// Text costs on the headless device: rasterising glyphs on first use,
// looking glyphs up once cached, and drawing a full message window (about
// 200 characters) through the glyph map each frame; the message window's
// layout of such a message with rubies, its drawing per frame, and the
// layout of very long messages (which must grow linearly).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxTextDraw.h"
#include "platform/GxPlatformWindow.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUIMessageWindowFx.h"

namespace {

class BenchDevice {
public:
    BenchDevice()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_Window.Create(u"bench", 1024, 768, true);
        GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr);
    }
    ~BenchDevice()
    {
        m_Graphics.Shutdown();
        m_Window.Destroy();
    }

private:
    GxPlatformWindow m_Window;
    GxGraphicsSystem m_Graphics;
    // The faces the glyphs are rasterised with; they hold no textures.
    GxFonts m_Fonts;
};

BenchDevice& Device()
{
    static BenchDevice device;
    return device;
}

// A message window's worth of Japanese: kana, kanji and punctuation.
std::u16string MessageText()
{
    const std::u16string line = u"「おはようございます。今日はいい天気ですね」と彼女は微笑んだ。窓の外には桜の花が咲いている。";
    std::u16string text;
    while (text.size() < 200) {
        text += line;
    }
    return text.substr(0, 200);
}

void BM_RasterizeGlyphFirstUse(benchmark::State& state)
{
    Device();
    GxGDIFontMap map;
    char16_t code = 0x4E00;
    for (auto _ : state) {
        if (code == 0x4E00 + 4000) {
            state.PauseTiming();
            map.SetFont(24);
            code = 0x4E00;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(map.GetGlyph(code++).page);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GetGlyphCached(benchmark::State& state)
{
    Device();
    GxGDIFontMap map;
    map.SetFont(24);
    const std::u16string text = MessageText();
    for (char16_t c : text) {
        map.GetGlyph(c);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.GetGlyph(text[i++ % text.size()]).page);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DrawMessageWindowFrame(benchmark::State& state)
{
    Device();
    GxGDIFontMap map;
    map.SetFont(24);
    const std::u16string text = MessageText();
    for (auto _ : state) {
        GxGraphics::BeginScene();
        DrawGlyphText(map, text, 40, 560, 1, 1, 0xFFFFFFFF, 0, 2);
        GxGraphics::EndScene();
        GxGraphics::FlushDrawing();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The message of a full window with a ruby in every sentence.
std::u16string RubyMessageText()
{
    const std::u16string sentence = u"≪桜／さくら≫の花が咲いている窓の外を、彼女は黙って見ていた。";
    std::u16string text;
    while (text.size() < 260) {
        text += sentence;
    }
    return text;
}

class BenchWindow {
public:
    BenchWindow()
    {
        Device();
        GxFonts::Current()->SetUpGDIFontMaps({11, 15, 23, 24, 22, 38});
        m_Window->SetTextRegion(40, 20, 800, 200);
    }
    GxTaskUIMessageWindowFx& Get() { return *m_Window; }

private:
    GxTaskManage m_Manage;
    GxTaskFolder* m_Root = new GxTaskFolder(&m_Manage);
    GxTaskUIMessageWindowFx* m_Window = new GxTaskUIMessageWindowFx(m_Root);
};

void BM_LayOutMessageWithRubies(benchmark::State& state)
{
    BenchWindow bench;
    GxTaskUIMessageWindowFx& window = bench.Get();
    const std::u16string text = RubyMessageText();
    for (auto _ : state) {
        window.SetMessage(text, true, false, false, false);
        window.RevealAll(true, false);
        benchmark::DoNotOptimize(window.GetShowCharCount());
    }
    state.counters["characters"] = static_cast<double>(window.GetShowCharCount());
}

void BM_DrawMessageWithRubiesFrame(benchmark::State& state)
{
    BenchWindow bench;
    GxTaskUIMessageWindowFx& window = bench.Get();
    window.SetMessage(RubyMessageText(), true, false, false, false);
    window.RevealAll(true, false);
    for (auto _ : state) {
        GxGraphics::BeginScene();
        window.Draw(0, 0);
        GxGraphics::EndScene();
        GxGraphics::FlushDrawing();
    }
    state.counters["characters"] = static_cast<double>(window.GetShowCharCount());
}

// Ordinary text with a "≪" that has no "／" every ten characters: each one
// must not search the rest of the message again.
void BM_LayOutLongMessage(benchmark::State& state)
{
    BenchWindow bench;
    GxTaskUIMessageWindowFx& window = bench.Get();
    std::u16string text;
    while (text.size() < static_cast<size_t>(state.range(0))) {
        text += u"今日はいい天気≪ですね";
    }
    text.resize(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        window.SetMessage(text, true, false, false, false);
        window.RevealAll(true, false);
        benchmark::DoNotOptimize(window.GetShowCharCount());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_RasterizeGlyphFirstUse);
BENCHMARK(BM_GetGlyphCached);
BENCHMARK(BM_DrawMessageWindowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutMessageWithRubies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMessageWithRubiesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutLongMessage)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
