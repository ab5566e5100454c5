// Running an actor's timed actions: the head of each channel captures its
// start value when it begins, consumes time, eases and applies; time left
// over when an action ends goes on to the next one in the same update.
#include <algorithm>
#include <cmath>

#include "base/GxRandom.h"
#include "scene/GxTaskActor.h"

namespace {

// Pi over 180, turning degrees into radians.
constexpr float kDegreesToRadians = 0.017453292f;

// Straight-line mix per axis, u of 0 giving start and 1 giving end; w always comes out 0.
GxVec4 Lerp(const GxVec4& start, const GxVec4& end, float u)
{
    const auto mix = [u](float a, float b) { return (1.0f - u) * a + u * b; };
    return {mix(start.x, end.x), mix(start.y, end.y), mix(start.z, end.z), 0.0f};
}

// Fraction of the action's time used, clamped to 0..1; with 400 ms total and 100 left it is 0.75.
// An action with no duration counts as finished.
float Progress(const GxActionParam& action)
{
    if (action.m_TimeTotal <= 0) {
        return 1.0f;
    }
    const float u = static_cast<float>(action.m_TimeTotal - action.m_TimeLeft) / static_cast<float>(action.m_TimeTotal);
    return std::clamp(u, 0.0f, 1.0f);
}

// Takes what the action still needs from `elapsedMs`.
void ConsumeTime(GxActionParam& action, int& elapsedMs)
{
    // With 30 ms left and 50 elapsed, the action ends and 20 ms remain for the next one.
    if (action.m_TimeLeft < elapsedMs) {
        elapsedMs -= action.m_TimeLeft;
        action.m_TimeLeft = 0;
    } else {
        action.m_TimeLeft -= elapsedMs;
        elapsedMs = 0;
    }
}

}  // namespace

// Advances every channel by the same elapsed time; returns true while channel 0 or 1 still has
// actions.
bool GxTaskActor::UpdateActions(int elapsedMs)
{
    for (std::deque<GxActionParam>& channel : m_Actions) {
        AdvanceChannel(channel, elapsedMs);
    }
    return !m_Actions[0].empty() || !m_Actions[1].empty();
}

// Plays all queued actions to their end in 10-second steps, then clears any shake offset.
void GxTaskActor::FinishActions()
{
    constexpr int kLongStepMs = 10000;
    while (UpdateActions(kLongStepMs)) {
    }
    m_Visual.m_ShakeOffsetPos = {};
}

void GxTaskActor::ClearActions()
{
    for (std::deque<GxActionParam>& channel : m_Actions) {
        channel.clear();
    }
}

void GxTaskActor::ResetVisual()
{
    ClearActions();
    m_Visual = GxActorVisualParam{};
}

// Runs the head action, then as many following ones as the leftover time reaches. An action is
// begun the first time it is reached; when time runs out exactly as one ends, the next waits for
// the following update. A finished shake leaves no offset behind.
void GxTaskActor::AdvanceChannel(std::deque<GxActionParam>& channel, int elapsedMs)
{
    while (!channel.empty()) {
        GxActionParam& action = channel.front();
        if (!action.m_InitCompleted) {
            action.m_InitCompleted = true;
            BeginAction(action);
        }
        ConsumeTime(action, elapsedMs);
        ApplyAction(action, GxEaseActionProgress(action.m_InterMode, Progress(action)));
        if (action.m_TimeLeft > 0) {
            return;
        }
        if (action.m_ActionType == kGxActionShake) {
            m_Visual.m_ShakeOffsetPos = {};
        }
        channel.pop_front();
        if (elapsedMs <= 0) {
            return;
        }
    }
}

