// Saving the actor's look and its actions, and the easing curves.
#include "scene/GxActorParams.h"

#include <cmath>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

namespace {

// Keeps only x, y and z for writing; whatever is held in w is lost across a save and load.
GxVector3 Xyz(const GxVec4& v)
{
    return {v.x, v.y, v.z};
}

// The fourth component is not stored and loads as 0.
GxVec4 ReadXyz(GxContentReaderBase& reader, std::string_view name)
{
    const GxVector3 v = reader.ReadVector3(name);
    return {v.x, v.y, v.z, 0.0f};
}

}  // namespace

// Load reads the same names in the same order, so a field added here needs its match there. The
// individual writes are not checked; the result is true only when the writer reports no errors
// afterwards.
bool GxActorVisualParam::Save(GxContentWriterBase& writer) const
{
    writer.WriteBool("m_Visible", m_Visible);
    writer.WriteF32("m_OrderZ", m_OrderZ);
    writer.WriteS32("m_Alpha", m_Alpha);
    writer.WriteFColor("m_Color0", m_Color0);
    writer.WriteFColor("m_Color1", m_Color1);
    writer.WriteVector3("m_Pos", Xyz(m_Pos));
    writer.WriteVector3("m_Scale", Xyz(m_Scale));
    writer.WriteVector3("m_Rot", Xyz(m_Rot));
    writer.WriteVector3("m_CenterPos", Xyz(m_CenterPos));
    writer.WriteVector2("m_UVOffset", m_UVOffset);
    writer.WriteVector3("m_ShakeOffsetPos", Xyz(m_ShakeOffsetPos));
    writer.WriteS32("m_BlendMode", m_BlendMode);
    return writer.GetErrorCount() == 0;
}

bool GxActorVisualParam::Load(GxContentReaderBase& reader)
{
    // Each field takes whatever the reader returns, even after a read has failed; only the final
    // error count tells the caller.
    m_Visible = reader.ReadBool("m_Visible");
    m_OrderZ = reader.ReadF32("m_OrderZ");
    m_Alpha = reader.ReadS32("m_Alpha");
    m_Color0 = reader.ReadFColor("m_Color0");
    m_Color1 = reader.ReadFColor("m_Color1");
    m_Pos = ReadXyz(reader, "m_Pos");
    m_Scale = ReadXyz(reader, "m_Scale");
    m_Rot = ReadXyz(reader, "m_Rot");
    m_CenterPos = ReadXyz(reader, "m_CenterPos");
    m_UVOffset = reader.ReadVector2("m_UVOffset");
    m_ShakeOffsetPos = ReadXyz(reader, "m_ShakeOffsetPos");
    m_BlendMode = reader.ReadS32("m_BlendMode");
    return reader.GetErrorCount() == 0;
}

// The remaining time and the init flag are saved along with the action; Load reads the fields back
// in this order.
bool GxActionParam::Save(GxContentWriterBase& writer) const
{
    writer.WriteS32("m_ActionType", m_ActionType);
    writer.WriteS32("m_TimeLeft", m_TimeLeft);
    writer.WriteS32("m_TimeTotal", m_TimeTotal);
    writer.WriteVector3("m_Start", Xyz(m_Start));
    writer.WriteVector3("m_End", Xyz(m_End));
    writer.WriteU32("m_InterMode", m_InterMode);
    writer.WriteS32("m_InterParam", m_InterParam);
    writer.WriteBool("m_InitCompleted", m_InitCompleted);
    return writer.GetErrorCount() == 0;
}

bool GxActionParam::Load(GxContentReaderBase& reader)
{
    m_ActionType = reader.ReadS32("m_ActionType");
    m_TimeLeft = reader.ReadS32("m_TimeLeft");
    m_TimeTotal = reader.ReadS32("m_TimeTotal");
    m_Start = ReadXyz(reader, "m_Start");
    m_End = ReadXyz(reader, "m_End");
    m_InterMode = reader.ReadU32("m_InterMode");
    m_InterParam = reader.ReadS32("m_InterParam");
    m_InitCompleted = reader.ReadBool("m_InitCompleted");
    return reader.GetErrorCount() == 0;
}

// Ease out and in are the layer-animation power curve with parameters 0.4
// and -0.4; single precision throughout, as there.
float GxEaseActionProgress(uint32_t mode, float u)
{
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kInverseTwoPi = 0.15915494f;
    // Modes other than out, in and in-out, including kGxEaseLinear and any unknown value, return u
    // unchanged.
    switch (mode) {
    // Example u = 0.5: 0.5^2.6 ≈ 0.165, so ease out gives ≈ 0.835 and ease in gives ≈ 0.165; both
    // map 0 to 0 and 1 to 1.
    case kGxEaseOut: return 1.0f - std::pow(1.0f - u, 2.6f);
    case kGxEaseIn: return std::pow(u, 2.6f);
    // Subtracting sin(2πu)/(2π) keeps both ends fixed and flattens the slope there: u = 0.25 gives
    // 0.25 − 0.159 ≈ 0.091, u = 0.5 gives 0.5 and u = 0.75 gives ≈ 0.909.
    case kGxEaseInOut: return u - std::sin(kTwoPi * u) * kInverseTwoPi;
    default: return u;
    }
}
