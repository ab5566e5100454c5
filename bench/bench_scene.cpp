// Layer-animation playback per frame on the headless device: a motion of
// 100 layers (ten parents with nine children each, every layer moving,
// turning and fading) evaluated, drawn, and both, as a layer task does once
// per frame. Then whole frames of layer tasks (pictures, patterns and one
// layer playing that motion), each with an action running on both channels:
// the update and render collection, and the drawing, from 50 to 500 layers.
// llvmpipe draws on the processor, so the drawing figures are an upper bound
// of what a GPU would cost.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "GxImageSetFiles.h"
#include "GxProjectFiles.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxGraphicsSystem.h"
#include "platform/GxPlatformWindow.h"
#include "scene/GxNcMotionSnapShot.h"
#include "scene/GxNcSceneContent.h"
#include "scene/GxTaskLayer.h"
#include "task/GxTaskManage.h"
#include "task/GxTaskRenderManage.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kParents = 10;
constexpr int kChildrenEach = 9;

// Texel colour comes from the coordinates: red x * 4, green y * 4, blue 0x80, fully opaque. For
// example, (10, 20) gives 0xFF285080.
uint32_t AtlasTexel(int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 4) << 8 | 0x80;
}

GxNcLayerTrack MovingLayer(int index)
{
    GxNcLayerTrack layer;
    // The two letters come from the index: 0 is layerAa, 26 is layerBa, and 99 is layerDv. The
    // names are distinct, so BuildProject can find each layer's node by name.
    layer.m_LayerName = u"layer" + std::u16string(1, u'A' + index / 26) + std::u16string(1, u'a' + index % 26);
    layer.m_LoopMode = 1;
    layer.m_BlendMode = 2;
    // Layers cycle through the four patterns of the set by index % 4.
    layer.imageKeys = {GxTestPatternKey(0, u"bench.gis", u"parts.png", index % 4)};
    // Indices 0, 10, ... 90 are the ten parents. Parents sit at y 300 and x 80 + 90 * (index /
    // 10), so index 30 is at 350. Children use x 20 * (index % 10) at y 40, so index 37 is at 140.
    const bool parent = index % (kChildrenEach + 1) == 0;
    const float x = parent ? 80.0f + 90.0f * static_cast<float>(index / (kChildrenEach + 1)) : 20.0f * (index % 10);
    const float y = parent ? 300.0f : 40.0f;
    // A layer moves 15 right and 100 down by frame 30. It turns through 360 by frame 60 and fades
    // from 1 to 0.4 by frame 45.
    layer.positionKeys = {GxTestVectorKey(0, {x, y, 0, 0}, 2, 0.5f), GxTestVectorKey(30, {x + 15, y + 100, 0, 0}, 3, 0.3f)};
    layer.rotationKeys = {GxTestVectorKey(0, {0, 0, 0, 0}), GxTestVectorKey(60, {0, 0, 360, 0})};
    layer.opacityKeys = {{0, 1.0f}, {45, 0.4f}};
    return layer;
}

void BuildProject(GxNcProject& project)
{
    project.imageSetFileNames = {u"bench.gis"};
    GxNcMotion& motion = GxAddTestMotion(project, u"g", u"m");
    // Layers are pushed in index order, so layers[p * 10] is parent p and the next nine are its
    // children.
    for (int i = 0; i < kParents * (kChildrenEach + 1); ++i) motion.layers.push_back(MovingLayer(i));
    for (int p = 0; p < kParents; ++p) {
        const int first = p * (kChildrenEach + 1);
        // Each parent node is added before its children, which receive it as their parent.
        GxNcLayerNode* parent = GxAddTestNode(motion, motion.layers[first].m_LayerName.c_str());
        for (int c = 1; c <= kChildrenEach; ++c) GxAddTestNode(motion, motion.layers[first + c].m_LayerName.c_str(), parent);
    }
}

// Four 32 x 32 patterns fill the quadrants of the 64 x 64 atlas. Pattern i is at ((i % 2) * 32, (i
// / 2) * 32); for example, pattern 3 spans UV (0.5, 0.5) to (1, 1). Each is centred at (16, 16).
GxTestImageSet BenchSet()
{
    GxTestImageSet set;
    set.atlases = {{u"atlas.png", 64, 64}};
    std::vector<GxTestPattern> patterns;
    for (int i = 0; i < 4; ++i) {
        GxTestPattern pattern;
        pattern.crammedLeft = (i % 2) * 32;
        pattern.crammedTop = (i / 2) * 32;
        pattern.crammedWidth = pattern.crammedHeight = pattern.width = pattern.height = 32;
        pattern.centerX = pattern.centerY = 16;
        pattern.rawUV = {(i % 2) * 0.5f, (i / 2) * 0.5f, (i % 2) * 0.5f + 0.5f, (i / 2) * 0.5f + 0.5f};
        patterns.push_back(pattern);
    }
    set.origins = {{u"parts.png", patterns}};
    return set;
}

