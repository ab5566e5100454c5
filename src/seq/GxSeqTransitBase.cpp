// The cross-fade between screens; see the header.
#include "seq/GxSeqTransitBase.h"

#include "data/GxSystemConfig.h"
#include "game/GxGame.h"
#include "gfx/GxDraw.h"
#include "gfx/GxGraphicsSystem.h"
#include "platform/GxScreenMapping.h"
#include "task/GxTaskManage.h"

namespace {

// Mouse, keys and the transition mark: the subtree hears nothing while fading.
constexpr uint32_t kFadeListenerBits = GxTaskListen::kMouse | GxTaskListen::kKey | GxTaskListen::kTransitionMark;
// The fade quad is queued on this layer, and the draw codes let Draw tell the clear apart from the
// fade.
constexpr int kFadeDrawLayer = 9;
constexpr int kClearCode = 0;
constexpr int kFadeCode = 1;

}  // namespace

GxSeqTransitBase::GxSeqTransitBase(GxTaskBase* parent, std::u16string_view name, GxGame& game)
    : GxSeqBase(parent, name, game.Databases()), m_Game(game)
{
    AddKind(GxTaskKind::kTransitionSequence);
}

void GxSeqTransitBase::OnSequenceEnd()
{
    GxSeqBase::OnSequenceEnd();
    // Stopping this screen's own fade also clears its listener bits.
    StopTransit();
    GxTaskManage* manage = GetManage();
    // Only a next screen that also fades causes the capture and a fade start.
    auto* next = dynamic_cast<GxSeqTransitBase*>(manage->GetPendingSequence());
    if (!next) {
        return;
    }
    if (GxTaskHost* host = manage->GetHost()) {
        // The leaving screen is captured before the next one draws, and DrawTransit later uses it
        // as render texture 0.
        host->CaptureScene();
    }
    next->StartTransit(GxSystemConfig::kSequenceTransitionMs);
}

int GxSeqTransitBase::Prepare(int, int64_t elapsedUs)
{
    if (m_TransitParam.m_Transit) {
        // Microseconds are truncated to whole milliseconds, so 16667 us counts as 16 ms. The main
        // phase starts only once the time left reaches zero or below.
        m_TransitParam.m_TransitTimeLeft -= static_cast<int32_t>(elapsedUs / 1000);
        if (m_TransitParam.m_TransitTimeLeft > 0) {
            return 0;
        }
        EndTransit();
    }
    GetManage()->StartMain();
    return 0;
}

int GxSeqTransitBase::CollectRender(int step, int64_t elapsedUs)
{
    GxSeqBase::CollectRender(step, elapsedUs);
    if (m_TransitParam.m_Transit) {
        GetManage()->AddRender(kFadeDrawLayer, this, 0, 0.0f, kFadeCode);
    }
    return 0;
}

int GxSeqTransitBase::Draw(int drawCode, int)
{
    if (drawCode == kClearCode) {
        ClearScreen();
    } else if (drawCode == kFadeCode) {
        DrawTransit();
    }
    return 0;
}

bool GxSeqTransitBase::StartTransit(int ms)
{
    // Both totals are set, so the progress starts at zero.
    m_TransitParam.m_TransitTimeLeft = m_TransitParam.m_TransitTimeTotal = ms;
    m_TransitParam.m_Transit = true;
    m_ListenerFlags |= kFadeListenerBits;
    return true;
}

bool GxSeqTransitBase::StopTransit()
{
    if (!m_TransitParam.m_Transit) {
        return false;
    }
    EndTransit();
    return true;
}

void GxSeqTransitBase::EndTransit()
{
    m_TransitParam.m_TransitTimeLeft = 0;
    m_TransitParam.m_Transit = false;
    m_ListenerFlags &= ~kFadeListenerBits;
}

void GxSeqTransitBase::DrawTransit()
{
    GxGraphicsSystem* graphics = m_Game.Graphics();
    const GxTexture* capture = graphics ? graphics->GetGlobalRenderTargets().GetRenderTexture(0) : nullptr;
    // Without graphics or a captured texture, nothing is drawn, but Prepare keeps counting the
    // fade down.
    if (!m_TransitParam.m_Transit || !capture || capture->GetType() == OBJTYPE_NONE) {
        return;
    }
    const float alpha = 1.0f - m_TransitParam.GetProgress();
    // For example, a progress of 0.25 gives alpha 0.75, which becomes 191 in the top byte. The low
    // 24 bits are all set, so only the opacity changes.
    const GxColor color = static_cast<GxColor>(alpha * 255.0f) << 24 | 0x00FFFFFF;
    const auto width = static_cast<float>(kGxVirtualWidth);
    const auto height = static_cast<float>(kGxVirtualHeight);
    const GxVector2 corners[4] = {{0, 0}, {0, height}, {width, height}, {width, 0}};
    const GxColor colors[4] = {color, color, color, color};
    const GxColor none[4] = {};
    // The UV rectangle covers only the image part of the capture texture.
    const GxFRect uv{0, 0, capture->GetU(static_cast<float>(capture->GetImageWidth())),
                     capture->GetV(static_cast<float>(capture->GetImageHeight()))};
    DrawQuad(capture, corners, uv, colors, none, 2);
}
