// The engine's sound service as one owned object: the mixer, the output
// that feeds it to the device (or the silent pump), 32 streaming channels
// (0 and 1 music, 2 ambient voice, 4-7 looping effects, 8-11 character
// voices), a pool of up to 16 one-shot players for interface sounds fed by
// the sound cache, and the voice ducking of music. The core owns one, so
// does gxsound's main or a test; the named operations of GxSound.h reach the
// current one. Every operation takes the sound lock; channel numbers outside
// 0..31 fail.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/GxCurrentInstance.h"
#include "base/GxMutex.h"
#include "base/GxObjectNotCopyable.h"
#include "sound/GxSound.h"
#include "sound/GxSoundCache.h"
#include "sound/GxSoundMixer.h"
#include "sound/GxSoundOutput.h"
#include "sound/GxSoundPlayerStatic.h"
#include "sound/GxSoundPlayerStream.h"

class GxSoundSystem : GxObjectNotCopyable {
public:
    // The duck factor while no voice has ducked the music.
    static constexpr int kNoDuck = 100;

    // Silent until Start: nothing pulls from the mixer before then.
    GxSoundSystem();

    // Opens the output (a device, or the silent real-time pump); the result
    // only tells whether a device is there: sound works either way.
    bool Start();
    // Stops every channel and one-shot player, closes the output and empties
    // the cache; the core's shutdown step.
    void Shutdown();
    // Advances fades and frees finished one-shot players.
    void Update();

    bool Play(int channel, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs, int32_t volume,
              int32_t pan, uint32_t loopMs);
    bool Stop(int channel);
    bool FadeOut(int channel, uint32_t ms);
    bool SetVolume(int channel, int32_t volume);
    bool IsPlaying(int channel);
    // Null outside 0..31.
    GxSoundPlayerStream* GetChannel(int channel);

    bool PlayMusic(std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeMs, int32_t volume, int32_t pan,
                   uint32_t loopMs);
    void StopMusic(uint32_t fadeMs);
    int GetMusicChannel();

    bool PlayOneShot(uint32_t* serial, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs,
                     int32_t volume, int32_t pan);
    void StopAllOneShots();
    int GetOneShotCount();

    void UpdateVoiceDucking(int32_t bgvVolume, const std::function<int32_t(int duck)>& musicVolume);
    int GetDuck();
    void ResetDuck();

    // Tests and benchmarks pull samples from the mixer themselves.
    GxSoundMixer& Mixer() { return m_Mixer; }
    GxSoundCache& Cache() { return m_Cache; }

private:
    GxSoundPlayerStream* Channel(int channel);
    // Runs `action` on the channel's player under the lock; false outside 0..31.
    bool WithChannel(int channel, const std::function<void(GxSoundPlayerStream&)>& action);

    // First, so it outlives every buffer that plays into it.
    GxSoundMixer m_Mixer;
    GxMutex m_Lock;
    std::array<GxSoundPlayerStream, kGxSoundChannelCount> m_Channels;
    std::vector<std::unique_ptr<GxSoundPlayerStatic>> m_OneShots;
    GxSoundCache m_Cache;
    int m_Duck = kNoDuck;
    // After the players, so the device and the pump stop pulling before the
    // players and their buffers go.
    GxSoundOutput m_Output{m_Mixer};
    GxCurrentInstance<GxSoundSystem> m_Current{this};
};
