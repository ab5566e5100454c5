#include "seq/GxUserFiles.h"

#include <optional>
#include <string>

#include "base/GxLocalTime.h"
#include "base/GxLog.h"
#include "data/GxBrokenFile.h"
#include "data/GxSaveSlotFiles.h"
#include "data/GxUserState.h"
#include "platform/GxPlatformFile.h"
#include "script/GxOvinPermanentVariables.h"
#include "script/GxOvinRuntime.h"

namespace {

template <typename Load>
void LoadOrKeepAside(const std::u16string& path, Load load)
{
    if (!GxPlatformIsFile(path) || load()) {
        return;
    }
    const std::u16string kept = GxKeepBrokenFileAside(path, GxLocalTimeNow());
    ErrorLog(u"%s を読み込めなかったため %s として残しました\n", path, kept.empty() ? u"(失敗)" : kept);
}

// Without a script engine the file keeps no variables.
std::optional<GxOvinPermanentVariables> ScriptVariables(GxOvinRuntime* script)
{
    std::optional<GxOvinPermanentVariables> variables;
    if (script) {
        variables.emplace(*script);
    }
    return variables;
}

} // namespace

void GxLoadUserFiles(GxUserState& state, GxOvinRuntime* script)
{
    if (state.saveFolder.empty()) {
        return;
    }
    std::optional<GxOvinPermanentVariables> variables = ScriptVariables(script);
    const std::u16string permanent = state.saveFolder + std::u16string(kGxPermanentFileName);
    LoadOrKeepAside(permanent, [&] { return state.perman.Load(permanent, variables ? &*variables : nullptr); });
    const std::u16string config = state.saveFolder + std::u16string(kGxUserConfigFileName);
    LoadOrKeepAside(config, [&] { return state.config.Load(config); });
}

bool GxSaveUserFiles(GxUserState& state, GxOvinRuntime* script)
{
    if (state.saveFolder.empty()) {
        return false;
    }
    std::optional<GxOvinPermanentVariables> variables = ScriptVariables(script);
    const std::u16string config = state.saveFolder + std::u16string(kGxUserConfigFileName);
    const std::u16string permanent = state.saveFolder + std::u16string(kGxPermanentFileName);
    const bool configSaved = state.config.Save(config);
    const bool permanentSaved = state.perman.Save(permanent, true, variables ? &*variables : nullptr);
    if (!configSaved) {
        ErrorLog(u"%s を書き込めませんでした\n", config);
    }
    if (!permanentSaved) {
        ErrorLog(u"%s を書き込めませんでした\n", permanent);
    }
    return configSaved && permanentSaved;
}
