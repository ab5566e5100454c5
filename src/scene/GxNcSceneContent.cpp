// Start-up and shutdown of the scene content the core holds.
#include "scene/GxNcSceneContent.h"

#include <string>

#include "data/GxSystemConfig.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcEffectPool.h"
#include "scene/GxNcImageSetPool.h"
#include "scene/GxNcProjectFactory.h"

void GxLoadSceneContent()
{
    for (const char16_t* name : {u"ui_common.gis", u"ui_avgmain.gis", u"ui_iconpool.gis"}) {
        std::u16string path(GxSystemConfig::GetFolder(GxFolderRole::UiGis));
        path += name;
        GxNcImageSetPool::Add(path);
    }
    GxNcEffectPool::LoadAllEffect(GxSystemConfig::GetFolder(GxFolderRole::Gnc),
                                  GxSystemConfig::GetFolder(GxFolderRole::GncGis));
}

void GxReleaseSceneContent()
{
    GxNcImageSetPool::Clear();
    GxNcEffectPool::Clear();
}

void GxReleaseSceneFactories()
{
    GxGetProjectFactory().ReportUnreleased();
    GxGetProjectFactory().ReleaseAllObjects();
    GxGetCrammedImageSetFactory().ReportUnreleased();
    GxGetCrammedImageSetFactory().ReleaseAllObjects();
}
