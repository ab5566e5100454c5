// Text costs on the headless device: rasterising glyphs on first use,
// looking glyphs up once cached, and drawing a full message window (about
// 200 characters) through the glyph map each frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "gfx/GxFonts.h"
#include "gfx/GxGDIFontMap.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxTextDraw.h"
#include "platform/GxPlatformWindow.h"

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

}  // namespace

BENCHMARK(BM_RasterizeGlyphFirstUse);
BENCHMARK(BM_GetGlyphCached);
BENCHMARK(BM_DrawMessageWindowFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
