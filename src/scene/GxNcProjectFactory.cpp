// Loading, sharing and releasing projects.
#include "scene/GxNcProjectFactory.h"

#include <algorithm>

#include "app/GxLog.h"
#include "base/GxString.h"

namespace {

constexpr char16_t kReleaseMissing[] = u"Warning/GxNcProjectFactory You tried to release the object does not exist(%s)\n";

}  // namespace

GxNcProjectFactory::~GxNcProjectFactory() = default;

GxNcProjectEx* GxNcProjectFactory::GetProject(std::u16string_view name, std::u16string_view imageSetFolder,
                                              bool loadTexturesNow)
{
    if (GxNcProjectEx* shared = Find(name)) {
        shared->AddRef();
        return shared;
    }
    const std::u16string key = GxFoldAsciiLower(name);
    auto project = std::make_unique<GxNcProjectEx>();
    project->Load(key, imageSetFolder, loadTexturesNow);
    GxNcProjectEx* result = project.get();
    m_Projects[key] = std::move(project);
    return result;
}

GxNcProjectEx* GxNcProjectFactory::Find(std::u16string_view name)
{
    const auto it = m_Projects.find(GxFoldAsciiLower(name));
    return it == m_Projects.end() ? nullptr : it->second.get();
}

void GxNcProjectFactory::ReleaseEntry(ProjectMap::iterator entry)
{
    entry->second->Release();
    if (entry->second->GetRefCount() == 0) m_Projects.erase(entry);
}

void GxNcProjectFactory::ReleaseObject(GxNcProjectEx* project)
{
    if (!project) return;
    const auto it =
        std::find_if(m_Projects.begin(), m_Projects.end(), [&](const auto& entry) { return entry.second.get() == project; });
    if (it == m_Projects.end()) {
        WarningLog(kReleaseMissing, project->m_ProjectName);
        return;
    }
    ReleaseEntry(it);
}

void GxNcProjectFactory::ReleaseByName(std::u16string_view name)
{
    const auto it = m_Projects.find(GxFoldAsciiLower(name));
    if (it == m_Projects.end()) {
        WarningLog(kReleaseMissing, name);
        return;
    }
    ReleaseEntry(it);
}

void GxNcProjectFactory::ReleaseAllObjects()
{
    for (auto& entry : m_Projects) entry.second->ReleaseAll();
    m_Projects.clear();
}

void GxNcProjectFactory::ReportUnreleased()
{
    for (const auto& entry : m_Projects) ErrorLog(u"Warning/GxNcProjectFactory Object Not Released(%s)\n", entry.first);
}

GxNcProjectFactory& GxGetProjectFactory()
{
    static GxNcProjectFactory factory;
    return factory;
}
