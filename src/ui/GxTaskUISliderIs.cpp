// Sliders: pictures, value and knob offsets, the click and drag handling,
// the knob's glide and drawing.
#include "ui/GxTaskUISliderIs.h"

#include <algorithm>
#include <cmath>

#include "base/GxLog.h"
#include "gfx/GxGraphics.h"
#include "scene/GxNcCrammedImageSet.h"
#include "scene/GxNcMatrix.h"
#include "scene/GxNcPatternDraw.h"
#include "task/GxTaskManage.h"

namespace {

// The number of updates a track click's glide can last; Glide counts down from it.
constexpr int kGlideSteps = 100;
// A new slider's maximum. SetMax and SetMin replace it.
constexpr double kDefaultMax = 100.0;
// The order matches the Picture enum from kOff to kBackDisabled, because LoadImages indexes this
// array by that enum.
constexpr std::u16string_view kSuffixes[] = {u"_off.png", u"_on.png", u"_over.png",
                                             u"_na.png",  u"_back.png", u"_backna.png"};

}  // namespace

GxTaskUISliderIs::GxTaskUISliderIs(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName,
                                   int localIndex, int uiType, bool vertical)
    : GxTaskUIImageSetWidget(parent, name, localName, localIndex, uiType),
      m_Vertical(vertical),
      m_LogPrefix(vertical ? u"GxTaskUIVSliderIs/" : u"GxTaskUIHSliderIs/")
{
    m_Max = kDefaultMax;
}

bool GxTaskUISliderIs::LoadImages()
{
    // Copied into an owning string so the messages can be built with operator+.
    const std::u16string prefix(m_LogPrefix);
    const GxNcCrammedImageSet* set = m_Source.FetchSet(prefix + u"ImageSet wasn't Loaded:%s [%s]\n", GetTaskName());
    if (!set) {
        return false;
    }
    // Every picture is optional here; only the off picture is required below.
    for (int i = 0; i < kPictureCount; ++i) {
        m_Pictures[i] = m_Source.Find(set, kSuffixes[i]);
    }
    const GxNcOriginImage* off = m_Pictures[kOff];
    if (!off) {
        ErrorLog(prefix + u"Image not found:%s [%s]\n", m_Source.m_ImageName + std::u16string(kSuffixes[kOff]),
                 GetTaskName());
        return false;
    }
    // Fallbacks for missing pictures: on uses over, disabled uses off, and the disabled track uses
    // the normal track. On can still be null if over is also missing; Draw then uses off.
    if (!m_Pictures[kOn]) m_Pictures[kOn] = m_Pictures[kOver];
    if (!m_Pictures[kDisabled]) m_Pictures[kDisabled] = off;
    if (!m_Pictures[kBackDisabled]) m_Pictures[kBackDisabled] = m_Pictures[kBack];
    TakeSizeFrom(m_Pictures[kBack]);
    // The knob's size comes from the off picture's first pattern; without a pattern it keeps its
    // previous size.
    if (!off->patterns.empty()) {
        m_KnobWidth = off->patterns.front().m_Width;
        m_KnobHeight = off->patterns.front().m_Height;
    }
    // The knob is placed at the current value with no glide, since target and shown are set equal.
    m_TargetOffset = m_ShownOffset = OnAxis(ValueToOffset(m_Value));
    return true;
}

void GxTaskUISliderIs::ReleaseImages()
{
    // Only the pointers are cleared; LoadImages fills them again.
    std::fill(std::begin(m_Pictures), std::end(m_Pictures), nullptr);
}

void GxTaskUISliderIs::ResetInputState()
{
    GxTaskUIImageSetWidget::ResetInputState();
    // Stops any drag and glide and snaps the shown knob onto its target, so no motion carries
    // over.
    m_Dragging = false;
    m_GlideCount = 0;
    m_ShownOffset = m_TargetOffset;
    m_DragStartValue = m_Value;
}

bool GxTaskUISliderIs::Load(GxContentReaderBase& reader)
{
    // The drag state is cleared even when the base load fails, and the base result is returned
    // unchanged.
    const bool loaded = GxTaskUIImageSetWidget::Load(reader);
    m_Dragging = false;
    m_DragStart = 0.0f;
    m_DragStartValue = m_Value;
    return loaded;
}

GxVec4 GxTaskUISliderIs::OnAxis(float offset) const
{
    return m_Vertical ? GxVec4{0, offset, 0, 0} : GxVec4{offset, 0, 0, 0};
}

float GxTaskUISliderIs::ValueToOffset(double value) const
{
    // An empty range returns 0 and avoids dividing by zero. Otherwise, with min 0, max 100 and a
    // track of 200, a value of 25 gives 50, and a value of 150 is clamped to 200.
    if (m_Min == m_Max) {
        return 0.0f;
    }
    const double length = TrackLength();
    return static_cast<float>(std::clamp(length * (value - m_Min) / (m_Max - m_Min), 0.0, length));
}