// One device and the loaded project for the whole run, in a temporary folder.
class BenchScene {
public:
    BenchScene()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        char pattern[] = "/tmp/gxbench-scene-XXXXXX";
        // mkdtemp rewrites the local pattern in place, so its result is copied into m_Folder
        // before the array goes out of scope.
        m_Folder = mkdtemp(pattern);
        // Making the folder current lets the relative file names below resolve inside it.
        std::filesystem::current_path(m_Folder);
        m_Window.Create(u"bench", kWidth, kHeight, true);
        GxGraphics::Initialize(&m_Window, nullptr, nullptr, nullptr);
        m_Graphics.GetGlobalRenderTargets().Create();
        GxWriteTestPicture("atlas.png", 64, 64, AtlasTexel);
        GxWriteTestPicture("picture.png", 96, 96, AtlasTexel);
        GxWriteTestImageSet("bench.gis", BenchSet());
        GxNcProject project;
        BuildProject(project);
        GxWriteTestProject("bench.gnc", project, false);
        // The content is made only after the atlas, picture, image set and project files it reads
        // are written.
        m_Content.emplace();
        m_Project = m_Content->Projects().GetProject(u"bench.gnc", u"", true);
        m_Motion = FindMotion(FindMotionGroup(m_Project, u"g"), u"m");
    }
    ~BenchScene()
    {
        // The textures go before the device.
        m_Content.reset();
        m_Graphics.Shutdown();
        m_Window.Destroy();
        std::filesystem::remove_all(m_Folder);
    }

    const GxNcMotion* Motion() const { return m_Motion; }

private:
    std::string m_Folder;
    GxPlatformWindow m_Window;
    GxGraphicsSystem m_Graphics;
    std::optional<GxNcSceneContent> m_Content;
    GxNcProjectEx* m_Project = nullptr;
    const GxNcMotion* m_Motion = nullptr;
};

BenchScene& Scene()
{
    // The device and files are set up on first use from any benchmark and are torn down at program
    // exit.
    static BenchScene scene;
    return scene;
}

void Update(GxNcMotionSnapShotEx& snapshot, int32_t frame)
{
    // frame % 60 keeps the time within the 60 frames of the rotation keys; for example, frame 75
    // is evaluated as frame 15.
    UpdateMotion(snapshot, Scene().Motion(), frame % 60, {}, nullptr, {1, 1, 1, 1}, kGxNcNestDepth, nullptr);
}

void Draw(const GxNcMotionSnapShotEx& snapshot)
{
    GxGraphics::Clear(kGxClearTarget, 0xFF000000, 1.0f, 0, nullptr, 0);
    GxGraphics::BeginScene();
    DrawMotion(snapshot, GxMatrix{}, 1.0f, {1, 1, 1, 1}, {0, 0, 0, 0}, 0, 0, nullptr);
    GxGraphics::EndScene();
    GxGraphics::Present(nullptr, nullptr, nullptr);
    // Reading one pixel waits for the frame to be finished.
    std::vector<uint32_t> pixel;
    GxGraphics::ReadTargetPixels({0, 0, 1, 1}, pixel);
}

void BM_Evaluate100Layers(benchmark::State& state)
{
    GxNcMotionSnapShotEx snapshot;
    int32_t frame = 0;
    // The frame advances every iteration, so each one evaluates a new time.
    for (auto _ : state) Update(snapshot, frame++);
    state.counters["layers"] = static_cast<double>(snapshot.layers.size());
}

void BM_Draw100Layers(benchmark::State& state)
{
    GxNcMotionSnapShotEx snapshot;
    // One fixed frame, 17, is evaluated once, so the loop times only the drawing.
    Update(snapshot, 17);
    for (auto _ : state) Draw(snapshot);
}

void BM_EvaluateAndDraw100Layers(benchmark::State& state)
{
    GxNcMotionSnapShotEx snapshot;
    int32_t frame = 0;
    for (auto _ : state) {
        Update(snapshot, frame++);
        Draw(snapshot);
    }
}

