// One movie: opened from a path through the file layer, decoded on a worker
// thread while it plays, its pictures written into a movie texture at their
// time and its sound played through the engine's mixer. Sound, where there
// is some and the clock lets it, sets the time the pictures follow;
// otherwise the engine clock does. Looping replays from the loop start.
// Every operation runs on the main thread (the one that owns the graphics
// context), which is also where pictures reach the texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/GxObjectNotCopyable.h"
#include "movie/GxMovieClock.h"
#include "movie/GxMovieFormat.h"
#include "movie/GxMovieSourceFilterFile.h"
#include "platform/GxPlatformMovieDecoder.h"
#include "scene/GxMovieChannelsBase.h"

class GxMovieDecodeWorker;
class GxSoundMixer;
class GxSoundPushStream;
class GxTextureMovie;

class GxMoviePlayerFile : GxObjectNotCopyable, public GxMoviePlayerBase {
public:
    // `mixer` (null: every movie is silent) must outlive the player.
    GxMoviePlayerFile(GxSoundMixer* mixer, GxMovieClock clock);
    virtual ~GxMoviePlayerFile();

    // Pictures go into `texture` (it must outlive the player's use of it), or
    // into a texture of the player's own when it is null.
    bool Open(std::u16string_view path, GxTextureMovie* texture, bool withSound);
    virtual void Close();
    // `loops`: 0 plays once, n > 0 replays n more times, negative forever.
    bool Play(int loops, int32_t volume) override;
    void Stop() override;
    // Device volume, -10000 (silent) .. 0.
    virtual void SetVolume(int32_t volume);
    void SetLoopStart(double seconds) override { m_LoopStart = seconds; }
    virtual double GetLoopStart() const { return m_LoopStart; }
    virtual double GetStopTime() const { return m_Duration; }
    virtual double GetDuration() const { return m_Duration; }
    double GetCurrentPosition() override;
    // Loops left while playing, else 0.
    int GetLoopsLeft() const override { return m_Playing ? m_LoopsLeft : 0; }
    void SetCurrentPosition(double seconds) override;
    // Video size over texture storage size; (1, 1) before a movie is open.
    virtual void GetTextureScale(float& u, float& v) const;
    virtual int GetVideoWidth() const { return m_VideoWidth; }
    virtual int GetVideoHeight() const { return m_VideoHeight; }
    // Bytes per row of the decoded pictures (ARGB words).
    virtual int GetRowPitch() const { return m_VideoWidth * 4; }
    // Shows the picture due now and handles the movie's end; every pass.
    virtual void Update();
    bool IsPlaying() const override { return m_Playing; }
    GxTextureMovie* GetTexture() const override { return m_Texture; }
    // The time of the picture on the texture's front.
    virtual double GetFrameTime() const { return m_FrameTime; }
    // The decoder has not yet queued `frames` of sound that the file still
    // holds: a mix pulled now would find the stream dry.
    bool IsSoundBehind(uint32_t frames) const;

    GxMovieSubtype GetSubtype() const { return m_Subtype; }

private:
    bool OpenDecoder(std::u16string_view path, bool withSound);
    bool UseTexture(GxTextureMovie* texture, bool withSound);
    bool SoundLeads() const;
    // The movie's time by whichever clock leads now.
    double ClockPosition();
    // Decodes from `seconds` on and sets the clock there.
    void RestartAt(double seconds);
    void ShowDuePicture(double now);
    bool HasEnded(double now);
    void OnEnd();

    GxSoundMixer* m_Mixer;
    GxMovieClock m_Clock;
    std::u16string m_Path;
    GxMovieSubtype m_Subtype = GxMovieSubtype::None;
    GxMovieSourceFilterFile m_Source;
    GxPlatformMovieDecoder m_Decoder;
    std::unique_ptr<GxSoundPushStream> m_Sound;
    std::unique_ptr<GxTextureMovie> m_OwnTexture;
    GxTextureMovie* m_Texture = nullptr;
    // Last, so it stops before the decoder, sound and texture it uses go.
    std::unique_ptr<GxMovieDecodeWorker> m_Worker;
    bool m_Playing = false;
    int m_LoopsLeft = 0;
    double m_LoopStart = 0.0;
    int m_VideoWidth = 0;
    int m_VideoHeight = 0;
    float m_ScaleU = 1.0f;
    float m_ScaleV = 1.0f;
    double m_Duration = 0.0;
    double m_FrameDuration = 0.0;
    int32_t m_Volume = 0;
    // Stopped: the position play resumes from. Playing: the engine time and
    // movie time the engine clock counts from.
    double m_Position = 0.0;
    int64_t m_AnchorUs = 0;
    double m_AnchorPosition = 0.0;
    double m_FrameTime = 0.0;
    // When the last picture shown stops being current.
    double m_EndTime = 0.0;
};
