// The engine's movie service as one owned object: four channels, each empty
// or holding one player, with the clock and mixer the players use. The core
// owns one (tests their own); the named operations of GxMovie.h reach the
// current one, and layers reach it as the scene's movie channels. Channel
// numbers outside 0..3 are ignored. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/GxCurrentInstance.h"
#include "base/GxObjectNotCopyable.h"
#include "movie/GxMovieClock.h"
#include "movie/GxMoviePlayerFile.h"
#include "scene/GxMovieChannelsBase.h"

class GxSoundMixer;
class GxTextureMovie;

class GxMovieSystem : GxObjectNotCopyable, public GxMovieChannelsBase {
public:
    static constexpr int kChannelCount = 4;

    // `mixer` (null: movies are silent) must outlive the system.
    GxMovieSystem(GxSoundMixer* mixer, GxMovieClock clock);
    ~GxMovieSystem() { Shutdown(); }

    // There is no process-wide media runtime to start on this platform.
    bool Init() { return true; }
    // The channel gets a new player whatever the result; a failed one plays nothing.
    bool Open(int index, std::u16string_view path, GxTextureMovie* texture, bool withSound) override;
    void Close(int index) override;
    bool Play(int index, int loops, int32_t volume);
    void Stop(int index);
    void StopAll();
    void SetPosition(int index, double seconds);
    double GetPosition(int index);
    int GetLoopsLeft(int index);
    void SetLoopStart(int index, double seconds);
    void UpdateAll();
    // Gives every playing channel the movie volume (device units).
    void ApplyVolume(int32_t volume);
    void Shutdown();
    // Null for an empty channel or a number outside 0..3.
    GxMoviePlayerFile* GetPlayer(int index) override;

    static GxMovieSystem* GetCurrent() { return GxCurrentInstance<GxMovieSystem>::Get(); }

private:
    GxSoundMixer* m_Mixer;
    GxMovieClock m_Clock;
    std::array<std::unique_ptr<GxMoviePlayerFile>, kChannelCount> m_Channels;
    GxCurrentInstance<GxMovieSystem> m_Current{this};
    // Layers reach the channels through the scene's interface.
    GxCurrentInstance<GxMovieChannelsBase> m_CurrentChannels{this};
};