double GxTaskUISliderIs::OffsetToValue(double offset) const
{
    // Offsets before the track give min and offsets past its end give max. With min 0, max 100 and
    // a track of 200, an offset of 100 gives 50.
    if (m_Min == m_Max || offset < 0) {
        return m_Min;
    }
    if (offset > TrackLength()) {
        return m_Max;
    }
    return m_Min + (m_Max - m_Min) * offset / TrackLength();
}

double GxTaskUISliderIs::DistanceToValue(double distance) const
{
    // Converts a distance into a value difference. With a track of 200 and a range of 100, a
    // distance of 40 gives 20.
    return m_Min == m_Max ? 0.0 : distance / (TrackLength() / (m_Max - m_Min));
}

void GxTaskUISliderIs::SetValue(double value)
{
    // The upper bound is max(min, max), so clamp always gets lo <= hi; with min 10 and max 5, any
    // value becomes 10.
    m_Value = std::clamp(value, m_Min, std::max(m_Min, m_Max));
    m_TargetOffset = m_ShownOffset = OnAxis(ValueToOffset(m_Value));
}

void GxTaskUISliderIs::SetMax(double value)
{
    m_Max = value;
    // The value is brought into the new range before SetValue moves the knob; for example, a value
    // of 80 after SetMax(50) becomes 50.
    m_Value = m_Value < m_Min ? m_Min : std::min(m_Value, m_Max);
    SetValue(m_Value);
}

void GxTaskUISliderIs::SetMin(double value)
{
    m_Min = value;
    m_Value = m_Value < m_Min ? m_Min : std::min(m_Value, m_Max);
    SetValue(m_Value);
}

bool GxTaskUISliderIs::HitTestClient(const GxVec4& worldPos, float x, float y) const
{
    const float halfKnob = static_cast<float>(KnobLength()) / 2.0f;
    float left = worldPos.x + static_cast<float>(m_ClientLeft);
    float right = left + static_cast<float>(m_ClientWidth);
    float top = worldPos.y + static_cast<float>(m_ClientTop);
    float bottom = top + static_cast<float>(m_ClientHeight);
    (m_Vertical ? top : left) -= halfKnob;
    (m_Vertical ? bottom : right) += halfKnob;
    return left <= x && x < right && top <= y && y < bottom;
}

bool GxTaskUISliderIs::HitTestKnob(const GxVec4& worldPos, float x, float y) const
{
    const float point = m_Vertical ? y : x;
    // The centre is taken from the target offset, not the shown one, so during a glide the knob is
    // hit where it is heading. The half-knob allowance uses integer division, so a 21-wide knob
    // gives 10.
    const float knob = Along(worldPos) + static_cast<float>(TrackStart()) + Along(m_TargetOffset);
    return HitTestClient(worldPos, x, y) && std::fabs(point - knob) <= static_cast<float>(KnobLength() / 2);
}

void GxTaskUISliderIs::ReportValue()
{
    // The event state is set every time, but the event is sent only if this kind is reported. The
    // linked widget is updated on every call, including each drag move.
    m_EventState = kGxUIValueChange;
    if (IsEventReported(kGxUIValueChange)) {
        SendEvent(kGxUIValueChange);
    }
    if (m_Linked) {
        m_Linked->SetValue(m_Value);
    }
}

int GxTaskUISliderIs::OnLButtonDown(const GxMousePos& pos, uint32_t, bool)
{
    const GxVec4 world = GetWorldPos();
    // A press outside the widened track does nothing and starts no drag.
    if (!CanReact() || !HitTestClient(world, pos.x, pos.y)) {
        return 0;
    }
    if (!HitTestKnob(world, pos.x, pos.y)) {
        // A click on the track sets the value there; the knob glides to it.
        m_Value = std::clamp(OffsetToValue(Along(pos) - Along(world) - TrackStart()), m_Min, std::max(m_Min, m_Max));
        m_TargetOffset = OnAxis(std::trunc(ValueToOffset(m_Value)));
        m_GlideCount = kGlideSteps;
        ReportValue();
    }
    // A drag starts on a track click too, from the new value, so moving right after a click
    // carries on from where the click landed.
    m_Dragging = true;
    m_DragStart = Along(pos);
    m_DragStartValue = m_Value;
    // The press is marked as handled only when the block flag is set.
    return m_EventBlockFlag ? 1 : 0;
}

