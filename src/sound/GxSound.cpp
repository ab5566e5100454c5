/*
 * Forwards each named sound operation to the sound system that GxCurrentInstance holds, looking it
 * up again on every call, so a system created or removed between calls is picked up at once. With
 * none, each boolean operation returns false, GxSoundGetChannel returns null, the counts and
 * GxSoundGetMusicChannel return 0, and GxSoundGetDuck reports GxSoundSystem::kNoDuck.
 */
#include "sound/GxSound.h"

#include "data/GxSystemConfig.h"
#include "sound/GxSoundSystem.h"

void GxSoundUpdate()
{
    if (auto* s = GxCurrentInstance<GxSoundSystem>::Get()) {
        s->Update();
    }
}

bool GxSoundPlay(int channel, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs, int32_t volume,
                 int32_t pan, uint32_t loopMs)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    // The && stops before Play is reached when no system exists, so the result is false.
    return s && s->Play(channel, path, loops, startMs, fadeInMs, volume, pan, loopMs);
}

bool GxSoundStop(int channel)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s && s->Stop(channel);
}

bool GxSoundFadeOut(int channel, uint32_t ms)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s && s->FadeOut(channel, ms);
}

bool GxSoundSetVolume(int channel, int32_t volume)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s && s->SetVolume(channel, volume);
}

bool GxSoundIsPlaying(int channel)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s && s->IsPlaying(channel);
}

GxSoundPlayerStream* GxSoundGetChannel(int channel)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s ? s->GetChannel(channel) : nullptr;
}

bool GxSoundPlayMusic(std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeMs, int32_t volume,
                      int32_t pan, uint32_t loopMs)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s && s->PlayMusic(path, loops, startMs, fadeMs, volume, pan, loopMs);
}

void GxSoundStopMusic(uint32_t fadeMs)
{
    if (auto* s = GxCurrentInstance<GxSoundSystem>::Get()) {
        s->StopMusic(fadeMs);
    }
}

int GxSoundGetMusicChannel()
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    // 0 without a system.
    return s ? s->GetMusicChannel() : 0;
}

bool GxSoundPlayOneShot(uint32_t* serial, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs,
                        int32_t volume, int32_t pan)
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s && s->PlayOneShot(serial, path, loops, startMs, fadeInMs, volume, pan);
}

void GxSoundStopAllOneShots()
{
    if (auto* s = GxCurrentInstance<GxSoundSystem>::Get()) {
        s->StopAllOneShots();
    }
}

int GxSoundGetOneShotCount()
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    return s ? s->GetOneShotCount() : 0;
}

// An empty path for the slot gives false without touching the system. The sound plays with loop
// count 0, pan 0, no fade, and no serial asked for, so only GxSoundStopAllOneShots can end it.
bool GxSoundPlaySystemSound(const GxSystemConfig& config, int slot, int32_t volume)
{
    const std::u16string& path = config.GetSystemSound(slot);
    return !path.empty() && GxSoundPlayOneShot(nullptr, path, 0, 0, 0, volume, 0);
}

// The system calls `musicVolume` with its own duck factor, so the caller's volume rules are
// applied to whatever factor this frame reaches.
void GxSoundUpdateVoiceDucking(int32_t bgvVolume, const std::function<int32_t(int duck)>& musicVolume)
{
    if (auto* s = GxCurrentInstance<GxSoundSystem>::Get()) {
        s->UpdateVoiceDucking(bgvVolume, musicVolume);
    }
}

int GxSoundGetDuck()
{
    auto* s = GxCurrentInstance<GxSoundSystem>::Get();
    // kNoDuck without a system, so music volumes computed from it are not lowered.
    return s ? s->GetDuck() : GxSoundSystem::kNoDuck;
}

void GxSoundResetDuck()
{
    if (auto* s = GxCurrentInstance<GxSoundSystem>::Get()) {
        s->ResetDuck();
    }
}
