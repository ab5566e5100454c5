// The actor's look, queuing of actions, transform getters and saving.
#include "scene/GxTaskActor.h"

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"
#include "scene/GxNcPatternDraw.h"

namespace {

// Adds all four components, w included.
GxVec4 Add(const GxVec4& a, const GxVec4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// Time left and total both start at `ms`, and the easing defaults to linear.
GxActionParam MakeAction(int32_t type, int32_t ms, const GxVec4& end, uint32_t easing = kGxEaseLinear)
{
    GxActionParam action;
    action.m_ActionType = type;
    action.m_TimeLeft = action.m_TimeTotal = ms;
    action.m_End = end;
    action.m_InterMode = easing;
    return action;
}

}  // namespace

GxTaskActor::GxTaskActor(GxTaskBase* parent, std::u16string_view name, std::u16string_view localName, int localIndex)
    : GxTaskFolder(parent, name, localName, localIndex)
{
    AddKind(GxTaskKind::kActor);
}

// Sums up the parent chain through the virtual GetWorldPos. Own position (10, 0), shake (2, 0) and
// parent world (100, 50) give (112, 50).
GxVec4 GxTaskActor::GetWorldPos() const
{
    const GxVec4 own = Add(m_Visual.m_Pos, m_Visual.m_ShakeOffsetPos);
    return GetParent() ? Add(own, GetParent()->GetWorldPos()) : own;
}

void GxTaskActor::SetColorARGB(uint32_t argb)
{
    // Alpha is bits 24-31, red 16-23, green 8-15 and blue 0-7. For example, 0x80FF0000 gives r =
    // 1, g = 0, b = 0 and a = 128/255.
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    SetColor(channel(16), channel(8), channel(0), channel(24));
}

void GxTaskActor::AddWaitAction(int channel, int ms)
{
    AddAction(channel, MakeAction(kGxActionWait, ms, {}));
}

// Fade in targets 255 in the end vector's x, and fade out targets the zero vector. Both go on
// channel 0, behind what is already queued there.
void GxTaskActor::AddFadeInAction(int ms)
{
    AddAction(0, MakeAction(kGxActionAlpha, ms, {255.0f, 0, 0, 0}));
}

void GxTaskActor::AddFadeOutAction(int ms)
{
    AddAction(0, MakeAction(kGxActionAlpha, ms, {}));
}

void GxTaskActor::AddMoveToAction(const GxVec4& target, int ms, uint32_t easing)
{
    AddAction(0, MakeAction(kGxActionMoveTo, ms, target, easing));
}

// Goes on channel 1 with a fixed 200 ms, so it runs beside whatever channel 0 is doing.
void GxTaskActor::AddMoveByAction(const GxVec4& offset)
{
    constexpr int kJumpMs = 200;
    AddAction(1, MakeAction(kGxActionMoveBy, kJumpMs, offset));
}

// Queued with no duration, behind the actions already on channel 0.
void GxTaskActor::AddHideAction()
{
    AddAction(0, MakeAction(kGxActionHide, 0, {}));
}

void GxTaskActor::AddColorAction(float r, float g, float b)
{
    AddAction(0, MakeAction(kGxActionColor0, 0, {r, g, b, 0}));
}

void GxTaskActor::AddAction(int channel, const GxActionParam& action)
{
    // A channel outside 0..1 drops the action without notice.
    if (channel >= 0 && channel < kActionChannels) {
        m_Actions[channel].push_back(action);
    }
}

const std::deque<GxActionParam>& GxTaskActor::GetActions(int channel) const
{
    // Any channel but 1 reads channel 0, so no index can leave the array.
    return m_Actions[channel == 1 ? 1 : 0];
}

uint32_t GxTaskActor::ActorColorARGB(float factor) const
{
    GxFColor color = m_Visual.m_Color0;
    // For example, m_Alpha 255, colour alpha 255 and factor 0.5 give 255 x 255 x 0.5 / 255 / 255 =
    // 0.5.
    color.a = static_cast<float>(m_Visual.m_Alpha) * color.a * factor / 255.0f / 255.0f;
    return GxNcPackColor(color);
}

bool GxTaskActor::Save(GxContentWriterBase& writer)
{
    // The order is base folder, visual, then each channel as its own list in channel order. Load
    // reads in exactly this order.
    if (!GxTaskFolder::Save(writer) || !m_Visual.Save(writer)) {
        return false;
    }
    for (const std::deque<GxActionParam>& channel : m_Actions) {
        writer.ListBegin("m_ActionList", "", static_cast<uint32_t>(channel.size()));
        for (const GxActionParam& action : channel) {
            action.Save(writer);
        }
        writer.ListEnd();
    }
    writer.WriteBool("m_ActionPause", m_ActionPause);
    // Succeeds only if none of the writes above recorded an error.
    return writer.GetErrorCount() == 0;
}

bool GxTaskActor::Load(GxContentReaderBase& reader)
{
    // The smallest stored action: three 32-bit values, two vectors of three
    // floats, two more 32-bit values and a flag.
    constexpr uint32_t kMinActionBytes = 3 * 4 + 2 * 12 + 2 * 4 + 1;
    if (!GxTaskFolder::Load(reader) || !m_Visual.Load(reader)) {
        return false;
    }
    for (std::deque<GxActionParam>& channel : m_Actions) {
        // A load that fails keeps whatever actions were read up to that point.
        channel.clear();
        uint32_t count = 0;
        // CheckCount gets the smallest stored size of an action, 3x4 + 2x12 + 2x4 + 1 = 45 bytes,
        // to judge the count against.
        if (!reader.ListBegin("m_ActionList", count) || !reader.CheckCount(count, kMinActionBytes)) {
            return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            GxActionParam action;
            if (!action.Load(reader)) {
                return false;
            }
            channel.push_back(action);
        }
        reader.ListEnd();
    }
    m_ActionPause = reader.ReadBool("m_ActionPause");
    return reader.GetErrorCount() == 0;
}
