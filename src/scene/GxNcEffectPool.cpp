// Loading the effect table's projects and holding them until shutdown.
#include "scene/GxNcEffectPool.h"

#include <map>
#include <string>

#include "base/GxLog.h"
#include "data/GxDatabases.h"
#include "scene/GxNcProjectFactory.h"

namespace {

struct Effect {
    GxNcProjectEx* project = nullptr;
    const GxNcMotion* motion = nullptr;
};

std::map<std::u16string, Effect>& Effects()
{
    static std::map<std::u16string, Effect> effects;
    return effects;
}

// False when the row produced a message.
bool LoadEffect(const DBEffectRow& row, std::u16string_view projectFolder, std::u16string_view imageSetFolder)
{
    std::u16string path(projectFolder);
    path += row.GNCName;
    GxNcProjectEx* project = GxGetProjectFactory().GetProject(path, imageSetFolder, true);
    const GxNcMotion* motion = FindMotion(FindMotionGroup(project, row.MotionGroup), row.Motion);
    bool clean = true;
    if (!motion) {
        ErrorLog(u"GxNcEffectPool::LoadAllEffect モーション読み込み失敗[%s:%s]\n", row.MotionGroup, row.Motion);
        clean = false;
    }
    if (!Effects().emplace(row.Name, Effect{project, motion}).second) {
        GxGetProjectFactory().ReleaseObject(project);
        ErrorLog(u"GxNcEffectPool::LoadAllEffect エフェクト名が重複してます[%s]\n", row.Name);
        clean = false;
    }
    return clean;
}

}  // namespace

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
        if (row.GNCName.empty() || row.MotionGroup.empty() || row.Motion.empty()) continue;
        clean = LoadEffect(row, projectFolder, imageSetFolder) && clean;
    }
    return clean;
}

void GxNcEffectPool::Clear()
{
    for (const auto& entry : Effects()) GxGetProjectFactory().ReleaseObject(entry.second.project);
    Effects().clear();
}

size_t GxNcEffectPool::GetCount()
{
    return Effects().size();
}
