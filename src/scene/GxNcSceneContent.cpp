// Start-up and shutdown of the scene content, and the engine's way to its
// factories.
#include "scene/GxNcSceneContent.h"

#include <string>

#include "data/GxSystemConfig.h"

// Each name is appended to the UI image set folder and added to the pool in this order; the effect
// pool then loads its projects from the effect folder and its image set folder.
void GxNcSceneContent::Load()
{
    for (const char16_t* name : {u"ui_common.gis", u"ui_avgmain.gis", u"ui_iconpool.gis"}) {
        std::u16string path(GxSystemConfig::GetFolder(GxFolderRole::UiGis));
        path += name;
        m_ImageSetPool.Add(path);
    }
    m_EffectPool.LoadAllEffect(GxSystemConfig::GetFolder(GxFolderRole::Gnc),
                               GxSystemConfig::GetFolder(GxFolderRole::GncGis));
}

void GxNcSceneContent::Release()
{
    // The pools are emptied first so their references are given back before the factories report.
    // Projects are freed before image sets because the project factory was built on the image set
    // factory.
    m_ImageSetPool.Clear();
    m_EffectPool.Clear();
    m_Projects.ReportUnreleased();
    m_Projects.ReleaseAllObjects();
    m_ImageSets.ReportUnreleased();
    m_ImageSets.ReleaseAllObjects();
}

GxNcCrammedImageSetFactory* GxGetCrammedImageSetFactory()
{
    // Null whenever no scene content is current, so every caller has to check.
    GxNcSceneContent* content = GxNcSceneContent::Current();
    return content ? &content->ImageSets() : nullptr;
}

GxNcProjectFactory* GxGetProjectFactory()
{
    GxNcSceneContent* content = GxNcSceneContent::Current();
    return content ? &content->Projects() : nullptr;
}
