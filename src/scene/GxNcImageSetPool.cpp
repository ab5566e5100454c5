// The global table of preloaded image sets.
#include "scene/GxNcImageSetPool.h"

#include <map>
#include <string>

#include "base/GxLog.h"
#include "scene/GxNcCrammedImageSetFactory.h"

namespace {

std::map<std::u16string, GxNcCrammedImageSet*, std::less<>>& Pool()
{
    static std::map<std::u16string, GxNcCrammedImageSet*, std::less<>> pool;
    return pool;
}

}  // namespace

bool GxNcImageSetPool::Add(std::u16string_view name)
{
    if (Pool().find(name) != Pool().end()) return true;
    GxNcCrammedImageSet* set = GxGetCrammedImageSetFactory().GetCrammedImageSet(name, true);
    if (!set) {
        ErrorLog(u"GxNcImageSetPool::Add イメージセット読み込み失敗[%s]\n", name);
        return false;
    }
    Pool().emplace(std::u16string(name), set);
    return true;
}

bool GxNcImageSetPool::Release(std::u16string_view name)
{
    const auto it = Pool().find(name);
    if (it == Pool().end()) {
        ErrorLog(u"GxNcImageSetPool::Release 解放するイメージセットが見つからない[%s]\n", name);
        return false;
    }
    GxGetCrammedImageSetFactory().ReleaseObject(it->second);
    Pool().erase(it);
    return true;
}

GxNcCrammedImageSet* GxNcImageSetPool::Get(std::u16string_view name)
{
    const auto it = Pool().find(name);
    return it == Pool().end() ? nullptr : it->second;
}

void GxNcImageSetPool::Clear()
{
    for (const auto& entry : Pool()) GxGetCrammedImageSetFactory().ReleaseObject(entry.second);
    Pool().clear();
}
