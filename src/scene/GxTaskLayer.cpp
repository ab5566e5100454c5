// The layer's per-step update, shaking, cross-fade bookkeeping and saving.
#include "scene/GxTaskLayer.h"

#include <cmath>

#include "base/GxRandom.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "gfx/GxGraphics.h"
#include "platform/GxScreenMapping.h"
#include "scene/GxLayerScreen.h"
#include "scene/GxNcMatrix.h"
#include "scene/GxNcProjectEx.h"
#include "task/GxTaskManage.h"

namespace {

// Draw layer and insertion mode passed to AddRender in CollectRender.
constexpr int kLayerDrawLayer = 5;
constexpr int kSortedInsert = 3;

GxVector3 Xyz(const GxVec4& v)
{
    return {v.x, v.y, v.z};
}

// -1..1 with more weight near 0: the square of a uniform draw, signed.
float ShakeDraw()
{
    // Dividing by 32767 maps a draw of 0..32767 onto -1..1. Squaring keeps the sign, so -0.5
    // becomes -0.25.
    const float d = (static_cast<float>(GxRand()) / 32767.0f - 0.5f) * 2.0f;
    return d * d * (d < 0.0f ? -1.0f : d > 0.0f ? 1.0f : 0.0f);
}

}  // namespace

// Both content slots get the same number of face-part slots.
GxTaskLayer::GxTaskLayer(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName, int localIndex,
                         size_t subLayerCount)
    : GxTaskActor(parent, name, localName, localIndex),
      m_Contents{GxLayerContent(subLayerCount), GxLayerContent(subLayerCount)}
{
    AddKind(GxTaskKind::kLayer);
}

// The old slot is updated only while a transition runs, and before the current one. The elapsed
// time is truncated to milliseconds, so 16666 us counts as 16 ms. The old slot is cleared in the
// step where the transition reports its end, and the base update runs last.
int GxTaskLayer::Update(int step, int64_t elapsedUs)
{
    DisappearFinishedMovie();
    if (m_Transit.m_Transit) {
        UpdateContent(OldContent());
    }
    UpdateContent(GetCurrentContent());
    const int elapsedMs = static_cast<int>(elapsedUs / 1000);
    UpdateActions(elapsedMs);
    if (m_Shake) {
        Shake();
        // A negative total shakes until StopShake. Otherwise it counts down, so a total of 0 stops
        // at the first update.
        if (m_ShakeTimeTotal >= 0) {
            m_ShakeTimeLeft -= elapsedMs;
            if (m_ShakeTimeLeft <= 0) {
                StopShake();
            }
        }
    }
    // Both counters advance, so the old content's motion keeps running during the cross-fade.
    ++m_Contents[0].m_FrameCount;
    ++m_Contents[1].m_FrameCount;
    if (m_Transit.Advance(elapsedMs)) {
        OldContent().Clear();
    }
    ++m_UpdateCount;
    return GxTaskActor::Update(step, elapsedUs);
}

int GxTaskLayer::CollectRender(int step, int64_t elapsedUs)
{
    if (GetManage()) {
        GetManage()->AddRender(kLayerDrawLayer, this, kSortedInsert, m_Visual.m_OrderZ, 0);
    }
    return 0;
}

void GxTaskLayer::UpdateContent(GxLayerContent& content)
{
    const GxVec4 world = GetWorldPos();
    GxVector3 position = Xyz(world);
    const GxNcMotion* motion = nullptr;
    // If the motion group or motion is not found, the function returns before m_MatWorld is
    // touched. Found project content is shifted by half the screen size, with integer halves: 1281
    // x 720 adds (640, 360).
    if (content.m_ContentType == kGxContentProject) {
        motion = FindMotion(FindMotionGroup(content.GetProject(), content.m_MotionGroupName), content.m_MotionName);
        if (!motion) {
            return;
        }
        const GxLayerScreen screen = GxGetLayerScreen();
        position.x += static_cast<float>(screen.width / 2);
        position.y += static_cast<float>(screen.height / 2);
    }
    content.m_MatWorld = GxNcMotionTransform(Xyz(m_Visual.m_Scale), Xyz(m_Visual.m_CenterPos), Xyz(m_Visual.m_Rot), position);
    if (motion) {
        // An end time below 1 counts as 1, so the modulo never divides by zero. Frame 130 of a
        // 60-frame motion plays frame 10.
        const int32_t length = motion->m_EndTime < 1 ? 1 : motion->m_EndTime;
        UpdateMotion(content.snapshot, motion, content.m_FrameCount % length, {}, &content.m_MatWorld, {1, 1, 1, 1},
                     kGxNcNestDepth, nullptr);
    }
}

void GxTaskLayer::Shake()
{
    const float dx = ShakeDraw();
    const float dy = ShakeDraw();
    // Truncated to whole units: amplitude 10 with a draw of 0.25 gives 2.5, which becomes 2.
    m_Visual.m_ShakeOffsetPos.x = std::trunc(m_ShakeAmplitude.x * dx);
    m_Visual.m_ShakeOffsetPos.y = std::trunc(m_ShakeAmplitude.y * dy);
}

