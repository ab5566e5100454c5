/*
 * Runs the sound service: a fixed array of streaming channels on one shared mixer, a vector of
 * one-shot players fed from the sound cache, the output that pulls from the mixer, and a duck
 * factor for music. Each operation in this file except Channel and GetChannel takes m_Lock before
 * touching players. Start opens the output and resets one-shots and ducking; Update advances the
 * channels and drops finished one-shots; Shutdown stops everything and empties the cache. Music
 * alternates between channels 0 and 1 for crossfades, and voice channels 8 to 11 drive the duck
 * factor.
 */
#include "sound/GxSoundSystem.h"

#include <algorithm>
#include <utility>

#include "base/GxLog.h"
#include "platform/GxPlatformAudioDevice.h"
#include "sound/GxSoundClock.h"

namespace {

constexpr int kAmbientVoiceChannel = 2;
constexpr int kFirstVoiceChannel = 8;
constexpr int kLastVoiceChannel = 11;
constexpr int kDuckStep = 4;
constexpr uint32_t kOneShotRepeatMs = 3;

// Every channel plays into the same mixer.
template <std::size_t... I>
std::array<GxSoundPlayerStream, sizeof...(I)> MakeChannels(GxSoundMixer& mixer, std::index_sequence<I...>)
{
    // The comma operator discards I, so the pack expands into one player per index, each
    // constructed with the same mixer.
    return {(static_cast<void>(I), GxSoundPlayerStream(mixer))...};
}

void LogDevice(const GxSoundOutput& output)
{
    DeviceLog(u"サウンドデバイスの能力情報\n");
    if (!output.HasDevice()) {
        // Only logged: without a device Start still succeeds at playing sound silently.
        DeviceLog(u"\t・サウンドデバイスがありません。無音で再生します\n");
        return;
    }
    DeviceLog(u"\t・ドライバ:%s\n", GxPlatformAudioDeviceDriver());
    DeviceLog(u"\t・プライマリバッファ:%dHz 16bit stereo\n", GxSoundMixer::kRate);
    DeviceLog(u"\t・デバイスバッファ:%d frames\n", GxPlatformAudioDeviceBufferFrames());
}

}  // namespace

GxSoundSystem::GxSoundSystem()
    : m_Channels(MakeChannels(m_Mixer, std::make_index_sequence<kGxSoundChannelCount>()))
{
}

GxSoundPlayerStream* GxSoundSystem::Channel(int channel)
{
    // The bounds check every channel operation relies on; -1 or kGxSoundChannelCount yields null.
    return channel >= 0 && channel < kGxSoundChannelCount ? &m_Channels[channel] : nullptr;
}

bool GxSoundSystem::Start()
{
    DeviceLog(u"DirectSound8の初期化を開始します\n");
    GxMutexScopedLock lock(m_Lock);
    const bool device = m_Output.Start();
    LogDevice(m_Output);
    // One-shots from an earlier run are dropped and music returns to full volume before sound
    // resumes.
    m_OneShots.clear();
    m_Duck = kNoDuck;
    return device;
}

void GxSoundSystem::Shutdown()
{
    GxMutexScopedLock lock(m_Lock);
    for (GxSoundPlayerStream& channel : m_Channels) {
        channel.Stop();
    }
    m_OneShots.clear();
    m_Output.Stop();
    m_Cache.Clear();
    m_Duck = kNoDuck;
}

void GxSoundSystem::Update()
{
    GxMutexScopedLock lock(m_Lock);
    for (GxSoundPlayerStream& channel : m_Channels) {
        channel.Update();
    }
    // A one-shot whose Update returns false is destroyed here, which frees a slot below
    // kGxSoundMaxOneShots.
    std::erase_if(m_OneShots, [](const std::unique_ptr<GxSoundPlayerStatic>& player) { return !player->Update(); });
}

bool GxSoundSystem::Play(int channel, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs,
                         int32_t volume, int32_t pan, uint32_t loopMs)
{
    GxMutexScopedLock lock(m_Lock);
    GxSoundPlayerStream* player = Channel(channel);
    // An out-of-range channel fails without touching any player.
    return player && player->PlayFromFile(path, loops, 0, startMs, fadeInMs, volume, pan, loopMs);
}

bool GxSoundSystem::WithChannel(int channel, const std::function<void(GxSoundPlayerStream&)>& action)
{
    GxMutexScopedLock lock(m_Lock);
    GxSoundPlayerStream* player = Channel(channel);
    if (player) {
        action(*player);
    }
    return player != nullptr;
}

bool GxSoundSystem::Stop(int channel)
{
    return WithChannel(channel, [](GxSoundPlayerStream& player) { player.Stop(); });
}

bool GxSoundSystem::FadeOut(int channel, uint32_t ms)
{
    return WithChannel(channel, [ms](GxSoundPlayerStream& player) { player.FadeOut(ms); });
}

bool GxSoundSystem::SetVolume(int channel, int32_t volume)
{
    return WithChannel(channel, [volume](GxSoundPlayerStream& player) { player.SetVolume(volume); });
}

bool GxSoundSystem::IsPlaying(int channel)
{
    GxMutexScopedLock lock(m_Lock);
    GxSoundPlayerStream* player = Channel(channel);
    return player && player->IsPlaying();
}

GxSoundPlayerStream* GxSoundSystem::GetChannel(int channel)
{
    return Channel(channel);
}

