/*
 * Streams a sound through a GxSoundBufferStream that reads from a loader the player owns. Each
 * play call stops the current sound and obtains a loader. PlayLoader then stores the loader,
 * creates the buffer on it, plans start, loop and fade-in, and starts playback with the loop
 * frame. Any failure along the way runs Stop.
 */
#include "sound/GxSoundPlayerStream.h"

#include "base/GxLog.h"
#include "base/GxString.h"
#include "sound/GxSoundLoaderFactory.h"
#include "sound/GxSoundLoaderMemory.h"

void GxSoundPlayerStream::Stop()
{
    // The buffer stops before the loader is destroyed, since the buffer was created on the
    // loader's pointer.
    m_Buffer.Stop();
    m_Loader.reset();
}

bool GxSoundPlayerStream::PlayLoader(std::unique_ptr<GxSoundLoaderBase> loader, std::u16string_view path,
                                     std::u16string_view seekMessage, int loops, int priority, uint32_t startMs,
                                     uint32_t fadeInMs, int32_t volume, int32_t pan, uint32_t loopMs)
{
    // Stored before Create so the loader outlives every use the buffer makes of it; on failure,
    // Stop drops it.
    m_Loader = std::move(loader);
    StartPlan plan;
    // Short-circuits: PlanStart runs only after Create succeeds, and PlayEx only after a
    // successful plan.
    if (!m_Buffer.Create(m_Loader.get()) ||
        !PlanStart(*m_Loader, path, seekMessage, startMs, fadeInMs, volume, loopMs, plan) ||
        !m_Buffer.PlayEx(loops, priority, plan.startFrame, plan.loopFrame, plan.volume, pan)) {
        Stop();
        return false;
    }
    MarkStarted(startMs, loopMs);
    return true;
}

bool GxSoundPlayerStream::PlayFromFile(std::u16string_view path, int loops, int priority, uint32_t startMs,
                                       uint32_t fadeInMs, int32_t volume, int32_t pan, uint32_t loopMs)
{
    Stop();
    if (GxSoundFileKindOf(path) == GxSoundFileKind::None) {
        ErrorLog(u"GxSoundPlayerStatic::PlayFromFile ローダー作成に失敗(%s)\n", path);
        return false;
    }
    auto loader = GxOpenSoundLoader(path);
    return loader && PlayLoader(std::move(loader), path,
                                u"GxSoundPlayerStream::PlayFromFile シーク不可能な位置が指定されました(%s)\n", loops,
                                priority, startMs, fadeInMs, volume, pan, loopMs);
}

bool GxSoundPlayerStream::PlayFromFile(std::string_view path, int loops, int priority, uint32_t startMs,
                                       uint32_t fadeInMs, int32_t volume, int32_t pan, uint32_t loopMs)
{
    return PlayFromFile(GxAnsiToUtf16(path), loops, priority, startMs, fadeInMs, volume, pan, loopMs);
}

bool GxSoundPlayerStream::PlayFromMemory(GxWavData* wav, int loops, int priority, uint32_t startMs,
                                         uint32_t fadeInMs, int32_t volume, int32_t pan, uint32_t loopMs)
{
    Stop();
    // Heap-allocated, unlike the static player's local loader, because the buffer keeps reading it
    // after this call returns.
    auto loader = std::make_unique<GxSoundLoaderMemory>();
    if (!loader->Open(wav)) {
        ErrorLog(u"GxSoundPlayerStream::PlayFromMemory ローダー作成に失敗\n");
        return false;
    }
    return PlayLoader(std::move(loader), u"", u"GxSoundPlayerStream::PlayFromMemory シーク不可能な位置が指定されました\n",
                      loops, priority, startMs, fadeInMs, volume, pan, loopMs);
}