// A screen of `count` layers: the first plays the 100-layer motion, the rest
// alternate between a picture and a pattern, spread over the screen. Each
// moves on channel 0 and scales on channel 1 for longer than any run.
class LayerFrame {
public:
    explicit LayerFrame(int count)
    {
        // The screen sits in a folder task made on the manager. It is installed as the sequence,
        // and the change is applied before StartMain, so the layers below are added to the running
        // screen.
        auto* screen = new Screen(new GxTaskFolder(m_Manage.get()));
        m_Manage->ChangeSequence(screen, 0);
        m_Manage->ApplySequenceChange();
        m_Manage->StartMain();
        for (int i = 0; i < count; ++i) {
            auto* layer = new GxTaskLayer(screen);
            // Layer 0 plays the motion, odd layers show the picture, and the other even layers
            // show a pattern. With 50 layers that gives 1 motion, 25 pictures and 24 patterns.
            if (i == 0) {
                m_MotionShown = layer->SetProjectContent(u"bench.gnc", u"", u"g", u"m", 0, 0);
            } else if (i % 2 == 1) {
                layer->SetPictureContent(u"picture.png", 0);
            } else {
                // i is even here, so i % 4 selects only patterns 0 and 2.
                layer->SetPatternContent(u"bench.gis", u"parts.png", i % 4, 0);
            }
            // The multipliers scatter the layers while keeping a 96-pixel margin. For example,
            // layer 3 is at (111, 159).
            const float x = static_cast<float>((i * 37) % (kWidth - 96));
            const float y = static_cast<float>((i * 53) % (kHeight - 96));
            layer->SetPos(x, y, 0);
            // Seven depth values, 0 to 6, repeat across the layers.
            layer->SetOrderZ(static_cast<float>(i % 7));
            // kForeverMs is a billion milliseconds, so neither action finishes during a run.
            layer->AddMoveToAction({x + 40, y + 30, 0, 0}, kForeverMs, kGxEaseInOut);
            GxActionParam scale;
            scale.m_ActionType = kGxActionScaleTo;
            scale.m_TimeLeft = scale.m_TimeTotal = kForeverMs;
            scale.m_End = {2, 2, 1, 0};
            layer->AddAction(1, scale);
        }
    }

    // One frame's update step and render collection, as the core runs them.
    void UpdateAndCollect()
    {
        // Each bank entry is cleared first, so the collection holds only this frame.
        for (GxTaskRenderManage& layer : m_Bank) layer.Clear();
        // 16667 microseconds is one frame at 60 frames a second.
        m_Manage->UpdateStep(0, kFrameUs);
        m_Manage->CollectRenderStep(m_Bank, 0, kFrameUs);
    }

    bool IsMotionShown() const { return m_MotionShown; }

    void Draw()
    {
        GxGraphics::Clear(kGxClearTarget, 0xFF000000, 1.0f, 0, nullptr, 0);
        GxGraphics::BeginScene();
        // Draw renders whatever the last UpdateAndCollect left in the bank; it does not update
        // anything.
        m_Manage->DrawBank(m_Bank);
        GxGraphics::EndScene();
        std::vector<uint32_t> pixel;
        GxGraphics::ReadTargetPixels({0, 0, 1, 1}, pixel);
    }

private:
    static constexpr int kForeverMs = 1000000000;
    static constexpr int64_t kFrameUs = 16667;

    class Screen : public GxTaskFolder {
    public:
        // Screen is a folder task named SeqBench and marked as a sequence kind.
        explicit Screen(GxTaskBase* parent) : GxTaskFolder(parent, u"SeqBench") { AddKind(GxTaskKind::kSequence); }
    };

    std::unique_ptr<GxTaskManage> m_Manage = std::make_unique<GxTaskManage>();
    GxTaskRenderManage m_Bank[GxTaskRenderManage::kLayersPerBank];
    bool m_MotionShown = false;
};

void BM_LayerFrameUpdateAndCollect(benchmark::State& state)
{
    // Scene() runs first so the device and files exist before the layers load their content.
    Scene();
    LayerFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) frame.UpdateAndCollect();
    state.counters["layers"] = static_cast<double>(state.range(0));
    // The motion counter is 1 when layer 0 accepted the project content, confirming that the
    // motion is really part of the frame.
    state.counters["motion"] = frame.IsMotionShown() ? 1 : 0;
}

void BM_LayerFrameDraw(benchmark::State& state)
{
    Scene();
    LayerFrame frame(static_cast<int>(state.range(0)));
    // One update and collection before timing fills the bank, and the loop then redraws that same
    // frame.
    frame.UpdateAndCollect();
    for (auto _ : state) frame.Draw();
}

}  // namespace

BENCHMARK(BM_LayerFrameUpdateAndCollect)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);
// The drawing cases use wall time, because reading the pixel waits for work done outside the
// calling thread.
BENCHMARK(BM_LayerFrameDraw)->Arg(50)->Arg(200)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Evaluate100Layers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw100Layers)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateAndDraw100Layers)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
