/*
 * Plays one movie file into a texture, optionally with sound through a push stream on the mixer.
 * Open checks the extension, opens the source and decoder, settles on a texture and builds the
 * decode worker. Play and SetCurrentPosition restart the worker at a position, and each Update
 * reads the playback clock, shows the due picture and at the end loops or stops. The clock follows
 * the sound's played frames while sound leads and the engine clock otherwise, both measured from
 * an anchor set at each restart.
 */
#include "movie/GxMoviePlayerFile.h"

#include <algorithm>

#include "base/GxLog.h"
#include "gfx/GxGraphics.h"
#include "gfx/GxTextureMovie.h"
#include "movie/GxMovieDecodeWorker.h"
#include "sound/GxSoundMixer.h"
#include "sound/GxSoundPushStream.h"

namespace {

constexpr GxColor kOwnTextureClearColor = 0xFF000000;

}  // namespace

GxMoviePlayerFile::GxMoviePlayerFile(GxSoundMixer* mixer, GxMovieClock clock)
    : m_Mixer(mixer), m_Clock(std::move(clock))
{
}

GxMoviePlayerFile::~GxMoviePlayerFile()
{
    Close();
}

bool GxMoviePlayerFile::Open(std::u16string_view path, GxTextureMovie* texture, bool withSound)
{
    Close();
    m_Path = path;
    m_Subtype = GxMovieSubtypeForPath(path);
    if (m_Subtype == GxMovieSubtype::None) {
        ErrorLog(u"GxMoviePlayerFile::この形式は再生できません。再生可能なのはavi,mpgのみです (File=%s)\n", m_Path);
        return false;
    }
    if (!m_Source.Open(path)) {
        ErrorLog(u"GxMoviePlayerFile::動画ファイルオープンに失敗 (File=%s)\n", m_Path);
        return false;
    }
    // Past this point the source is open, so any failure closes everything again.
    if (!OpenDecoder(path, withSound) || !UseTexture(texture, withSound)) {
        Close();
        return false;
    }
    // A sound stream exists only when sound was asked for, a mixer exists and the file has audio;
    // otherwise the worker runs silent.
    if (withSound && m_Mixer && m_Decoder.HasAudio()) {
        m_Sound = std::make_unique<GxSoundPushStream>(*m_Mixer);
    }
    m_Duration = m_Decoder.GetDuration();
    // The worker may wait on full sound only when sound leads; otherwise surplus sound is dropped
    // and the engine clock leads.
    m_Worker = std::make_unique<GxMovieDecodeWorker>(m_Decoder, m_Sound.get(), GxSoundMixer::kRate,
                                                     m_Clock.soundLeads);
    return true;
}

bool GxMoviePlayerFile::OpenDecoder(std::u16string_view path, bool withSound)
{
    int code = 0;
    // Audio is requested from the decoder only when sound is wanted and a mixer exists.
    const GxPlatformMovieOpen opened = m_Decoder.Open(m_Source, withSound && m_Mixer, GxSoundMixer::kRate, code);
    if (opened == GxPlatformMovieOpen::NotReadable) {
        ErrorLog(u"GxMoviePlayerFile::MovieReader作成失敗 (File=%s/HRESULT 0x%8.8X)\n", m_Path,
                 static_cast<uint32_t>(code));
        return false;
    }
    if (opened == GxPlatformMovieOpen::NoVideo) {
        // The pictures have nowhere to go: with sound the source would not
        // render, without it the source would not connect to the texture.
        ErrorLog(withSound ? u"Could not render source output pin!  hr=0x%x\n" : u"Could not connect pins!  hr=0x%x\n",
                 static_cast<uint32_t>(code));
        return false;
    }
    m_VideoWidth = m_Decoder.GetWidth();
    m_VideoHeight = m_Decoder.GetHeight();
    m_FrameDuration = m_Decoder.GetFrameDuration();
    return true;
}

bool GxMoviePlayerFile::UseTexture(GxTextureMovie* texture, bool withSound)
{
    if (!texture) {
        m_OwnTexture = std::make_unique<GxTextureMovie>();
        if (!m_OwnTexture->Create(m_Path, m_VideoWidth, m_VideoHeight, kGxFmtA8R8G8B8, kOwnTextureClearColor, true)) {
            ErrorLog(u"Could not create texture renderer object!  hr=0x%x\n", static_cast<uint32_t>(kGxErrInvalidCall));
            m_OwnTexture.reset();
            return false;
        }
        texture = m_OwnTexture.get();
    }
    m_Texture = texture;
    // The scales give the part of the texture the video fills: a 640 x 480 video in a 1024 x 512
    // texture gives 0.625 and 0.9375. The max keeps an empty texture from dividing by zero.
    m_ScaleU = static_cast<float>(m_VideoWidth) / static_cast<float>(std::max(1, texture->GetWidth()));
    m_ScaleV = static_cast<float>(m_VideoHeight) / static_cast<float>(std::max(1, texture->GetHeight()));
    return true;
}

void GxMoviePlayerFile::Close()
{
    // The worker goes first because its thread uses the decoder and sound stream released after
    // it.
    m_Worker.reset();
    m_Sound.reset();
    m_Decoder.Close();
    m_Source.Close();
    m_OwnTexture.reset();
    m_Texture = nullptr;
    m_Subtype = GxMovieSubtype::None;
    m_Playing = false;
    m_LoopsLeft = 0;
    m_LoopStart = 0.0;
    m_VideoWidth = m_VideoHeight = 0;
    m_ScaleU = m_ScaleV = 1.0f;
    m_Duration = 0.0;
    m_FrameDuration = 0.0;
    m_Position = m_AnchorPosition = m_FrameTime = m_EndTime = 0.0;
}

