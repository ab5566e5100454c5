/*
 * Plays the opening movie on a background layer and then moves to the title. The movie is prepared
 * at sequence start and restarted on the first update, and the title is requested once it is no
 * longer playing. Without a movie, that happens on the second update. Mouse clicks send events
 * through a null widget, so they pass the same gate as widget presses, and RequestTitle keeps the
 * result to a single screen change.
 */
#include "seq/GxSeqOpening.h"

#include "data/GxFile.h"
#include "data/GxSystemConfig.h"
#include "scene/GxTaskLayer.h"
#include "sound/GxGameSound.h"
#include "task/GxSequenceNames.h"
#include "task/GxTaskHost.h"
#include "task/GxTaskManage.h"
#include "ui/GxTaskUINull.h"

namespace {

constexpr float kBGLayerZ = -10.0f;
constexpr int kMovieWidth = 1024;
constexpr int kMovieHeight = 768;
constexpr int kPlayOnce = 1;
constexpr int kPressEvent = 1;
constexpr int kSecondEvent = 2;
constexpr std::u16string_view kEventCaller = u"null_eventcaller";

}  // namespace

GxSeqOpening::GxSeqOpening(GxTaskBase* parent, GxGame& game) : GxSeqTransitBase(parent, kName, game)
{
    SetAcceptUIEvents(true);
    auto* root = new GxTaskFolder(this, u"$ROOT:SeqOpening");
    auto* ui = new GxTaskFolder(root, u"$UI:SeqOpening");
    // This widget exists only to carry skip events through CanWidgetReact.
    m_EventCaller = new GxTaskUINull(ui, {}, kEventCaller, 0);
    m_BGLayer = new GxTaskLayer(root, u"$BGLAYER:SeqOpening");
    m_BGLayer->SetOrderZ(kBGLayerZ);
}

std::u16string GxSeqOpening::MoviePath() const
{
    const GxSystemConfig& config = GetManage()->GetSystemConfig();
    // Empty when no movie is named or movies are switched off.
    if (config.GetOpeningMovie().empty() || config.IsMovieDisabled()) {
        return {};
    }
    std::u16string path = std::u16string(GxSystemConfig::GetFolder(GxFolderRole::Movies)) + config.GetOpeningMovie();
    // A named movie whose file is missing also yields empty.
    return GxFileExists(path) ? path : std::u16string();
}

void GxSeqOpening::OnSequenceStart()
{
    const std::u16string path = MoviePath();
    // m_HasMovie stays false when the layer cannot take the movie; the screen then goes on to the
    // title.
    m_HasMovie = !path.empty() && m_BGLayer->SetMovieContent(path, kMovieWidth, kMovieHeight, kPlayOnce, 0.0,
                                                             GxGameSoundMovieVolume(), false, 0);
    m_UpdateCount = 0;
}

void GxSeqOpening::OnSequenceEnd()
{
    GxSeqTransitBase::OnSequenceEnd();
    m_BGLayer->StopMovie();
    m_BGLayer->ResetLayer();
}

int GxSeqOpening::Update(int, int64_t)
{
    if (m_UpdateCount == 0) {
        if (m_HasMovie) {
            m_BGLayer->RestartMovie(GxGameSoundMovieVolume());
            // Opening the movie takes a while; that time is not game time to catch up.
            if (GxTaskHost* host = GetManage()->GetHost()) {
                host->ResetFrameTimer();
            }
        }
    } else if (!m_BGLayer->IsMoviePlaying()) {
        RequestTitle();
    }
    DispatchUIEvents();
    ++m_UpdateCount;
    return 0;
}

int GxSeqOpening::OnLButtonDown(const GxMousePos&, uint32_t, bool)
{
    SkipFrom(kPressEvent);
    return 0;
}

int GxSeqOpening::OnRButtonDown(const GxMousePos&, uint32_t, bool)
{
    SkipFrom(kSecondEvent);
    return 0;
}

void GxSeqOpening::SkipFrom(int eventKind)
{
    // No skip while a dialog is open or while the gate refuses the widget.
    if (GetManage()->GetModalLevel() == 0 && CanWidgetReact(*m_EventCaller)) {
        m_EventCaller->SendEvent(eventKind);
    }
}

int GxSeqOpening::OnUIPress(GxTaskBase* sender, const GxUIEvent& event)
{
    // Presses meant for the system dialogs are answered first.
    if (GxSeqTransitBase::OnUIPress(sender, event) != 0) {
        return 1;
    }
    if (sender != m_EventCaller) {
        return 0;
    }
    RequestTitle();
    return 1;
}

int GxSeqOpening::OnUIEvent2(GxTaskBase* sender, const GxUIEvent&)
{
    if (sender != m_EventCaller) {
        return 0;
    }
    RequestTitle();
    return 1;
}

void GxSeqOpening::RequestTitle()
{
    // One request is enough: a click and the movie's end may meet in a frame.
    if (!GetManage()->IsChangePending()) {
        GetManage()->ChangeSequenceByName(GxSequenceNames::kTitle);
    }
}
