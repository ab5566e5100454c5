// The movie layer of the adventure screen: "mv" plays a movie over the
// background (or fades the playing one out) and "mv.autostop" sets how a
// movie that ends by itself fades away. A movie file that does not exist
// always stops the script; there is no developer's switch for movies.
#include <string>

#include "data/GxContentFileResolve.h"
#include "data/GxFile.h"
#include "data/GxSystemConfig.h"
#include "game/GxAvgMainNames.h"
#include "scene/GxTaskLayer.h"
#include "seq/GxAvgSceneBuiltins.h"
#include "sound/GxGameSound.h"

namespace {

constexpr int kFadeMs = GxSystemConfig::kLayerCommandTimeMs[1];
constexpr int kAutoStopMs = GxSystemConfig::kLayerCommandTimeMs[0];

int64_t ArgumentOr(GxOvinBuiltinCall& call, uint32_t index, int64_t fallback)
{
    return call.IsGiven(index) ? call.Arg(index).GetInt64() : fallback;
}

// ([file], [fade], [width], [height], [loop count], [start ms]).
bool PlayMovie(GxOvinBuiltinCall& call, GxTaskLayer& layer)
{
    const int fade = static_cast<int>(ArgumentOr(call, 1, kFadeMs));
    if (!call.IsGiven(0)) {
        layer.SetEmptyContent(fade);
        return true;
    }
    std::u16string path = std::u16string(GxSystemConfig::GetFolder(GxFolderRole::Movies)) + call.Arg(0).GetStr();
    if (!GxResolveMovieFile(path)) {
        return call.Fail(u"動画ファイルが見つかりません[%s]", path);
    }
    // An empty file is how a script says "no movie here": the layer fades out.
    if (GxFileGetSize(path) == 0) {
        layer.SetEmptyContent(fade);
        return true;
    }
    const int width = static_cast<int>(ArgumentOr(call, 2, 1024));
    const int height = static_cast<int>(ArgumentOr(call, 3, 768));
    const int loops = static_cast<int>(ArgumentOr(call, 4, 0));
    const double startSeconds = static_cast<double>(ArgumentOr(call, 5, 0)) / 1000.0;
    layer.SetMovieContent(path, width, height, loops, startSeconds, GxGameSoundMovieVolume(), true, fade);
    return true;
}

}  // namespace

void GxRegisterAvgMovieBuiltins(GxOvinBuiltinTable& table, const GxAvgSceneContext& context)
{
    table.Register(u"mv", GxAvgOnSceneLayer(context, GxAvgMainNames::kMovieLayer,
                                     [](GxOvinBuiltinCall& call, GxUserState&, GxTaskLayer& layer) {
                       return PlayMovie(call, layer);
                   }));
    table.Register(u"mv.autostop",
                   GxAvgOnSceneLayer(context, GxAvgMainNames::kMovieLayer,
                                     [](GxOvinBuiltinCall& call, GxUserState&, GxTaskLayer& layer) {
                       layer.SetMovieAutoDisappearTime(call.IsGiven(0) ? call.Arg(0).GetInt32() : kAutoStopMs);
                       return true;
                   }));
}
