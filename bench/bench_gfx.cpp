// Graphics throughput on the headless device: 1024 x 768 frames of sprites
// from one atlas, batched against one draw call per quad; a 1024 x 768 PNG
// decoded and made a texture against libpng's decode alone; one frame of the
// rule transition with and without its GPU pass. There is no GPU here, so
// only ratios within one run mean something.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "gfx/GxDraw.h"
#include "gfx/GxGLDevice.h"
#include "gfx/GxGlobalRenderTargets.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "gfx/GxPngCodec.h"
#include "gfx/GxRuleTransition.h"
#include "gfx/GxSurface.h"
#include "gfx/GxTexture.h"
#include "platform/GxPlatformFile.h"
#include "platform/GxPlatformWindow.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// One device for the whole run, with an atlas, a picture file and the
// capture target in a temporary game folder.
class BenchDevice {
public:
    BenchDevice()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        char pattern[] = "/tmp/gxbench-gfx-XXXXXX";
        m_Folder = mkdtemp(pattern);
        std::filesystem::current_path(m_Folder);
        m_Window.Create(u"bench", kWidth, kHeight, true);
        GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr);
        GxGraphics::SetSpecular(false);
        m_Graphics.GetGlobalRenderTargets().Create();
        MakeAtlas();
        MakePicture();
    }
    ~BenchDevice()
    {
        m_Atlas.ReleaseAll();
        m_Graphics.Shutdown();
        m_Window.Destroy();
        std::filesystem::remove_all(m_Folder);
    }

    GxTexture& Atlas() { return m_Atlas; }
    GxGlobalRenderTargets& Targets() { return m_Graphics.GetGlobalRenderTargets(); }
    const std::vector<uint8_t>& PictureBytes() const { return m_Png; }

private:
    void MakeAtlas()
    {
        m_Atlas.CreateTexture(u"atlas", 256, 256, kGxFmtA8R8G8B8, 1);
        GxTexture::LockedRect locked;
        m_Atlas.LockRect(nullptr, locked, false);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint32_t c = 0x80000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x40;
                reinterpret_cast<uint32_t*>(locked.bits + y * locked.pitch)[x] = c;
            }
        m_Atlas.UnlockRect();
    }

    void MakePicture()
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        std::mt19937 random(7);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | (random() & 0x3F3F3F) | (i & 0xC0C0C0);
        EncodePng(pixels.data(), kWidth, kHeight, m_Png);
        GxPlatformWriteFileAtomically(u"picture.png", m_Png.data(), m_Png.size());
    }

    std::string m_Folder;
    GxPlatformWindow m_Window;
    GxGraphicsSystem m_Graphics;
    GxTexture m_Atlas;
    std::vector<uint8_t> m_Png;
};

BenchDevice& Device()
{
    static BenchDevice device;
    return device;
}

// Sprites of 64 x 64 from eight atlas cells, scattered over the frame.
void DrawFrame(int sprites)
{
    GxGraphics::Clear(kGxClearTarget, 0xFF000000, 1.0f, 0, nullptr, 0);
    GxGraphics::BeginScene();
    std::mt19937 random(1);
    for (int i = 0; i < sprites; ++i) {
        GxSpriteTransform at;
        at.x = static_cast<float>(random() % (kWidth - 64));
        at.y = static_cast<float>(random() % (kHeight - 64));
        const int cell = i % 8;
        const GxRect source{(cell % 4) * 64, (cell / 4) * 64, (cell % 4) * 64 + 64, (cell / 4) * 64 + 64};
        DrawSprite(&Device().Atlas(), at, source, 0, 0, 0xFFFFFFFF, 0, 2);
    }
    GxGraphics::EndScene();
    GxGraphics::Present(nullptr, nullptr, nullptr);
    // Reading one pixel waits for the frame to be finished.
    std::vector<uint32_t> pixel;
    GxGraphics::ReadTargetPixels({0, 0, 1, 1}, pixel);
}

void RunSprites(benchmark::State& state, bool batched)
{
    Device();
    GxGLDevice* device = GxGraphics::GetDevice();
    device->GetBatch().SetBatching(batched);
    const uint64_t callsBefore = device->GetBatch().GetDrawCalls();
    for (auto _ : state) DrawFrame(static_cast<int>(state.range(0)));
    device->GetBatch().SetBatching(true);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws/frame"] =
        static_cast<double>(device->GetBatch().GetDrawCalls() - callsBefore) / static_cast<double>(state.iterations());
}

void BM_SpritesBatched(benchmark::State& state)
{
    RunSprites(state, true);
}

void BM_SpritesOneDrawPerQuad(benchmark::State& state)
{
    RunSprites(state, false);
}

void BM_PngDecodeOnly(benchmark::State& state)
{
    const std::vector<uint8_t>& png = Device().PictureBytes();
    for (auto _ : state) {
        GxImage image;
        benchmark::DoNotOptimize(DecodePng(png.data(), png.size(), image));
    }
}

void BM_PngDecodeAndTexture(benchmark::State& state)
{
    Device();
    for (auto _ : state) {
        GxTexture texture;
        benchmark::DoNotOptimize(texture.CreateFromFile(u"picture.png", kGxFmtA8R8G8B8, 1, 0, false));
        GxGraphics::FlushDrawing();
    }
}

// The background transition's frame, waited for: the rule pass into a
// 1024 x 768 managed texture (a layer's blank content) and that texture
// drawn over the frame. The CPU column is the calling thread's time, all a
// real GPU leaves to the processor; the real time adds llvmpipe's
// rasterising threads. Without the pass the same frame gives the baseline.
void RunRuleTransitionFrame(benchmark::State& state, bool compose)
{
    GxGlobalRenderTargets& targets = Device().Targets();
    targets.BeginCapture();
    GxGraphics::Clear(kGxClearTarget, 0xFF336699, 1.0f, 0, nullptr, 0);
    targets.EndCapture();
    LoadRuleSurface(u"picture.png");
    GxTexture target;
    target.CreateTexture(u"transition", kWidth, kHeight, kGxFmtA8R8G8B8, 1);
    float progress = 0.0f;
    std::vector<uint32_t> pixel;
    for (auto _ : state) {
        if (compose && !ComposeRuleTransition(target, progress)) state.SkipWithError("the rule pass did not run");
        progress = progress >= 1.0f ? 0.0f : progress + 0.05f;
        GxSpriteTransform at;
        DrawSprite(&target, at, {0, 0, kWidth, kHeight}, 0, 0, 0xFFFFFFFF, 0, 2);
        // Reading one pixel waits for the frame, the pass included.
        GxGraphics::ReadTargetPixels({0, 0, 1, 1}, pixel);
    }
}

void BM_RuleTransitionFrame(benchmark::State& state)
{
    RunRuleTransitionFrame(state, true);
}

void BM_RuleTransitionFrameWithoutPass(benchmark::State& state)
{
    RunRuleTransitionFrame(state, false);
}

}  // namespace

BENCHMARK(BM_SpritesBatched)->Arg(50)->Arg(500)->Arg(5000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesOneDrawPerQuad)->Arg(50)->Arg(500)->Arg(5000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeAndTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleTransitionFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleTransitionFrameWithoutPass)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
