// Loading, sharing and releasing projects.
#include "scene/GxNcProjectFactory.h"

#include "base/GxLog.h"
#include "base/GxString.h"

namespace {

constexpr char16_t kReleaseMissing[] = u"Warning/GxNcProjectFactory You tried to release the object does not exist(%s)\n";

}  // namespace

GxNcProjectFactory::~GxNcProjectFactory() = default;

GxNcProjectEx* GxNcProjectFactory::GetProject(std::u16string_view name, std::u16string_view imageSetFolder,
                                              bool loadTexturesNow)
{
    // A cached project gains one reference per request; a new one starts with the reference its
    // constructor takes.
    if (GxNcProjectEx* shared = Find(name)) {
        shared->AddRef();
        return shared;
    }
    const std::u16string key = GxFoldAsciiLower(name);
    auto project = std::make_unique<GxNcProjectEx>(m_ImageSets);
    // The lower-cased name serves both as the cache key and as the path given to Load, whose
    // result is not checked.
    project->Load(key, imageSetFolder, loadTexturesNow);
    return m_Projects.Add(key, std::move(project));
}

GxNcProjectEx* GxNcProjectFactory::Find(std::u16string_view name)
{
    return m_Projects.Find(name);
}

void GxNcProjectFactory::ReleaseObject(GxNcProjectEx* project)
{
    // A null pointer is ignored, and a project the container does not hold only logs a warning.
    // The callback passed does nothing with the project.
    if (project && !m_Projects.ReleaseObject(project, [](const GxNcProjectEx*) {})) {
        WarningLog(kReleaseMissing, project->m_ProjectName);
    }
}

void GxNcProjectFactory::ReleaseByName(std::u16string_view name)
{
    if (!m_Projects.ReleaseByName(name, [](const GxNcProjectEx*) {})) WarningLog(kReleaseMissing, name);
}

void GxNcProjectFactory::ReleaseAllObjects()
{
    m_Projects.ReleaseAll();
}

void GxNcProjectFactory::ReportUnreleased()
{
    m_Projects.Report(u"Warning/GxNcProjectFactory Object Not Released(%s)\n");
}