bool GxSoundSystem::PlayMusic(std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeMs, int32_t volume,
                              int32_t pan, uint32_t loopMs)
{
    GxMutexScopedLock lock(m_Lock);
    GxSoundPlayerStream& first = m_Channels[0];
    GxSoundPlayerStream& second = m_Channels[1];
    int target = 0;
    // Crossfade choice: with only 0 playing, 0 fades out and the new track takes 1; with 1
    // playing, whatever 0 does, 1 fades out and the track takes 0; with neither playing, 0 is
    // used.
    if (first.IsPlaying() && !second.IsPlaying()) {
        first.FadeOut(fadeMs);
        target = 1;
    } else if (second.IsPlaying()) {
        second.FadeOut(fadeMs);
    }
    // fadeMs is both the fade-out of the old track and the fade-in of the new one.
    return m_Channels[target].PlayFromFile(path, loops, 0, startMs, fadeMs, volume, pan, loopMs);
}

void GxSoundSystem::StopMusic(uint32_t fadeMs)
{
    GxMutexScopedLock lock(m_Lock);
    for (int channel : {0, 1}) {
        if (m_Channels[channel].IsPlaying()) {
            m_Channels[channel].FadeOut(fadeMs);
        }
    }
}

int GxSoundSystem::GetMusicChannel()
{
    GxMutexScopedLock lock(m_Lock);
    GxSoundPlayerStream& first = m_Channels[0];
    GxSoundPlayerStream& second = m_Channels[1];
    const bool firstPlays = first.IsPlaying();
    const bool secondPlays = second.IsPlaying();
    // Reports the channel carrying the current track: 0 when 1 is silent, 1 when only 1 plays, and
    // with both playing mid-crossfade, 1 only when 0 is the one fading out.
    if (!secondPlays) {
        return 0;
    }
    if (!firstPlays) {
        return 1;
    }
    const bool firstFadesOut = first.GetFadeMode() == kGxSoundFadeOut;
    const bool secondFadesOut = second.GetFadeMode() == kGxSoundFadeOut;
    return firstFadesOut && !secondFadesOut ? 1 : 0;
}

bool GxSoundSystem::PlayOneShot(uint32_t* serial, std::u16string_view path, int loops, uint32_t startMs,
                                uint32_t fadeInMs, int32_t volume, int32_t pan)
{
    GxMutexScopedLock lock(m_Lock);
    if (m_OneShots.size() >= kGxSoundMaxOneShots) {
        return false;
    }
    const uint32_t lastUse = m_Cache.GetLastUse(path);
    // The same sound is refused again within kOneShotRepeatMs (3 ms) of its last use; a last use
    // of 0 skips the check.
    if (lastUse != 0 && GxSoundNowMs() - lastUse <= kOneShotRepeatMs) {
        return false;
    }
    GxWavData* wav = m_Cache.Get(path);
    if (!wav) {
        return false;
    }
    auto player = std::make_unique<GxSoundPlayerStatic>(m_Mixer);
    if (serial) {
        *serial = player->GetSerial();
    }
    GxSoundPlayerStatic* started = player.get();
    // Stored before PlayFromMemory, so the player stays in m_OneShots even after a failed start
    // until a later Update judges it.
    m_OneShots.push_back(std::move(player));
    const bool playing = started->PlayFromMemory(wav, loops, 0, startMs, fadeInMs, volume, pan);
    // Gives back the reference that Get took, after the player has started from the data.
    m_Cache.Release(path);
    return playing;
}

void GxSoundSystem::StopAllOneShots()
{
    GxMutexScopedLock lock(m_Lock);
    for (const auto& player : m_OneShots) {
        player->Stop();
    }
}

int GxSoundSystem::GetOneShotCount()
{
    GxMutexScopedLock lock(m_Lock);
    return static_cast<int>(m_OneShots.size());
}

void GxSoundSystem::UpdateVoiceDucking(int32_t bgvVolume, const std::function<int32_t(int duck)>& musicVolume)
{
    GxMutexScopedLock lock(m_Lock);
    bool voicePlays = false;
    // True when any of voice channels 8 to 11 plays.
    for (int channel = kFirstVoiceChannel; channel <= kLastVoiceChannel; ++channel) {
        voicePlays = voicePlays || m_Channels[channel].IsPlaying();
    }
    GxSoundPlayerStream& ambient = m_Channels[kAmbientVoiceChannel];
    if (voicePlays) {
        // Each call moves the duck by 4, down toward 0 while a voice plays and up toward kNoDuck
        // otherwise, so from 100 it reaches 0 after 25 calls; the ambient voice, by contrast,
        // drops to -9600 at once.
        m_Duck = std::max(m_Duck - kDuckStep, 0);
        if (ambient.IsPlaying()) {
            ambient.SetVolume(-9600);
        }
    } else {
        m_Duck = std::min(m_Duck + kDuckStep, kNoDuck);
        if (ambient.IsPlaying()) {
            ambient.SetVolume(bgvVolume);
        }
    }
    for (int channel : {0, 1}) {
        if (m_Channels[channel].IsPlaying()) {
            m_Channels[channel].SetVolume(musicVolume(m_Duck));
            // Only the first playing music channel gets the ducked volume; with both 0 and 1
            // playing, 1 keeps the volume it has.
            break;
        }
    }
}

int GxSoundSystem::GetDuck()
{
    GxMutexScopedLock lock(m_Lock);
    return m_Duck;
}

void GxSoundSystem::ResetDuck()
{
    GxMutexScopedLock lock(m_Lock);
    m_Duck = kNoDuck;
}
