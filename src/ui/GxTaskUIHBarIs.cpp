// Gauge bars: pictures, values, the timed change and drawing the bar cut
// to the value.
#include "ui/GxTaskUIHBarIs.h"

#include <algorithm>
#include <cmath>

#include "base/GxLog.h"
#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "gfx/GxGraphics.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMatrix.h"
#include "scene/GxNcPatternDraw.h"

namespace {

// Indexed by the Picture enum, so the order has to stay front, bar, back to match kFront, kBar,
// kBack.
constexpr std::u16string_view kSuffixes[] = {u"_front.png", u"_on.png", u"_back.png"};

}  // namespace

bool GxTaskUIHBarIs::LoadImages()
{
    const GxNcCrammedImageSet* set = m_Source.FetchSet(u"GxTaskUIHBarIs/ImageSet wasn't Loaded:%s [%s]\n", GetTaskName());
    if (!set) {
        return false;
    }
    for (int i = 0; i < kPictureCount; ++i) {
        // Front and back may come back null. Only the bar picture is required, because the size
        // and the cut come from it.
        m_Pictures[i] = m_Source.Find(set, kSuffixes[i]);
    }
    if (!m_Pictures[kBar]) {
        ErrorLog(u"GxTaskUIHBarIs/Image not found:%s [%s]\n", m_Source.m_ImageName + std::u16string(kSuffixes[kBar]),
                 GetTaskName());
        return false;
    }
    // The size comes from the bar's first pattern when it is 0, and the client size from the
    // margins on both sides.
    TakeSizeFrom(m_Pictures[kBar]);
    return true;
}

void GxTaskUIHBarIs::ReleaseImages()
{
    // Only the pointers are dropped. Draw has no bar until LoadImages runs again.
    std::fill(std::begin(m_Pictures), std::end(m_Pictures), nullptr);
}

int GxTaskUIHBarIs::GetPatternCount() const
{
    // Before the pictures are loaded, the count is 0.
    return m_Pictures[kBar] ? static_cast<int>(m_Pictures[kBar]->patterns.size()) : 0;
}

void GxTaskUIHBarIs::ClampInto(double& value) const
{
    // The upper bound is never below m_Min, so std::clamp never gets hi < lo. With min 10 and max
    // 5, any value becomes 10.
    value = std::clamp(value, m_Min, std::max(m_Min, m_Max));
}

void GxTaskUIHBarIs::SetValue(double value)
{
    m_Value = value;
    ClampInto(m_Value);
    m_OldValue = m_Value;
    // An immediate set ends any timed change, so the shown value jumps straight to the new value.
    m_ChangeTimeLeft = m_ChangeTimeTotal = 0;
}

void GxTaskUIHBarIs::SetMax(double value)
{
    m_Max = value;
    ClampInto(m_Value);
    // Both ends of a running change are clamped, so the blend stays inside the new range.
    ClampInto(m_OldValue);
}

void GxTaskUIHBarIs::SetMin(double value)
{
    m_Min = value;
    ClampInto(m_Value);
    ClampInto(m_OldValue);
}

// A change that restarts while one runs starts from the blend reached so far.
void GxTaskUIHBarIs::SetValueTimed(double value, int ms)
{
    m_Value = value;
    ClampInto(m_Value);
    if (m_ChangeTimeTotal > 0 && m_ChangeTimeLeft != 0) {
        const double c = static_cast<double>(m_ChangeTimeTotal - m_ChangeTimeLeft) / m_ChangeTimeTotal;
        m_OldValue = (1.0 - c) * m_OldValue + c * m_Value;
    }
    // With ms of 0, nothing is timed: GetShownValue returns m_Value, and Update keeps m_OldValue
    // equal to it.
    m_ChangeTimeLeft = m_ChangeTimeTotal = ms;
}

void GxTaskUIHBarIs::FinishChange()
{
    // Once old equals new and both times are 0, the shown value is m_Value.
    m_OldValue = m_Value;
    m_ChangeTimeLeft = m_ChangeTimeTotal = 0;
}

double GxTaskUIHBarIs::GetShownValue() const
{
    if (m_ChangeTimeTotal <= 0 || m_ChangeTimeLeft <= 0) {
        return m_Value;
    }
    // With total 1000, left 400, old 20 and value 80: h = 0.6, so the shown value is 0.4*20 +
    // 0.6*80 = 56.
    const double h = static_cast<double>(m_ChangeTimeTotal - m_ChangeTimeLeft) / m_ChangeTimeTotal;
    return (1.0 - h) * m_OldValue + h * m_Value;
}

