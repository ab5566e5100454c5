/*
 * Plays a whole sound through one GxSoundBufferStatic. Each entry point stops the current sound
 * and gets a loader for the file or the cached GxWavData. PlayLoader then builds the buffer from
 * that loader, plans start and fade-in, closes the loader and starts playback. Update frees the
 * buffer once playback has stopped.
 */
#include "sound/GxSoundPlayerStatic.h"

#include "base/GxLog.h"
#include "base/GxString.h"
#include "sound/GxSoundLoaderBase.h"
#include "sound/GxSoundLoaderFactory.h"
#include "sound/GxSoundLoaderMemory.h"

bool GxSoundPlayerStatic::Update()
{
    if (!IsPlaying()) {
        m_Buffer.Release();
        return false;
    }
    return GxSoundPlayerBase::Update();
}

bool GxSoundPlayerStatic::PlayLoader(GxSoundLoaderBase& loader, std::u16string_view path,
                                     std::u16string_view seekMessage, int loops, int priority, uint32_t startMs,
                                     uint32_t fadeInMs, int32_t volume, int32_t pan)
{
    if (!m_Buffer.Create(loader)) {
        return false;
    }
    StartPlan plan;
    // The loop point is 0 because this buffer's PlayEx takes no loop frame.
    if (!PlanStart(loader, path, seekMessage, startMs, fadeInMs, volume, 0, plan)) {
        m_Buffer.Release();
        return false;
    }
    // The loader is closed before PlayEx, which gets only the planned frame, volume and pan.
    loader.Close();
    if (!m_Buffer.PlayEx(loops, priority, plan.startFrame, plan.volume, pan)) {
        return false;
    }
    MarkStarted(startMs, 0);
    return true;
}

bool GxSoundPlayerStatic::PlayFromFile(std::u16string_view path, int loops, int priority, uint32_t startMs,
                                       uint32_t fadeInMs, int32_t volume, int32_t pan)
{
    Stop();
    // Checked here only to log an unknown extension; GxOpenSoundLoader would return null for it
    // without a message.
    if (GxSoundFileKindOf(path) == GxSoundFileKind::None) {
        ErrorLog(u"GxSoundPlayerStatic::PlayFromFile ローダー作成に失敗(%s)\n", path);
        return false;
    }
    auto loader = GxOpenSoundLoader(path);
    return loader && PlayLoader(*loader, path, u"GxSoundPlayerStatic::PlayFromFile シーク不可能な位置が指定されました(%s)\n",
                                loops, priority, startMs, fadeInMs, volume, pan);
}

bool GxSoundPlayerStatic::PlayFromFile(std::string_view path, int loops, int priority, uint32_t startMs,
                                       uint32_t fadeInMs, int32_t volume, int32_t pan)
{
    return PlayFromFile(GxAnsiToUtf16(path), loops, priority, startMs, fadeInMs, volume, pan);
}

bool GxSoundPlayerStatic::PlayFromMemory(GxWavData* wav, int loops, int priority, uint32_t startMs, uint32_t fadeInMs,
                                         int32_t volume, int32_t pan)
{
    Stop();
    // Lives only for this call, as PlayLoader closes it before playback starts.
    GxSoundLoaderMemory loader;
    if (!loader.Open(wav)) {
        ErrorLog(u"GxSoundPlayerStatic::PlayFromMemory ローダー作成に失敗\n");
        return false;
    }
    // The path is empty because the seek message for memory sounds has no path to name.
    return PlayLoader(loader, u"", u"GxSoundPlayerStatic::PlayFromMemory シーク不可能な位置が指定されました\n", loops,
                      priority, startMs, fadeInMs, volume, pan);
}
