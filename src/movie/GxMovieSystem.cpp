/*
 * Passes each channel operation to the player in that slot; an out-of-range number or an empty
 * slot does nothing and yields false, 0 or 0.0. Open replaces the slot's player, Close and
 * Shutdown destroy it, and UpdateAll gives each occupied channel its Update for the pass.
 */
#include "movie/GxMovieSystem.h"

GxMovieSystem::GxMovieSystem(GxSoundMixer* mixer, GxMovieClock clock) : m_Mixer(mixer), m_Clock(std::move(clock))
{
}

GxMoviePlayerFile* GxMovieSystem::GetPlayer(int index)
{
    return index >= 0 && index < kChannelCount ? m_Channels[static_cast<size_t>(index)].get() : nullptr;
}

bool GxMovieSystem::Open(int index, std::u16string_view path, GxTextureMovie* texture, bool withSound)
{
    if (index < 0 || index >= kChannelCount) {
        return false;
    }
    auto& slot = m_Channels[static_cast<size_t>(index)];
    // Resetting first destroys the old player before the new one is built, so the old and new
    // players never exist at the same time.
    slot.reset();
    slot = std::make_unique<GxMoviePlayerFile>(m_Mixer, m_Clock);
    return slot->Open(path, texture, withSound);
}

void GxMovieSystem::Close(int index)
{
    if (index >= 0 && index < kChannelCount) {
        m_Channels[static_cast<size_t>(index)].reset();
    }
}

bool GxMovieSystem::Play(int index, int loops, int32_t volume)
{
    GxMoviePlayerFile* player = GetPlayer(index);
    return player && player->Play(loops, volume);
}

void GxMovieSystem::Stop(int index)
{
    if (GxMoviePlayerFile* player = GetPlayer(index)) {
        player->Stop();
    }
}

void GxMovieSystem::StopAll()
{
    for (int index = 0; index < kChannelCount; ++index) {
        Stop(index);
    }
}

void GxMovieSystem::SetPosition(int index, double seconds)
{
    if (GxMoviePlayerFile* player = GetPlayer(index)) {
        player->SetCurrentPosition(seconds);
    }
}

double GxMovieSystem::GetPosition(int index)
{
    GxMoviePlayerFile* player = GetPlayer(index);
    return player ? player->GetCurrentPosition() : 0.0;
}

int GxMovieSystem::GetLoopsLeft(int index)
{
    GxMoviePlayerFile* player = GetPlayer(index);
    return player ? player->GetLoopsLeft() : 0;
}

void GxMovieSystem::SetLoopStart(int index, double seconds)
{
    if (GxMoviePlayerFile* player = GetPlayer(index)) {
        player->SetLoopStart(seconds);
    }
}

void GxMovieSystem::UpdateAll()
{
    for (auto& player : m_Channels) {
        if (player) {
            player->Update();
        }
    }
}

void GxMovieSystem::ApplyVolume(int32_t volume)
{
    for (auto& player : m_Channels) {
        // Stopped players are skipped; Play takes its own volume, so they get one when they next
        // start.
        if (player && player->IsPlaying()) {
            player->SetVolume(volume);
        }
    }
}

void GxMovieSystem::Shutdown()
{
    // Each channel goes through Close, so the players are destroyed in channel order, 0 first.
    for (int index = 0; index < kChannelCount; ++index) {
        Close(index);
    }
}