int GxTaskUIHBarIs::Update(int step, int64_t elapsedUs)
{
    const int elapsedMs = static_cast<int>(elapsedUs / 1000);
    UpdateActions(elapsedMs);
    if (m_ChangeTimeTotal != 0) {
        // With total 500 and 16 ms per update, the change ends on the 32nd update, when left drops
        // below 1.
        m_ChangeTimeLeft -= elapsedMs;
        if (m_ChangeTimeLeft < 1) {
            FinishChange();
        }
    } else {
        // When no change runs, the old value follows the current one, so a later timed change
        // starts from what is shown now.
        m_OldValue = m_Value;
    }
    UpdateLeave();
    return GxTaskFolder::Update(step, elapsedUs);
}

int GxTaskUIHBarIs::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    const GxMatrix world = WorldMatrix();
    // Only the visual alpha is used here. m_ImageAlpha does not enter the bar's opacity.
    const float opacity = static_cast<float>(m_Visual.m_Alpha) / 255.0f;
    const auto draw = [&](const GxNcOriginImage* picture) {
        DrawPattern(world, picture, m_PatternIndex, opacity, m_Visual.m_Color0, m_Visual.m_Color1, m_Visual.m_BlendMode);
    };
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    // The back is drawn first, then the cut bar, then the front over both.
    draw(m_Pictures[kBack]);
    const double range = m_Max - m_Min;
    // A range of 0 gives an empty bar instead of a division by zero.
    const double ratio = range == 0.0 ? 0.0 : (GetShownValue() - m_Min) / range;
    // With min 0, max 200, a shown value of 50 and a client width of 120: the ratio is 0.25, so 30
    // pixels fill, truncated toward zero.
    const int filled = static_cast<int>(std::trunc(ratio * m_ClientWidth));
    DrawBar(world, filled, opacity);
    draw(m_Pictures[kFront]);
    return 0;
}

// A cut part is drawn where its pattern starts, so it is moved to the
// client rectangle less the pattern's offset.
void GxTaskUIHBarIs::DrawBar(const GxMatrix& world, int filled, float opacity) const
{
    const GxNcOriginImage* bar = m_Pictures[kBar];
    // A pattern index outside the bar's patterns draws no bar, while back and front are still
    // drawn.
    if (!bar || static_cast<size_t>(m_PatternIndex) >= bar->patterns.size() || m_PatternIndex < 0) {
        return;
    }
    const GxNcPattern& pattern = bar->patterns[static_cast<size_t>(m_PatternIndex)];
    // With client left 4 and a crammed offset left of 2, the part is moved 2 pixels right of the
    // widget origin, before the world transform.
    const GxMatrix at = GxNcMultiply(GxNcTranslation(static_cast<float>(m_ClientLeft - pattern.m_CrammedOffsetLeft),
                                                     static_cast<float>(m_ClientTop - pattern.m_CrammedOffsetTop), 0.0f),
                                     world);
    // The part rectangle runs from the client left edge across the filled width and covers the
    // full client height.
    DrawPatternPart(at, bar, m_PatternIndex, opacity, m_Visual.m_Color0, m_Visual.m_Color1, m_Visual.m_BlendMode,
                    m_ClientLeft, m_ClientTop, m_ClientLeft + filled, m_ClientTop + m_ClientHeight);
}

bool GxTaskUIHBarIs::Save(GxContentWriterBase& writer)
{
    // The fields follow the base fields in the same order Load reads them, including the state of
    // a running change.
    if (!GxTaskUIImageSetWidget::Save(writer)) {
        return false;
    }
    writer.WriteString("m_ImageName", m_Source.m_ImageName);
    writer.WriteString("m_ImageSetName", m_Source.m_ImageSetName);
    writer.WriteS32("m_ImageIndex", m_ImageIndex);
    writer.WriteS32("m_PatternIndex", m_PatternIndex);
    writer.WriteF64("m_OldValue", m_OldValue);
    writer.WriteS32("m_ChangeTimeLeft", m_ChangeTimeLeft);
    writer.WriteS32("m_ChangeTimeTotal", m_ChangeTimeTotal);
    return writer.GetErrorCount() == 0;
}

bool GxTaskUIHBarIs::Load(GxContentReaderBase& reader)
{
    if (!GxTaskUIImageSetWidget::Load(reader)) {
        return false;
    }
    m_Source.m_ImageName = reader.ReadWideString("m_ImageName");
    m_Source.m_ImageSetName = reader.ReadWideString("m_ImageSetName");
    m_ImageIndex = reader.ReadS32("m_ImageIndex");
    m_PatternIndex = reader.ReadS32("m_PatternIndex");
    m_OldValue = reader.ReadF64("m_OldValue");
    m_ChangeTimeLeft = reader.ReadS32("m_ChangeTimeLeft");
    m_ChangeTimeTotal = reader.ReadS32("m_ChangeTimeTotal");
    // After a load, the pictures are dropped and the input state is reset. LoadImages has to run
    // before the bar draws again.
    ReleaseImages();
    ResetInputState();
    return reader.GetErrorCount() == 0;
}