// Captures the current value the action starts from. Alpha keeps it in x; types other than alpha,
// move, scale and rotate start from zero.
void GxTaskActor::BeginAction(GxActionParam& action) const
{
    const GxVec4* current = nullptr;
    switch (action.m_ActionType) {
    case kGxActionAlpha: action.m_Start = {static_cast<float>(m_Visual.m_Alpha), 0, 0, 0}; return;
    case kGxActionMoveTo:
    case kGxActionMoveBy: current = &m_Visual.m_Pos; break;
    case kGxActionScaleTo:
    case kGxActionScaleBy: current = &m_Visual.m_Scale; break;
    case kGxActionRotateTo:
    case kGxActionRotateBy: current = &m_Visual.m_Rot; break;
    default: action.m_Start = {}; return;
    }
    action.m_Start = *current;
    // A relative action's offset becomes an absolute target from where it starts.
    if (action.m_ActionType >= kGxActionMoveBy) {
        action.m_End = {action.m_End.x + current->x, action.m_End.y + current->y, action.m_End.z + current->z,
                        action.m_End.w + current->w};
    }
}

// Sets the visual from the eased progress. Alpha, move, scale and rotate follow it throughout;
// show, hide, set-alpha, the two colours and the blend mode change only once the action has ended,
// and the colours keep their existing alpha.
void GxTaskActor::ApplyAction(const GxActionParam& action, float progress)
{
    const bool ended = action.m_TimeLeft <= 0;
    const GxVec4& end = action.m_End;
    switch (action.m_ActionType) {
    case kGxActionAlpha:
        // The cast to int truncates toward zero.
        m_Visual.m_Alpha = static_cast<int32_t>((1.0f - progress) * action.m_Start.x + progress * end.x);
        break;
    case kGxActionMoveTo:
    case kGxActionMoveBy: m_Visual.m_Pos = Lerp(action.m_Start, end, progress); break;
    case kGxActionScaleTo:
    case kGxActionScaleBy: m_Visual.m_Scale = Lerp(action.m_Start, end, progress); break;
    case kGxActionRotateTo:
    case kGxActionRotateBy: m_Visual.m_Rot = Lerp(action.m_Start, end, progress); break;
    case kGxActionShake: Shake(action); break;
    case kGxActionShow: m_Visual.m_Visible = m_Visual.m_Visible || ended; break;
    case kGxActionHide: m_Visual.m_Visible = m_Visual.m_Visible && !ended; break;
    case kGxActionSetAlpha: m_Visual.m_Alpha = ended ? static_cast<int32_t>(end.x) : m_Visual.m_Alpha; break;
    case kGxActionColor0:
        if (ended) m_Visual.m_Color0 = {end.x, end.y, end.z, m_Visual.m_Color0.a};
        break;
    case kGxActionColor1:
        if (ended) m_Visual.m_Color1 = {end.x, end.y, end.z, m_Visual.m_Color1.a};
        break;
    case kGxActionBlendMode: m_Visual.m_BlendMode = ended ? static_cast<int32_t>(end.x) : m_Visual.m_BlendMode; break;
    default: break;
    }
}

// Shakes on every other update only; the random numbers are drawn in the
// order angle x, size x, angle y, size y, so a seed gives the same shake.
void GxTaskActor::Shake(const GxActionParam& action)
{
    if (m_UpdateCount % 2 != 0) {
        return;
    }
    // Adds 20 degrees per whole 16 ms elapsed, so at 100 ms the angles turn by 120.
    const int turn = (action.m_TimeTotal - action.m_TimeLeft) / 16 * 20;
    const int angleX = GxRand() % 360 + turn;
    const int sizeX = GxRand() % 10000;
    const int angleY = GxRand() % 360 + turn;
    const int sizeY = GxRand() % 10000;
    // Sizes of 0 to 9999 scale m_End.x and m_End.y by fractions below one, x through sine and y
    // through cosine; the offsets are cut to whole units.
    m_Visual.m_ShakeOffsetPos.x = std::trunc(std::sin(static_cast<float>(angleX) * kDegreesToRadians) *
                                             static_cast<float>(sizeX) / 10000.0f * action.m_End.x);
    m_Visual.m_ShakeOffsetPos.y = std::trunc(static_cast<float>(sizeY) / 10000.0f *
                                             std::cos(static_cast<float>(angleY) * kDegreesToRadians) * action.m_End.y);
}
