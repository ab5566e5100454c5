/*
 * Reads and writes the player's permanent data, together with the script's permanent variables,
 * and the settings in the save folder. Loading first deletes leftover temporaries, then reads each
 * file, moving an unreadable one aside; the settings fall back to the previous generation.
 * GxPermanentFileKeeper remembers the data last written and rewrites only when the live data
 * differs, at safe points or after kIntervalUs. An empty save folder means nothing is read or
 * written.
 */
#include "seq/GxUserFiles.h"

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
#include "game/GxGame.h"
#include "script/GxOvinRuntime.h"

namespace {

// True when `path` was read. Something that is no file at all in its place
// is only reported: the next write will fail on it and say so again.
template <typename Load>
bool LoadOrKeepAside(const std::u16string& path, Load load)
{
    // A missing file is not an error: it returns false with nothing logged.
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
    // An empty kept path means moving the file aside failed.
    ErrorLog(u"%s を読み込めなかったため %s として残しました\n", path, kept.empty() ? u"(失敗)" : kept);
    return false;
}

} // namespace

void GxLoadUserFiles(GxGame& game)
{
    GxUserState& state = game.State();
    if (state.saveFolder.empty()) {
        return;
    }
    // A write killed half-way leaves its temporary; nothing else will.
    if (const int removed = GxPlatformRemoveStaleTemporaries(state.saveFolder); removed > 0) {
        DebugLog(u"書きかけの一時ファイルを%d個削除しました\n", removed);
    }
    GxOvinPermanentVariables variables(game.Script());
    const std::u16string permanent = state.saveFolder + std::u16string(kGxPermanentFileName);
    LoadOrKeepAside(permanent, [&](const std::u16string& path) { return state.perman.Load(path, &variables); });
    // Damaged settings give way to the generation before them, not to the
    // defaults.
    const std::u16string config = state.saveFolder + std::u16string(kGxUserConfigFileName);
    const auto loadConfig = [&](const std::u16string& path) { return state.config.Load(path); };
    // The previous generation is tried only when the settings file could not be read and no file
    // remains at its path. That covers a file never written and one just moved aside, but not one
    // that could not be moved.
    if (!LoadOrKeepAside(config, loadConfig) && !GxPlatformIsFile(config) &&
        LoadOrKeepAside(config + std::u16string(kGxPreviousSuffix), loadConfig)) {
        ErrorLog(u"%s の代わりに一つ前の設定を読み込みました\n", config);
    }
}

bool GxSaveUserFiles(GxGame& game)
{
    GxUserState& state = game.State();
    if (state.saveFolder.empty()) {
        return false;
    }
    const std::u16string config = state.saveFolder + std::u16string(kGxUserConfigFileName);
    // A failed settings write does not stop the permanent write. The result is true only when both
    // succeed.
    const bool configSaved = state.config.Save(config);
    if (!configSaved) {
        ErrorLog(u"%s を書き込めませんでした\n", config);
    }
    const bool permanentSaved = GxSavePermanentFile(game);
    return configSaved && permanentSaved;
}

bool GxSavePermanentFile(GxGame& game)
{
    GxUserState& state = game.State();
    if (state.saveFolder.empty()) {
        return false;
    }
    GxOvinPermanentVariables variables(game.Script());
    const std::u16string permanent = state.saveFolder + std::u16string(kGxPermanentFileName);
    if (!state.perman.Save(permanent, true, &variables)) {
        ErrorLog(u"%s を書き込めませんでした\n", permanent);
        return false;
    }
    return true;
}

void GxPermanentFileKeeper::Written(const GxGame& game, int64_t nowUs)
{
    // The data is copied as written, which is the baseline AtSafePoint compares against.
    m_OnDisk = game.State().perman;
    m_WrittenUs = nowUs;
}

void GxPermanentFileKeeper::AtSafePoint(GxGame& game, int64_t nowUs)
{
    // A failed write is tried again at the next safe point or interval.
    if (!(game.State().perman == m_OnDisk) && GxSavePermanentFile(game)) {
        Written(game, nowUs);
    }
}

void GxPermanentFileKeeper::AtFrame(GxGame& game, int64_t nowUs)
{
    // Between intervals, only explicit safe points write.
    if (nowUs - m_WrittenUs >= kIntervalUs) {
        AtSafePoint(game, nowUs);
    }
}
