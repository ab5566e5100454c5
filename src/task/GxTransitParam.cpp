// The saved cross-fade timer; see the header.
#include "task/GxTransitParam.h"

#include <algorithm>

#include "data/GxContentReaderBase.h"
#include "data/GxContentWriterBase.h"

bool GxTransitParam::Save(GxContentWriterBase& writer) const
{
    // The names written here must match the ones Load reads.
    writer.WriteBool("m_Transit", m_Transit);
    writer.WriteS32("m_TransitTimeLeft", m_TransitTimeLeft);
    writer.WriteS32("m_TransitTimeTotal", m_TransitTimeTotal);
    return writer.GetErrorCount() == 0;
}

bool GxTransitParam::Load(GxContentReaderBase& reader)
{
    m_Transit = reader.ReadBool("m_Transit");
    m_TransitTimeLeft = reader.ReadS32("m_TransitTimeLeft");
    m_TransitTimeTotal = reader.ReadS32("m_TransitTimeTotal");
    return reader.GetErrorCount() == 0;
}

void GxTransitParam::Start(int32_t ms)
{
    // A zero or negative length stops any running fade instead of starting one.
    if (ms < 1) {
        Stop();
        return;
    }
    m_Transit = true;
    m_TransitTimeLeft = m_TransitTimeTotal = ms;
}

void GxTransitParam::Stop()
{
    m_Transit = false;
}

bool GxTransitParam::Advance(int32_t elapsedMs)
{
    if (!m_Transit) {
        return false;
    }
    m_TransitTimeLeft -= elapsedMs;
    // For example, a 100 ms fade advanced by 60 and then 60 has 40 left, then -20, so the second
    // call returns true. The time left may end below zero.
    if (m_TransitTimeLeft > 0) {
        return false;
    }
    m_Transit = false;
    return true;
}

float GxTransitParam::GetProgress() const
{
    // A zero total would divide by zero, so it counts as finished.
    if (!m_Transit || m_TransitTimeTotal <= 0) {
        return 1.0f;
    }
    // For example, a total of 100 with 25 left gives 0.75. Clamping keeps a loaded time left
    // outside 0 to total within range.
    const float progress = static_cast<float>(m_TransitTimeTotal - m_TransitTimeLeft) / static_cast<float>(m_TransitTimeTotal);
    return std::clamp(progress, 0.0f, 1.0f);
}
