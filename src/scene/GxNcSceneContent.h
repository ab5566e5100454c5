// The scene content of one run as an owned object: the image-set and project
// factories, the UI image sets preloaded by name and the effect table's
// projects. The core owns one (a tool's run or a test may own its own); the
// engine reaches the current one's factories through
// GxGetCrammedImageSetFactory and GxGetProjectFactory. Members go in reverse
// order, so the pools give their references back before the projects go, and
// the projects theirs before the image sets go.
#pragma once

#include "base/GxCurrentInstance.h"
#include "base/GxObjectNotCopyable.h"
#include "scene/GxNcCrammedImageSetFactory.h"
#include "scene/GxNcEffectPool.h"
#include "scene/GxNcImageSetPool.h"
#include "scene/GxNcProjectFactory.h"

class GxNcSceneContent : GxObjectNotCopyable {
public:
    static GxNcSceneContent* Current() { return GxCurrentInstance<GxNcSceneContent>::Get(); }

    // Preloads "ui_common.gis", "ui_avgmain.gis" and "ui_iconpool.gis" from
    // the UI image set folder and loads the effect table's projects.
    void Load();
    // Empties both pools, lists what is still held, then frees every project
    // and image set. Their textures go with them, so the core calls this
    // while the graphics device still exists.
    void Release();

    GxNcCrammedImageSetFactory& ImageSets() { return m_ImageSets; }
    GxNcProjectFactory& Projects() { return m_Projects; }
    GxNcImageSetPool& ImageSetPool() { return m_ImageSetPool; }
    GxNcEffectPool& EffectPool() { return m_EffectPool; }

private:
    GxNcCrammedImageSetFactory m_ImageSets;
    GxNcProjectFactory m_Projects{m_ImageSets};
    GxNcImageSetPool m_ImageSetPool{m_ImageSets};
    GxNcEffectPool m_EffectPool{m_Projects};
    GxCurrentInstance<GxNcSceneContent> m_Current{this};
};

// The current scene content's factories; null while nobody owns any.
GxNcCrammedImageSetFactory* GxGetCrammedImageSetFactory();
GxNcProjectFactory* GxGetProjectFactory();