int GxTaskUISliderIs::OnMouseMove(const GxMousePos& pos, uint32_t keyFlags)
{
    if (!CanReact()) {
        return 0;
    }
    if (!m_Dragging) {
        // When no drag is active, the move goes to the base hover handling.
        return GxTaskUIImageSetWidget::OnMouseMove(pos, keyFlags);
    }
    // The knob follows the mouse anywhere, and stops at the ends.
    m_Value = std::clamp(DistanceToValue(Along(pos) - m_DragStart) + m_DragStartValue, m_Min, std::max(m_Min, m_Max));
    // Shown and target are both set, so the knob follows the mouse at once. A glide still counting
    // down leaves the knob in place because the two are equal.
    m_TargetOffset = m_ShownOffset = OnAxis(ValueToOffset(m_Value));
    ReportValue();
    // The move is marked as handled only while the pointer is over the widened track.
    return m_EventBlockFlag && HitTestClient(GetWorldPos(), pos.x, pos.y) ? 1 : 0;
}

int GxTaskUISliderIs::OnLButtonUp(const GxMousePos&, uint32_t)
{
    // A release anywhere ends the drag.
    m_Dragging = false;
    return 0;
}

int GxTaskUISliderIs::Update(int step, int64_t elapsedUs)
{
    const int elapsedMs = static_cast<int>(elapsedUs / 1000);
    UpdateActions(elapsedMs);
    if (!m_Dragging) {
        // Leave handling is skipped while dragging, so the drag keeps going after the pointer
        // moves off the widget.
        UpdateLeave();
    }
    Glide();
    // The knob picture is on while dragging, over while hovered, and off otherwise.
    m_ImageIndex = m_Dragging ? kOn : m_HoverCount != 0 ? kOver : kOff;
    UpdateTipHelp(elapsedMs);
    return GxTaskFolder::Update(step, elapsedUs);
}

// The shown knob closes in on its target on the layer-animation curve,
// fast at first, over at most a hundred steps.
void GxTaskUISliderIs::Glide()
{
    if (m_GlideCount <= 0) {
        m_ShownOffset = m_TargetOffset;
        return;
    }
    // keep = (count/100)^81. At count 100 it is 1, so the first step does not move. At 99 it is
    // about 0.44, so that step covers about 56% of the gap. By 90 it is about 0.0002.
    const float keep = std::pow(static_cast<float>(m_GlideCount) / kGlideSteps, 81.0f);
    const auto close = [keep](float shown, float target) { return target + (shown - target) * keep; };
    m_ShownOffset = {close(m_ShownOffset.x, m_TargetOffset.x), close(m_ShownOffset.y, m_TargetOffset.y),
                     close(m_ShownOffset.z, m_TargetOffset.z), 0.0f};
    --m_GlideCount;
}

int GxTaskUISliderIs::Draw(int, int)
{
    if (!IsShownByScreen()) {
        return 0;
    }
    // An empty or inverted range draws the disabled pictures, as does a disabled widget.
    const bool active = IsEnabled() && m_Min < m_Max;
    const GxNcOriginImage* knob = active ? (m_Pictures[m_ImageIndex] ? m_Pictures[m_ImageIndex] : m_Pictures[kOff])
                                         : m_Pictures[kDisabled];
    const GxNcOriginImage* track = m_Pictures[active ? kBack : kBackDisabled];
    const float opacity = static_cast<float>(m_Visual.m_Alpha) / 255.0f;
    GxGraphics::SetTextureFilter(kGxFilterPoint);
    DrawPattern(WorldMatrix(), track, 0, opacity, m_Visual.m_Color0, m_Visual.m_Color1, m_Visual.m_BlendMode);

    const GxVec4 world = GetWorldPos();
    // Across the track the knob is centred in the client area; along the track it is centred on
    // the shown offset.
    float x = static_cast<float>(m_ClientLeft + m_ClientWidth / 2 - m_KnobWidth / 2);
    float y = static_cast<float>(m_ClientTop + m_ClientHeight / 2 - m_KnobHeight / 2);
    if (m_Vertical) {
        y = static_cast<float>(m_ClientTop) + m_ShownOffset.y - static_cast<float>(m_KnobHeight / 2);
    } else {
        // For example, client left 10, shown offset 50 and knob width 20 put the knob's left edge
        // at 50.
        x = static_cast<float>(m_ClientLeft) + m_ShownOffset.x - static_cast<float>(m_KnobWidth / 2);
    }
    const GxVec4& scale = m_Visual.m_Scale;
    const GxVec4& rot = m_Visual.m_Rot;
    // The knob gets its own matrix with the widget's scale and rotation. Its position is truncated
    // to whole pixels, and z is carried from the shown offset.
    const GxMatrix knobMatrix = GxNcMotionTransform({scale.x, scale.y, scale.z}, {}, {rot.x, rot.y, rot.z},
                                                    {std::trunc(world.x + x), std::trunc(world.y + y),
                                                     world.z + m_ShownOffset.z});
    DrawPattern(knobMatrix, knob, 0, opacity, m_Visual.m_Color0, m_Visual.m_Color1, m_Visual.m_BlendMode);
    return 0;
}
