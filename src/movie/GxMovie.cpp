/*
 * Forwards the engine's movie calls to whichever movie system is current, looking it up again on
 * each call; without one, actions do nothing, success queries answer false and numeric queries 0.
 */
#include "movie/GxMovie.h"

#include "movie/GxMovieSystem.h"

namespace {

GxMovieSystem* Movies()
{
    return GxMovieSystem::GetCurrent();
}

}  // namespace

bool MovieInit()
{
    return Movies() && Movies()->Init();
}

bool MovieOpen(int index, std::u16string_view path, GxTextureMovie* texture, bool withSound)
{
    return Movies() && Movies()->Open(index, path, texture, withSound);
}

void MovieClose(int index)
{
    // The channel index goes through as given; nothing here checks its range.
    if (Movies()) Movies()->Close(index);
}

bool MoviePlay(int index, int loops, int32_t volume)
{
    return Movies() && Movies()->Play(index, loops, volume);
}

void MovieStop(int index)
{
    if (Movies()) Movies()->Stop(index);
}

void MovieStopAll()
{
    if (Movies()) Movies()->StopAll();
}

void MovieSetPosition(int index, double seconds)
{
    if (Movies()) Movies()->SetPosition(index, seconds);
}

double MovieGetPosition(int index)
{
    return Movies() ? Movies()->GetPosition(index) : 0.0;
}

int MovieGetLoopsLeft(int index)
{
    return Movies() ? Movies()->GetLoopsLeft(index) : 0;
}

void MovieSetLoopStart(int index, double seconds)
{
    if (Movies()) Movies()->SetLoopStart(index, seconds);
}

void MovieUpdateAll()
{
    if (Movies()) Movies()->UpdateAll();
}

void MovieApplyVolume(int32_t volume)
{
    if (Movies()) Movies()->ApplyVolume(volume);
}

void MovieShutdown()
{
    // Shutdown goes through the same lookup, so with no current system it does nothing.
    if (Movies()) Movies()->Shutdown();
}
