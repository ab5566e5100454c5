#include "sound/GxSound.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "base/GxLog.h"
#include "data/GxSystemConfig.h"
#include "base/GxMutex.h"
#include "platform/GxPlatformAudioDevice.h"
#include "sound/GxSoundCache.h"
#include "sound/GxSoundClock.h"
#include "sound/GxSoundMixer.h"
#include "sound/GxSoundOutput.h"
#include "sound/GxSoundPlayerStatic.h"
#include "sound/GxSoundPlayerStream.h"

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
    return {(static_cast<void>(I), GxSoundPlayerStream(mixer))...};
}

struct SoundState {
    GxMutex lock;
    std::array<GxSoundPlayerStream, kGxSoundChannelCount> channels =
        MakeChannels(GxSoundGetMixer(), std::make_index_sequence<kGxSoundChannelCount>());
    std::vector<std::unique_ptr<GxSoundPlayerStatic>> oneShots;
    GxSoundCache cache;
    int duck = 100;
    // Last, so a process that ends without GxSoundShutdown still stops the
    // output before the channels and their buffers go.
    GxSoundOutput output{GxSoundGetMixer()};
};

SoundState& State()
{
    GxSoundGetMixer();  // built first, so it outlives the buffers of the channels
    static SoundState state;
    return state;
}

GxSoundPlayerStream* Channel(int channel)
{
    return channel >= 0 && channel < kGxSoundChannelCount ? &State().channels[channel] : nullptr;
}

void LogDevice(const GxSoundOutput& output)
{
    DeviceLog(u"サウンドデバイスの能力情報\n");
    if (!output.HasDevice()) {
        DeviceLog(u"\t・サウンドデバイスがありません。無音で再生します\n");
        return;
    }
    DeviceLog(u"\t・ドライバ:%s\n", GxPlatformAudioDeviceDriver());
    DeviceLog(u"\t・プライマリバッファ:%dHz 16bit stereo\n", GxSoundMixer::kRate);
    DeviceLog(u"\t・デバイスバッファ:%d frames\n", GxPlatformAudioDeviceBufferFrames());
}

}  // namespace

bool GxSoundInitialize()
{
    DeviceLog(u"DirectSound8の初期化を開始します\n");
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    const bool device = s.output.Start();
    LogDevice(s.output);
    s.oneShots.clear();
    s.duck = 100;
    return device;
}

void GxSoundShutdown()
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    for (GxSoundPlayerStream& channel : s.channels) {
        channel.Stop();
    }
    s.oneShots.clear();
    s.output.Stop();
    s.cache.Clear();
    s.duck = 100;
}

void GxSoundUpdate()
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    for (GxSoundPlayerStream& channel : s.channels) {
        channel.Update();
    }
    std::erase_if(s.oneShots, [](const std::unique_ptr<GxSoundPlayerStatic>& player) { return !player->Update(); });
}

bool GxSoundPlay(int channel, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs, int32_t volume,
                 int32_t pan, uint32_t loopMs)
{
    GxMutexScopedLock lock(State().lock);
    GxSoundPlayerStream* player = Channel(channel);
    return player && player->PlayFromFile(path, loops, 0, startMs, fadeInMs, volume, pan, loopMs);
}

bool GxSoundStop(int channel)
{
    GxMutexScopedLock lock(State().lock);
    GxSoundPlayerStream* player = Channel(channel);
    if (player) {
        player->Stop();
    }
    return player != nullptr;
}

bool GxSoundFadeOut(int channel, uint32_t ms)
{
    GxMutexScopedLock lock(State().lock);
    GxSoundPlayerStream* player = Channel(channel);
    if (player) {
        player->FadeOut(ms);
    }
    return player != nullptr;
}

bool GxSoundSetVolume(int channel, int32_t volume)
{
    GxMutexScopedLock lock(State().lock);
    GxSoundPlayerStream* player = Channel(channel);
    if (player) {
        player->SetVolume(volume);
    }
    return player != nullptr;
}

bool GxSoundIsPlaying(int channel)
{
    GxMutexScopedLock lock(State().lock);
    GxSoundPlayerStream* player = Channel(channel);
    return player && player->IsPlaying();
}

