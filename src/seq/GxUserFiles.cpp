#include "seq/GxUserFiles.h"

#include <optional>
#include <string>

#include "base/GxLocalTime.h"
#include "base/GxLog.h"
#include "data/GxBrokenFile.h"
#include "data/GxContentFileWrite.h"
#include "data/GxPlayerFileLoad.h"
#include "data/GxSaveSlotFiles.h"
#include "data/GxUserState.h"
#include "platform/GxPlatformFile.h"
#include "script/GxOvinPermanentVariables.h"
#include "script/GxOvinRuntime.h"

namespace {

// True when `path` was read. Something that is no file at all in its place
// is only reported: the next write will fail on it and say so again.
template <typename Load>
bool LoadOrKeepAside(const std::u16string& path, Load load)
{
    if (!GxPlatformResolveExisting(path)) {
        return false;
    }
    if (!GxPlatformIsFile(path)) {
        ErrorLog(u"%s を読み込めませんでした: %s\n", path,
                 GxDescribePlayerFileFault(GxPlayerFileFault::NotAFile));
        return false;
    }
    if (load(path)) {
        return true;
    }
    const std::u16string kept = GxKeepBrokenFileAside(path, GxLocalTimeNow());
    ErrorLog(u"%s を読み込めなかったため %s として残しました\n", path, kept.empty() ? u"(失敗)" : kept);
    return false;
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
    // A write killed half-way leaves its temporary; nothing else will.
    if (const int removed = GxPlatformRemoveStaleTemporaries(state.saveFolder); removed > 0) {
        DebugLog(u"書きかけの一時ファイルを%d個削除しました\n", removed);
    }
    std::optional<GxOvinPermanentVariables> variables = ScriptVariables(script);
    const std::u16string permanent = state.saveFolder + std::u16string(kGxPermanentFileName);
    LoadOrKeepAside(permanent, [&](const std::u16string& path) {
        return state.perman.Load(path, variables ? &*variables : nullptr);
    });
    // Damaged settings give way to the generation before them, not to the
    // defaults.
    const std::u16string config = state.saveFolder + std::u16string(kGxUserConfigFileName);
    const auto loadConfig = [&](const std::u16string& path) { return state.config.Load(path); };
    if (!LoadOrKeepAside(config, loadConfig) && !GxPlatformIsFile(config) &&
        LoadOrKeepAside(config + std::u16string(kGxPreviousSuffix), loadConfig)) {
        ErrorLog(u"%s の代わりに一つ前の設定を読み込みました\n", config);
    }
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