void GxTaskLayer::StartShake(const GxVec4& amplitude, int ms)
{
    m_Shake = true;
    m_ShakeAmplitude = amplitude;
    // Left and total both start at `ms`. A negative value makes Update shake without end.
    m_ShakeTimeLeft = m_ShakeTimeTotal = ms;
}

void GxTaskLayer::StopShake()
{
    m_Shake = false;
    m_ShakeAmplitude = {};
    m_Visual.m_ShakeOffsetPos.x = m_Visual.m_ShakeOffsetPos.y = 0.0f;
    m_ShakeTimeLeft = m_ShakeTimeTotal = 0;
}

// False when no transition runs. Otherwise the transition stops and the old slot is cleared at
// once.
bool GxTaskLayer::EndTransit()
{
    if (!m_Transit.m_Transit) {
        return false;
    }
    m_Transit.Stop();
    OldContent().Clear();
    return true;
}

// m_IndexPos, m_LayerType and the queued actions are left as they are.
void GxTaskLayer::ResetLayer()
{
    StopShake();
    m_SubstituteShown = false;
    m_MovieAutoDisappearTime = 0;
    m_LocalTransitMode = 1;
    m_Contents[0].Clear();
    m_Contents[1].Clear();
}

void GxTaskLayer::CenterOnScreen()
{
    // Uses the 1024 x 768 virtual size. A content 801 wide gives (1024 - 801) / 2 = 111.5,
    // truncated to 111.
    SetPos(std::trunc(static_cast<float>(kGxVirtualWidth - GetContentWidth()) / 2.0f),
           std::trunc(static_cast<float>(kGxVirtualHeight - GetContentHeight()) / 2.0f), 0.0f);
}

int GxTaskLayer::GetContentWidth() const
{
    // Reads only the current slot. Pictures use the picture's size, and movies and textures the
    // sprite texture's size.
    const GxLayerContent& content = m_Contents[m_IndexPos];
    switch (content.m_ContentType) {
    case kGxContentPicture: return content.picture ? content.picture->GetImageWidth() : 0;
    case kGxContentMovie:
    case kGxContentTexture: return content.GetSpriteTexture() ? content.GetSpriteTexture()->GetImageWidth() : 0;
    default: return 0;
    }
}

int GxTaskLayer::GetContentHeight() const
{
    const GxLayerContent& content = m_Contents[m_IndexPos];
    switch (content.m_ContentType) {
    case kGxContentPicture: return content.picture ? content.picture->GetImageHeight() : 0;
    case kGxContentMovie:
    case kGxContentTexture: return content.GetSpriteTexture() ? content.GetSpriteTexture()->GetImageHeight() : 0;
    default: return 0;
    }
}

bool GxTaskLayer::Save(GxContentWriterBase& writer)
{
    if (!GxTaskActor::Save(writer)) {
        return false;
    }
    // Movie positions are taken first, so the contents are saved with where their movies stand
    // now.
    TakeMoviePositions();
    // Slots are written in order 0 then 1, and Load reads them back the same way.
    for (const GxLayerContent& content : m_Contents) {
        content.Save(writer);
    }
    writer.WriteS32("m_LayerType", m_LayerType);
    writer.WriteS32("m_IndexPos", m_IndexPos);
    m_Transit.Save(writer);
    writer.WriteBool("m_Shake", m_Shake);
    writer.WriteVector3("m_ShakeAmplitude", Xyz(m_ShakeAmplitude));
    writer.WriteS32("m_ShakeTimeLeft", m_ShakeTimeLeft);
    writer.WriteS32("m_ShakeTimeTotal", m_ShakeTimeTotal);
    writer.WriteS32("m_MovieAutoDisappearTime", m_MovieAutoDisappearTime);
    writer.WriteS32("m_LocalTransitMode", m_LocalTransitMode);
    return writer.GetErrorCount() == 0;
}

bool GxTaskLayer::Load(GxContentReaderBase& reader)
{
    if (!GxTaskActor::Load(reader)) {
        return false;
    }
    for (GxLayerContent& content : m_Contents) {
        if (!content.Load(reader)) {
            return false;
        }
    }
    m_LayerType = reader.ReadS32("m_LayerType");
    // A damaged index must not select a slot that does not exist.
    m_IndexPos = reader.ReadS32("m_IndexPos") == 1 ? 1 : 0;
    m_Transit.Load(reader);
    m_Shake = reader.ReadBool("m_Shake");
    const GxVector3 amplitude = reader.ReadVector3("m_ShakeAmplitude");
    m_ShakeAmplitude = {amplitude.x, amplitude.y, amplitude.z, 0.0f};
    m_ShakeTimeLeft = reader.ReadS32("m_ShakeTimeLeft");
    m_ShakeTimeTotal = reader.ReadS32("m_ShakeTimeTotal");
    m_MovieAutoDisappearTime = reader.ReadS32("m_MovieAutoDisappearTime");
    m_LocalTransitMode = reader.ReadS32("m_LocalTransitMode");
    // Any read error stops the load before resources are rebuilt from the values read.
    if (reader.GetErrorCount() != 0) {
        return false;
    }
    // Both slots are rebuilt, the old one too, so a saved cross-fade has both its contents.
    for (GxLayerContent& content : m_Contents) {
        Reload(content);
    }
    // Not saved, so it starts false after every load.
    m_SubstituteShown = false;
    return true;
}
