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

// Without a script engine (tools) the file keeps no variables.
std::optional<GxOvinPermanentVariables> ScriptVariables()
{
    std::optional<GxOvinPermanentVariables> variables;
    if (GxOvinRuntime* runtime = GxGetScriptRuntime()) {
        variables.emplace(*runtime);
    }
    return variables;
}

} // namespace

void GxLoadUserFiles(GxUserState& state)
{
    if (state.saveFolder.empty()) {
        return;
    }
    std::optional<GxOvinPermanentVariables> variables = ScriptVariables();
    const std::u16string permanent = state.saveFolder + std::u16string(kGxPermanentFileName);
    LoadOrKeepAside(permanent, [&] { return state.perman.Load(permanent, variables ? &*variables : nullptr); });
    const std::u16string config = state.saveFolder + std::u16string(kGxUserConfigFileName);
    LoadOrKeepAside(config, [&] { return state.config.Load(config); });
}

bool GxSaveUserFiles(GxUserState& state)
{
    if (state.saveFolder.empty()) {
        return false;
    }
    const std::u16string config = state.saveFolder + std::u16string(kGxUserConfigFileName);
    const bool configSaved = state.config.Save(config);
    if (!configSaved) {
        ErrorLog(u"%s を書き込めませんでした\n", config);
    }
    const bool permanentSaved = GxSavePermanentFile(state);
    return configSaved && permanentSaved;
}

bool GxSavePermanentFile(GxUserState& state)
{
    if (state.saveFolder.empty()) {
        return false;
    }
    std::optional<GxOvinPermanentVariables> variables = ScriptVariables();
    const std::u16string permanent = state.saveFolder + std::u16string(kGxPermanentFileName);
    if (!state.perman.Save(permanent, true, variables ? &*variables : nullptr)) {
        ErrorLog(u"%s を書き込めませんでした\n", permanent);
        return false;
    }
    return true;
}

void GxPermanentFileKeeper::Written(const GxUserState& state, int64_t nowUs)
{
    m_OnDisk = state.perman;
    m_WrittenUs = nowUs;
}

void GxPermanentFileKeeper::AtSafePoint(GxUserState& state, int64_t nowUs)
{
    // A failed write is tried again at the next safe point or interval.
    if (!(state.perman == m_OnDisk) && GxSavePermanentFile(state)) {
        Written(state, nowUs);
    }
}

void GxPermanentFileKeeper::AtFrame(GxUserState& state, int64_t nowUs)
{
    if (nowUs - m_WrittenUs >= kIntervalUs) {
        AtSafePoint(state, nowUs);
    }
}
