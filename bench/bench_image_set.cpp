// Image sets: loading the description of a 200-pattern set (binary and text
// form, atlas textures left out: they are the texture factory's cost) and
// building such a set with gisbuild's packer.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/GxFile.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcImageSetBuild.h"
#include "scene/GxNcImageSetWriter.h"

namespace fs = std::filesystem;

namespace {

// 20 pictures of 5 x 2 cells each: 200 patterns of assorted sizes.
struct Sources {
    // Each picture adds one entry to both vectors in the same loop pass, so pictures[i] holds the
    // pixels of the source described by images[i]; each is cut as a 5 x 2 grid.
    std::vector<GxNcSourceImage> images;
    std::vector<GxImage> pictures;
};

Sources MakeSources()
{
    Sources sources;
    for (uint32_t i = 0; i < 20; ++i) {
        GxNcSourceImage& image = sources.images.emplace_back();
        // The single letter runs from 'a' to 't' as i goes from 0 to 19, giving picture_a.png to
        // picture_t.png.
        image.fileName = u"picture_" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u".png";
        image.cut = GxNcCutKind::Grid;
        image.columns = 5;
        image.rows = 2;
        GxImage& picture = sources.pictures.emplace_back();
        // Cells grow with i: picture 0 is 80 x 24 (cells of 16 x 12), and picture 19 is 365 x 100
        // (cells of 73 x 50). The packer therefore sees twenty cell sizes.
        picture.width = 5 * (16 + i * 3);
        picture.height = 2 * (12 + i * 2);
        // Each picture is a single opaque colour whose low byte is its index.
        picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0xFF000000u | i);
    }
    return sources;
}

GxNcBuiltImageSet Build(const Sources& sources)
{
    GxNcBuiltImageSet set;
    std::string error;
    GxNcBuildImageSet(sources.images, sources.pictures, u"bench", GxNcBuildOptions{}, set, error);
    return set;
}

// A folder with the set in both forms, made the current directory.
class BenchSets {
public:
    BenchSets()
    {
        char pattern[] = "/tmp/gxbench-gis-XXXXXX";
        m_Folder = mkdtemp(pattern);
        fs::current_path(m_Folder);
        const GxNcBuiltImageSet set = Build(MakeSources());
        // The same built set is written twice, as binary.gis and as text.gis, so both load cases
        // read identical content.
        for (bool text : {false, true}) {
            std::string bytes;
            GxNcSerializeImageSet(text, false, set.atlases, set.origins, bytes);
            std::ofstream(text ? "text.gis" : "binary.gis", std::ios::binary).write(bytes.data(), bytes.size());
        }
    }
    ~BenchSets()
    {
        // The error_code overload keeps remove_all from throwing inside a destructor. A removal
        // that fails is ignored.
        std::error_code ec;
        fs::remove_all(m_Folder, ec);
    }

private:
    std::string m_Folder;
};

void BM_LoadImageSet200(benchmark::State& state)
{
    // The static is built on the first run of either argument. It makes its folder the current
    // directory, so the relative names below resolve inside it.
    static BenchSets sets;
    const bool text = state.range(0) != 0;
    const std::u16string name = text ? u"text.gis" : u"binary.gis";
    GxNcCrammedImageSetFactory factory;
    for (auto _ : state) {
        GxNcCrammedImageSet* set = factory.GetCrammedImageSet(name, false);
        benchmark::DoNotOptimize(set);
        // Each set fetched in an iteration is handed back before the next one starts.
        factory.ReleaseObject(set);
    }
    state.SetLabel(text ? "text form" : "binary form");
}
BENCHMARK(BM_LoadImageSet200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildImageSet200(benchmark::State& state)
{
    // The sources are made once, outside the timed loop, so only packing is measured.
    const Sources sources = MakeSources();
    for (auto _ : state) {
        GxNcBuiltImageSet set = Build(sources);
        // Passing the atlas data to DoNotOptimize keeps the built set from being discarded as
        // unused.
        benchmark::DoNotOptimize(set.atlases.data());
    }
}
BENCHMARK(BM_BuildImageSet200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
