// Loading the effect table's projects and holding them until shutdown.
#include "scene/GxNcEffectPool.h"

#include "base/GxLog.h"
#include "data/GxDatabases.h"
#include "scene/GxNcProjectFactory.h"

bool GxNcEffectPool::LoadEffect(const DBEffectRow& row, std::u16string_view projectFolder,
                                std::u16string_view imageSetFolder)
{
    std::u16string path(projectFolder);
    path += row.GNCName;
    // Each row takes its own project reference, even when several rows name the same file.
    GxNcProjectEx* project = m_Projects.GetProject(path, imageSetFolder, true);
    const GxNcMotion* motion = FindMotion(FindMotionGroup(project, row.MotionGroup), row.Motion);
    bool clean = true;
    if (!motion) {
        ErrorLog(u"GxNcEffectPool::LoadAllEffect モーション読み込み失敗[%s:%s]\n", row.MotionGroup, row.Motion);
        clean = false;
    }
    // A row without its motion is still stored, with a null motion. A duplicate name keeps the
    // first entry and gives back this row's reference, so each map entry holds one reference.
    if (!m_Effects.emplace(row.Name, Effect{project, motion}).second) {
        m_Projects.ReleaseObject(project);
        ErrorLog(u"GxNcEffectPool::LoadAllEffect エフェクト名が重複してます[%s]\n", row.Name);
        clean = false;
    }
    return clean;
}

bool GxNcEffectPool::LoadAllEffect(std::u16string_view projectFolder, std::u16string_view imageSetFolder)
{
    const GxDatabases* databases = GxGetDatabases();
    if (!databases) {
        return true;
    }
    const DBEffect& table = databases->effect;
    bool clean = true;
    for (int32_t i = 0; i < table.GetCapacity(); ++i) {
        const DBEffectRow& row = *table.GetRow(i);
        // Rows missing any of the three names are skipped without affecting the result.
        if (row.GNCName.empty() || row.MotionGroup.empty() || row.Motion.empty()) continue;
        // LoadEffect comes first in the &&, so every row still loads after an earlier failure.
        clean = LoadEffect(row, projectFolder, imageSetFolder) && clean;
    }
    return clean;
}

void GxNcEffectPool::Clear()
{
    // Releases exactly the one reference each entry holds.
    for (const auto& entry : m_Effects) m_Projects.ReleaseObject(entry.second.project);
    m_Effects.clear();
}
