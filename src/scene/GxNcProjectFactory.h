// The one owner of layer-animation projects: each project is loaded once per
// lower-cased name, counted per request and deleted at its last release.
#pragma once

#include <string_view>

#include "base/GxObjectNotCopyable.h"
#include "scene/GxNcProjectEx.h"
#include "scene/GxNcSharedObjects.h"

class GxNcCrammedImageSetFactory;

class GxNcProjectFactory : GxObjectNotCopyable {
public:
    // Projects take their image sets from `imageSets`, which must outlive
    // the factory.
    explicit GxNcProjectFactory(GxNcCrammedImageSetFactory& imageSets) : m_ImageSets(imageSets) {}
    virtual ~GxNcProjectFactory();

    // Never null: a file that cannot be read gives an empty project, cached
    // like any other.
    virtual GxNcProjectEx* GetProject(std::u16string_view name, std::u16string_view imageSetFolder, bool loadTexturesNow);
    // No loading and no reference.
    virtual GxNcProjectEx* Find(std::u16string_view name);
    virtual void ReleaseObject(GxNcProjectEx* project);
    virtual void ReleaseByName(std::u16string_view name);
    virtual void ReleaseAllObjects();
    virtual void ReportUnreleased();

private:
    GxNcCrammedImageSetFactory& m_ImageSets;
    GxNcSharedObjects<GxNcProjectEx> m_Projects;
};