GxSoundPlayerStream* GxSoundGetChannel(int channel)
{
    return Channel(channel);
}

bool GxSoundPlayMusic(std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeMs, int32_t volume,
                      int32_t pan, uint32_t loopMs)
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    GxSoundPlayerStream& first = s.channels[0];
    GxSoundPlayerStream& second = s.channels[1];
    int target = 0;
    if (first.IsPlaying() && !second.IsPlaying()) {
        first.FadeOut(fadeMs);
        target = 1;
    } else if (second.IsPlaying()) {
        second.FadeOut(fadeMs);
    }
    return s.channels[target].PlayFromFile(path, loops, 0, startMs, fadeMs, volume, pan, loopMs);
}

void GxSoundStopMusic(uint32_t fadeMs)
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    for (int channel : {0, 1}) {
        if (s.channels[channel].IsPlaying()) {
            s.channels[channel].FadeOut(fadeMs);
        }
    }
}

int GxSoundGetMusicChannel()
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    GxSoundPlayerStream& first = s.channels[0];
    GxSoundPlayerStream& second = s.channels[1];
    const bool firstPlays = first.IsPlaying();
    const bool secondPlays = second.IsPlaying();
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

bool GxSoundPlayOneShot(uint32_t* serial, std::u16string_view path, int loops, uint32_t startMs, uint32_t fadeInMs,
                        int32_t volume, int32_t pan)
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    if (s.oneShots.size() >= kGxSoundMaxOneShots) {
        return false;
    }
    const uint32_t lastUse = s.cache.GetLastUse(path);
    if (lastUse != 0 && GxSoundNowMs() - lastUse <= kOneShotRepeatMs) {
        return false;
    }
    GxWavData* wav = s.cache.Get(path);
    if (!wav) {
        return false;
    }
    auto player = std::make_unique<GxSoundPlayerStatic>(GxSoundGetMixer());
    if (serial) {
        *serial = player->GetSerial();
    }
    GxSoundPlayerStatic* started = player.get();
    s.oneShots.push_back(std::move(player));
    const bool playing = started->PlayFromMemory(wav, loops, 0, startMs, fadeInMs, volume, pan);
    s.cache.Release(path);
    return playing;
}

void GxSoundStopAllOneShots()
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    for (const auto& player : s.oneShots) {
        player->Stop();
    }
}

int GxSoundGetOneShotCount()
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    return static_cast<int>(s.oneShots.size());
}

bool GxSoundPlaySystemSound(const GxSystemConfig& config, int slot, int32_t volume)
{
    const std::u16string& path = config.GetSystemSound(slot);
    return !path.empty() && GxSoundPlayOneShot(nullptr, path, 0, 0, 0, volume, 0);
}

void GxSoundUpdateVoiceDucking(int32_t bgvVolume, const std::function<int32_t(int duck)>& musicVolume)
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    bool voicePlays = false;
    for (int channel = kFirstVoiceChannel; channel <= kLastVoiceChannel; ++channel) {
        voicePlays = voicePlays || s.channels[channel].IsPlaying();
    }
    GxSoundPlayerStream& ambient = s.channels[kAmbientVoiceChannel];
    if (voicePlays) {
        s.duck = std::max(s.duck - kDuckStep, 0);
        if (ambient.IsPlaying()) {
            ambient.SetVolume(-9600);
        }
    } else {
        s.duck = std::min(s.duck + kDuckStep, 100);
        if (ambient.IsPlaying()) {
            ambient.SetVolume(bgvVolume);
        }
    }
    for (int channel : {0, 1}) {
        if (s.channels[channel].IsPlaying()) {
            s.channels[channel].SetVolume(musicVolume(s.duck));
            break;
        }
    }
}

int GxSoundGetDuck()
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    return s.duck;
}

void GxSoundResetDuck()
{
    SoundState& s = State();
    GxMutexScopedLock lock(s.lock);
    s.duck = 100;
}

GxSoundCache& GxSoundGetCache()
{
    return State().cache;
}