bool GxMoviePlayerFile::Play(int loops, int32_t volume)
{
    if (!m_Worker) {
        return false;
    }
    m_LoopsLeft = loops;
    SetVolume(volume);
    m_Playing = true;
    // Playing resumes from m_Position: where Stop left it, 0.0 after the end, or a position set
    // while stopped.
    RestartAt(m_Position);
    return true;
}

void GxMoviePlayerFile::Stop()
{
    if (!m_Playing) {
        return;
    }
    // The position is read before m_Playing clears, since ClockPosition follows the clock only
    // while playing.
    m_Position = ClockPosition();
    m_Playing = false;
    m_Worker->Stop();
    if (m_Sound) {
        m_Sound->Clear();
    }
}

void GxMoviePlayerFile::SetVolume(int32_t volume)
{
    m_Volume = volume;
    if (m_Sound) {
        m_Sound->SetVolume(volume);
    }
}

double GxMoviePlayerFile::GetCurrentPosition()
{
    return std::max(0.0, ClockPosition());
}

void GxMoviePlayerFile::SetCurrentPosition(double seconds)
{
    seconds = std::max(0.0, seconds);
    if (m_Playing) {
        RestartAt(seconds);
    } else {
        m_Position = seconds;
    }
}

void GxMoviePlayerFile::GetTextureScale(float& u, float& v) const
{
    u = m_ScaleU;
    v = m_ScaleV;
}

bool GxMoviePlayerFile::SoundLeads() const
{
    return m_Sound && m_Clock.soundLeads;
}

double GxMoviePlayerFile::ClockPosition()
{
    if (!m_Playing) {
        return m_Position;
    }
    const int64_t nowUs = m_Clock.nowUs();
    double soundStart = 0.0;
    // While sound leads, has started and has not drained, the position is the sound start plus the
    // played frames: 22050 frames at 44100 after a start at 10.0 give 10.5. The anchor moves with
    // it on each call.
    if (SoundLeads() && m_Worker->GetSoundStart(soundStart) && !m_Worker->IsSoundDrained()) {
        // The engine clock takes over from here once the sound has played out.
        m_AnchorUs = nowUs;
        m_AnchorPosition = soundStart + static_cast<double>(m_Sound->GetPlayedFrames()) / GxSoundMixer::kRate;
        return m_AnchorPosition;
    }
    if (SoundLeads() && !m_Worker->IsSoundDrained()) {
        // Time stands until the sound begins, so pictures start with it.
        m_AnchorUs = nowUs;
        return m_AnchorPosition;
    }
    // Otherwise the engine clock runs on from the anchor: anchored at 2.0 and 1.5 s later, 3.5.
    return m_AnchorPosition + static_cast<double>(nowUs - m_AnchorUs) / 1e6;
}

void GxMoviePlayerFile::RestartAt(double seconds)
{
    m_Worker->Start(seconds);
    m_AnchorUs = m_Clock.nowUs();
    m_AnchorPosition = seconds;
    // Resetting the end time keeps the previous pass's last picture from satisfying HasEnded.
    m_EndTime = seconds;
}

void GxMoviePlayerFile::Update()
{
    if (!m_Playing) {
        return;
    }
    const double now = ClockPosition();
    ShowDuePicture(now);
    if (HasEnded(now)) {
        OnEnd();
        // A replay shows its first picture at once rather than a pass late.
        if (m_Playing) {
            ShowDuePicture(ClockPosition());
        }
    }
}

void GxMoviePlayerFile::ShowDuePicture(double now)
{
    GxPlatformVideoFrame frame;
    if (!m_Worker->TakeDueFrame(now, m_Clock.waitForPictures, frame)) {
        return;
    }
    m_Texture->WriteFrame(frame.argb.data(), frame.width, frame.height, static_cast<uint32_t>(frame.width) * 4);
    m_FrameTime = frame.time;
    m_EndTime = frame.time + m_FrameDuration;
    m_Worker->Recycle(std::move(frame));
}

bool GxMoviePlayerFile::IsSoundBehind(uint32_t frames) const
{
    return m_Worker && m_Worker->IsSoundShort(frames);
}

bool GxMoviePlayerFile::HasEnded(double now)
{
    // The end needs every picture taken, the sound played out when it leads, and the clock past
    // the last shown picture's end.
    return m_Worker->IsFinished() && (!SoundLeads() || m_Worker->IsSoundDrained()) && now >= m_EndTime;
}

void GxMoviePlayerFile::OnEnd()
{
    // Containers without an index only estimate their length; the end is exact.
    m_Duration = std::max(m_Duration, m_EndTime);
    // A negative count is never decremented, so it loops forever; with 2 the movie plays twice
    // more and then stops.
    if (m_LoopsLeft != 0) {
        RestartAt(m_LoopStart);
        if (m_LoopsLeft > 0) {
            --m_LoopsLeft;
        }
        return;
    }
    m_Playing = false;
    // Position returns to 0.0 so the next Play starts from the beginning.
    m_Position = 0.0;
    m_Worker->Stop();
}
