// A layer's movie content. It plays on the movie channel of its slot (1 or
// 2, so a cross-fade from one movie to the next plays both) into a movie
// texture the content owns. A saved game records the position and the loops
// left, and a load plays on from there.
#include "base/GxLog.h"
#include "data/GxSystemConfig.h"
#include "scene/GxMovieChannelsBase.h"
#include "scene/GxTaskLayer.h"
#include "task/GxTaskManage.h"

namespace {

// Until its first picture arrives a movie shows black, not what lies behind.
constexpr GxColor kMovieClearColor = 0xFF000000;

}  // namespace

bool GxTaskLayer::CreateMovieTexture(GxLayerContent& content)
{
    if (!GxMovieChannelsBase::GetCurrent()) {
        ErrorLog(u"GxTaskLayer:動画を再生できません(File=%s)\n", content.m_ContentFileName);
        return false;
    }
    auto movie = std::make_unique<GxTextureMovie>();
    if (!movie->Create(content.m_ContentFileName, content.m_Width, content.m_Height, 0, kMovieClearColor, true)) {
        return false;
    }
    content.movie = std::move(movie);
    return true;
}

bool GxTaskLayer::PlayMovie(GxLayerContent& content, double seconds)
{
    GxMovieChannelsBase* channels = GxMovieChannelsBase::GetCurrent();
    if (!channels || !content.movie) {
        return false;
    }
    const int channel = static_cast<int>(content.m_MyChannel);
    // Movies are then silent and follow the engine clock.
    const bool withSound = !GetManage()->GetSystemConfig().IsMovieDisabled();
    if (!channels->Open(channel, content.m_ContentFileName, content.movie.get(), withSound)) {
        return false;
    }
    GxMoviePlayerBase* player = channels->GetPlayer(channel);
    player->SetLoopStart(content.m_LoopStartPos);
    player->SetCurrentPosition(seconds);
    return player->Play(content.m_LoopCount, m_LastMovieVolume);
}

void GxTaskLayer::StopMovie()
{
    if (GxMoviePlayerBase* player = GetMoviePlayer()) {
        player->Stop();
    }
}

bool GxTaskLayer::RestartMovie(int volume)
{
    GxLayerContent& content = GetCurrentContent();
    if (content.m_ContentType != kGxContentMovie) {
        return false;
    }
    m_LastMovieVolume = volume;
    return PlayMovie(content, 0.0);
}

GxMoviePlayerBase* GxTaskLayer::GetMoviePlayer()
{
    const GxLayerContent& content = GetCurrentContent();
    return content.m_ContentType == kGxContentMovie ? content.GetMoviePlayer() : nullptr;
}

bool GxTaskLayer::IsMoviePlaying()
{
    const GxMoviePlayerBase* player = GetMoviePlayer();
    return player && player->IsPlaying();
}

float GxTaskLayer::GetMovieTime()
{
    GxMoviePlayerBase* player = GetMoviePlayer();
    return player ? static_cast<float>(player->GetCurrentPosition()) : 0.0f;
}

void GxTaskLayer::TakeMoviePositions()
{
    for (GxLayerContent& content : m_Contents) {
        GxMoviePlayerBase* player = content.m_ContentType == kGxContentMovie ? content.GetMoviePlayer() : nullptr;
        if (player) {
            content.m_MovieCurrentTime = player->GetCurrentPosition();
            content.m_LoopCount = player->GetLoopsLeft();
        }
    }
}

void GxTaskLayer::DisappearFinishedMovie()
{
    const GxLayerContent& content = GetCurrentContent();
    if (content.m_ContentType == kGxContentMovie && content.m_MovieAutoDisappear && !IsTransiting() &&
        !IsMoviePlaying()) {
        SetEmptyContent(m_MovieAutoDisappearTime);
    }
}
